// A known-points file through the weighted analysis and everything that shows it: the listing,
// the JSON text of the command line and the plot as a display list. The first two bytes choose the
// options (a priori m0, confidence, sigmas; which of the first eight observations are off), the
// rest is the file. The analysis either fails with the programs' own errors or gives results
// that all three show: the JSON is valid under a strict check of its grammar, and every number of
// the plot is finite.

#include "ortix/analysis/analysis.h"
#include "ortix/analysis/analysis_texts.h"
#include "ortix/analysis/station_plot.h"
#include "ortix/files/known_points_file.h"
#include "platform/errors.h"
#include "tools/ortix_cli/analyse_command.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <initializer_list>
#include <string>
#include <string_view>

#include "fuzz/fuzz_input.h"

namespace {

ortix::AnalysisOptions OptionsOf(unsigned settings, unsigned off) {
    ortix::AnalysisOptions options;
    options.aprioriM0 = (settings & 1) != 0;
    constexpr double kConfidences[] = {0.5, 0.9, 0.95, 0.999};
    options.confidence = kConfidences[(settings >> 1) & 3];
    constexpr double kScales[] = {1, 0.1, 3, 100};
    const double scale = kScales[(settings >> 3) & 3];
    options.sigmas.directionCc *= scale;
    options.sigmas.bearingCc *= scale;
    options.sigmas.sideMm *= scale;
    options.sigmas.sidePpm = (settings >> 5) & 7;
    for (int i = 0; i < 8; ++i) {
        options.off.push_back(((off >> i) & 1) != 0);
    }
    return options;
}

bool Finite(std::initializer_list<double> values) {
    for (const double v : values) {
        if (!std::isfinite(v)) {
            return false;
        }
    }
    return true;
}

// A strict check of a JSON text (RFC 8259): one value, nothing after it; strings without raw
// controls and with valid escapes; numbers in the grammar's form; nesting kept shallow.
class JsonCheck {
  public:
    static bool Valid(std::string_view text) {
        JsonCheck c(text);
        c.Blank();
        if (!c.Value(0)) {
            return false;
        }
        c.Blank();
        return c.pos_ == text.size();
    }

  private:
    explicit JsonCheck(std::string_view text) : s_(text) {}

    bool At(char c) const { return pos_ < s_.size() && s_[pos_] == c; }
    bool Digit() const { return pos_ < s_.size() && s_[pos_] >= '0' && s_[pos_] <= '9'; }
    void Blank() {
        while (pos_ < s_.size() &&
               (s_[pos_] == ' ' || s_[pos_] == '\t' || s_[pos_] == '\n' || s_[pos_] == '\r')) {
            ++pos_;
        }
    }
    bool Word(std::string_view w) {
        if (s_.substr(pos_, w.size()) != w) {
            return false;
        }
        pos_ += w.size();
        return true;
    }
    bool Value(int depth) {
        if (depth > 32) {
            return false;
        }
        if (At('{')) {
            return Container(depth, '}', true);
        }
        if (At('[')) {
            return Container(depth, ']', false);
        }
        if (At('"')) {
            return String();
        }
        if (At('-') || Digit()) {
            return Number();
        }
        return Word("true") || Word("false") || Word("null");
    }
    bool Container(int depth, char close, bool members) {
        ++pos_;
        Blank();
        if (At(close)) {
            ++pos_;
            return true;
        }
        for (;;) {
            if (members) {
                if (!String()) {
                    return false;
                }
                Blank();
                if (!At(':')) {
                    return false;
                }
                ++pos_;
                Blank();
            }
            if (!Value(depth + 1)) {
                return false;
            }
            Blank();
            if (At(close)) {
                ++pos_;
                return true;
            }
            if (!At(',')) {
                return false;
            }
            ++pos_;
            Blank();
        }
    }
    bool String() {
        if (!At('"')) {
            return false;
        }
        for (++pos_; pos_ < s_.size(); ++pos_) {
            const auto c = static_cast<unsigned char>(s_[pos_]);
            if (c == '"') {
                ++pos_;
                return true;
            }
            if (c < 0x20) {
                return false;
            }
            if (c == '\\') {
                ++pos_;
                if (pos_ >= s_.size()) {
                    return false;
                }
                const char e = s_[pos_];
                if (e == 'u') {
                    for (int i = 0; i < 4; ++i) {
                        ++pos_;
                        if (pos_ >= s_.size() ||
                            !std::isxdigit(static_cast<unsigned char>(s_[pos_]))) {
                            return false;
                        }
                    }
                } else if (std::string_view("\"\\/bfnrt").find(e) == std::string_view::npos) {
                    return false;
                }
            }
        }
        return false;
    }
    bool Number() {
        if (At('-')) {
            ++pos_;
        }
        if (At('0')) {
            ++pos_;
        } else if (Digit()) {
            while (Digit()) {
                ++pos_;
            }
        } else {
            return false;
        }
        if (At('.')) {
            ++pos_;
            if (!Digit()) {
                return false;
            }
            while (Digit()) {
                ++pos_;
            }
        }
        if (At('e') || At('E')) {
            ++pos_;
            if (At('+') || At('-')) {
                ++pos_;
            }
            if (!Digit()) {
                return false;
            }
            while (Digit()) {
                ++pos_;
            }
        }
        return true;
    }

    std::string_view s_;
    std::size_t pos_ = 0;
};

bool PlotIsFinite(const ortix::StationPlot& plot) {
    if (!Finite({plot.width, plot.height, plot.scale, plot.ellipseMagnification,
                 plot.scaleBarMetres, plot.ellipseBarMm})) {
        return false;
    }
    for (const ortix::PlotItem& item : plot.items) {
        if (!Finite({item.centre.x, item.centre.y, item.rx, item.ry, item.rotationDeg,
                     item.fontSize, item.penWidth})) {
            return false;
        }
        for (const ortix::PlotPoint& p : item.points) {
            if (!Finite({p.x, p.y})) {
                return false;
            }
        }
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Input in(data, size);
    const unsigned settings = in.Byte();
    const unsigned off = in.Byte();
    const ortix::AnalysisOptions options = OptionsOf(settings, off);
    ortix::StationInput station;
    platform::TextGrid knownPoints = ortix::NewKnownPointTable();
    ortix::Analysis analysis;
    try {
        ortix::ParseKnownPoints(in.Rest(), station, knownPoints);
        analysis = ortix::AnalyseTable(knownPoints, station, options);
    } catch (const platform::Error&) {
        return 0;
    }
    // An analysis that succeeded is shown whole: no error may stop the listing, the JSON or the
    // plot now.
    const std::string listing = ortix::AnalysisListing(analysis, options.sigmas, station.name);
    if (listing.empty()) {
        std::abort();
    }
    if (!JsonCheck::Valid(ortix::cli::AnalysisJson(analysis))) {
        std::abort();
    }
    if (!PlotIsFinite(ortix::PlotStation(analysis, station.name))) {
        std::abort();
    }
    return 0;
}
