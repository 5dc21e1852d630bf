#include "tools/ortix_cli/analyse_command.h"

#include "ortix/analysis/analysis_texts.h"
#include "platform/codepage.h"
#include "platform/json.h"
#include "tools/ortix_cli/analysis_args.h"
#include "platform/ordered_jobs.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <mutex>
#include <string>
#include <vector>

namespace ortix::cli {
namespace {

using platform::JsonObject;

constexpr std::string_view kSynopsis =
    "  analyse FILE.not [--sigma-dir CC] [--sigma-bearing CC] [--sigma-side MM[+PPM]]\n"
    "                   [--confidence P] [--apriori] [--json]\n";

constexpr std::string_view kDescription =
    "      Compensazione pesata e iterata del punto, con il test globale, le ellissi\n"
    "      d'errore, i numeri di ridondanza, i residui studentizzati, gli scarti anomali\n"
    "      e l'm0 senza ciascuna osservazione. Con --json un oggetto JSON. Il listato\n"
    "      e il JSON sono in UTF-8.\n";

constexpr auto kOptions = WithAnalysisOptions(std::array<platform::OptionSpec, 1>{
    platform::Flag("--json", "un oggetto JSON al posto del listato"),
});

AnalysisArgs ReadOptions(const platform::ParsedArgs& args) {
    return ReadAnalysisArgs("analyse", args, true, false);
}

std::string_view KindKey(ObservationKind kind) {
    switch (kind) {
        case ObservationKind::Direction:
            return "dir";
        case ObservationKind::Bearing:
            return "bearing";
        case ObservationKind::Side:
            return "side";
    }
    return "";
}

// One observation's object, indented as a member of the array: what a JsonObject(out, 4) with
// the members kind, name, observed, adjusted, residual, redundancy_pct, studentized and outlier
// writes, its keys written once here rather than escaped again for each of a million objects.
void AppendObservation(std::string& out, const Analysis& an, std::size_t i) {
    const Observation& obs = an.survey.observations[i];
    const ObservationResult& r = an.observations[i];
    out += "{\n      \"kind\": \"";
    out += KindKey(obs.kind);
    out += "\",\n      \"name\": ";
    platform::AppendJsonString(out, an.survey.points[static_cast<std::size_t>(obs.point)].name);
    out += ",\n      \"observed\": ";
    // As the file gives it: a few decimals, mostly.
    platform::AppendJsonFewDecimals(out, obs.value);
    out += ",\n      \"adjusted\": ";
    platform::AppendJsonNumber(out, r.adjusted);
    out += ",\n      \"residual\": ";
    platform::AppendJsonNumber(out, r.residual);
    out += ",\n      \"redundancy_pct\": ";
    platform::AppendJsonNumber(out, r.redundancy * 100);
    out += ",\n      \"studentized\": ";
    if (r.studentized) {
        platform::AppendJsonNumber(out, *r.studentized);
    } else {
        out += "null";
    }
    out += r.outlier ? ",\n      \"outlier\": true\n    }" : ",\n      \"outlier\": false\n    }";
}

// Standard output for a text written in parts: each part as it comes, so that a listing of a
// million observations never stands whole in memory.
class StdoutParts {
  public:
    // A part in UTF-8.
    void Utf8(std::string_view part) { WriteStdout(part); }
    // A part in Windows-1252, converted.
    void Cp1252(std::string_view part) {
        buffer_.clear();
        platform::AppendCp1252AsUtf8(buffer_, part);
        WriteStdout(buffer_);
    }

  private:
    std::string buffer_;
};

// Texts whose storage is handed back once written, for the pieces formed after: a piece is
// then formed into memory already in use, without growing a new text (and touching new pages)
// for each of the thousands of pieces of a large station.
class TextPool {
  public:
    // An empty text, with the capacity of one handed back when there is one.
    std::string Take() {
        const std::lock_guard<std::mutex> lock(mutex_);
        if (free_.empty()) {
            return {};
        }
        std::string text = std::move(free_.back());
        free_.pop_back();
        text.clear();
        return text;
    }
    void GiveBack(std::string& text) {
        const std::lock_guard<std::mutex> lock(mutex_);
        free_.push_back(std::move(text));
    }

  private:
    std::mutex mutex_;
    std::vector<std::string> free_;
};

// The pieces formed on all the processors, each written as soon as those before it are; the
// listing's converted to UTF-8 where they are formed.
template <typename Pieces>
void WritePieces(const Pieces& pieces, bool cp1252, StdoutParts& out) {
    TextPool pool;
    platform::RunInOrder<std::string>(
        pieces.PieceCount(), platform::DefaultJobs(),
        [&pieces, &pool, cp1252](std::size_t k) {
            if (!cp1252) {
                std::string text = pool.Take();
                pieces.AppendPiece(k, text);
                return text;
            }
            std::string text = pool.Take();
            pieces.AppendPiece(k, text);
            std::string utf8 = pool.Take();
            utf8.reserve(text.size());
            platform::AppendCp1252AsUtf8(utf8, text);
            pool.GiveBack(text);
            return utf8;
        },
        [&out, &pool](std::size_t, std::string& utf8) {
            if (!utf8.empty()) {
                out.Utf8(utf8);
            }
            pool.GiveBack(utf8);
        });
}

int RunAnalyse(const AnalysisArgs& parsed, const Context&) {
    try {
        StationInput station;
        const Analysis an = AnalyseFile(parsed.input, parsed.options, station);
        StdoutParts out;
        if (parsed.json) {
            const JsonPieces pieces(an);
            out.Utf8(pieces.Head());
            WritePieces(pieces, false, out);
            out.Utf8(pieces.Tail() + "\n");
        } else {
            const ListingPieces pieces(an, parsed.options.sigmas, station.name);
            out.Cp1252(pieces.Head());
            WritePieces(pieces, true, out);
        }
    } catch (const std::exception& e) {
        PrintFileError(parsed.input, e);
        return kExitFailed;
    }
    return kExitOk;
}

}  // namespace

const Command kAnalyseCommand{.name = "analyse",
                              .synopsis = kSynopsis,
                              .description = kDescription,
                              .options = kOptions,
                              .run = ReadThenRun<ReadOptions, RunAnalyse>,
                              .check = ReadOnly<ReadOptions>};

JsonPieces::JsonPieces(const Analysis& an) : an_(an) {
    std::string out;
    JsonObject m(out, 0);
    m.Integer("iterations", an.iterations);
    m.Number("north", an.north);
    m.Number("east", an.east);
    m.Number("orientation", an.orientation);
    m.Number("std_north_mm", an.stdNorthMm);
    m.Number("std_east_mm", an.stdEastMm);
    m.Number("std_orientation_cc", an.stdOrientationCc);
    m.Number("m0_apriori", an.m0Apriori);
    m.Number("m0_aposteriori", an.m0Aposteriori);
    m.Integer("dof", an.dof);
    m.Key("global_test");
    {
        JsonObject g(out, 2);
        g.Number("lower", an.globalTest.lower);
        g.Number("upper", an.globalTest.upper);
        g.Bool("passed", an.globalTest.passed);
        g.Close();
    }
    m.Key("ellipse");
    {
        JsonObject e(out, 2);
        e.Number("a_mm", an.standardEllipse.aMm);
        e.Number("b_mm", an.standardEllipse.bMm);
        e.Number("alpha_gon", an.standardEllipse.bearing);
        e.Number("a_conf_mm", an.confidenceEllipse.aMm);
        e.Number("b_conf_mm", an.confidenceEllipse.bMm);
        e.Close();
    }
    m.Key("observations");
    out += "[";
    // The objects only append to `out`: what stands in it so far is the head, the rest the tail.
    head_ = out;
    out.clear();
    // The first observation listed opens the array's lines; the others follow a comma.
    ForEachInListingOrder(an.survey, [this](std::size_t i) {
        if (!firstListed_) {
            firstListed_ = i;
        }
    });
    out += firstListed_ ? "\n  ]" : "]";
    if (an.largestM0Decrease) {
        const std::size_t i = *an.largestM0Decrease;
        const Observation& obs = an.survey.observations[i];
        m.Key("max_m0_decrease");
        JsonObject d(out, 2);
        d.String("name", an.survey.points[static_cast<std::size_t>(obs.point)].name);
        d.String("kind", KindKey(obs.kind));
        d.Number("m0_without", *an.observations[i].m0Without);
        d.Close();
    } else {
        m.Null("max_m0_decrease");
    }
    m.Close();
    tail_ = std::move(out);
}

std::size_t JsonPieces::PieceCount() const {
    return ListingPieceCount(an_.survey, kPieceObservations);
}

void JsonPieces::AppendPiece(std::size_t k, std::string& out) const {
    ForEachInListingPiece(an_.survey, kPieceObservations, k, [&](std::size_t i) {
        out += i == firstListed_ ? "\n    " : ",\n    ";
        AppendObservation(out, an_, i);
    });
}

void WriteAnalysisJson(const Analysis& an, const std::function<void(std::string_view)>& write) {
    // Parts of about this size.
    constexpr std::size_t kPart = std::size_t{1} << 16;
    const JsonPieces pieces(an);
    std::string out = pieces.Head();
    for (std::size_t k = 0; k < pieces.PieceCount(); ++k) {
        pieces.AppendPiece(k, out);
        if (out.size() >= kPart) {
            write(out);
            out.clear();
        }
    }
    out += pieces.Tail();
    write(out);
}

std::string AnalysisJson(const Analysis& an) {
    std::string json;
    WriteAnalysisJson(an, [&json](std::string_view part) { json += part; });
    return json;
}

}  // namespace ortix::cli
