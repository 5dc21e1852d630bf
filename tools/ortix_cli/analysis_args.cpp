#include "tools/ortix_cli/analysis_args.h"

#include "ortix/adjustment/adjustment_texts.h"
#include "ortix/files/known_points_file.h"
#include "ortix/model/errors.h"
#include "platform/codepage.h"
#include "platform/errors.h"
#include "platform/numbers.h"

#include <utility>

namespace ortix::cli {
namespace {

// A value that CheckNumber or CheckSigmaSide let through.
double Number(std::string_view text) {
    return platform::StrToFloat(text);
}

// MM+PPM split at the '+' that follows the first character, so that "+5" is MM alone.
struct SideText {
    std::string_view mm;
    std::optional<std::string_view> ppm;
};
SideText SideParts(std::string_view text) {
    const auto plus = text.find('+', 1);
    if (plus == std::string_view::npos) {
        return {text, std::nullopt};
    }
    return {text.substr(0, plus), text.substr(plus + 1)};
}

}  // namespace

void CheckSigmaSide(std::string_view option, std::string_view value) {
    const SideText side = SideParts(value);
    platform::CheckNumber(option, side.mm);
    if (side.ppm) {
        platform::CheckNumber(option, *side.ppm);
    }
}

AnalysisArgs ReadAnalysisArgs(std::string_view command, const platform::ParsedArgs& args, bool json,
                              bool output) {
    AnalysisArgs parsed;
    AprioriSigmas& s = parsed.options.sigmas;
    if (const auto value = args.Value("--sigma-dir")) {
        s.directionCc = Number(*value);
    }
    if (const auto value = args.Value("--sigma-bearing")) {
        s.bearingCc = Number(*value);
    }
    if (const auto value = args.Value("--sigma-side")) {
        const SideText side = SideParts(*value);
        s.sideMm = Number(side.mm);
        s.sidePpm = side.ppm ? Number(*side.ppm) : 0;
    }
    if (const auto value = args.Value("--confidence")) {
        const double p = Number(*value);
        parsed.options.confidence = p >= 1 ? p / 100 : p;
    }
    parsed.options.aprioriM0 = args.Has("--apriori");
    parsed.json = json && args.Has("--json");
    if (output) {
        parsed.output = args.Value("-o");
    }
    const std::string name(command);
    const std::vector<std::string>& inputs = args.Positionals();
    if (inputs.empty()) {
        throw UsageError(name + ": manca il file di punti noti");
    }
    if (inputs.size() > 1) {
        throw UsageError(name + ": un solo file di punti noti alla volta");
    }
    if (output && !parsed.output) {
        throw UsageError(name + ": manca -o FILE");
    }
    parsed.input = inputs.front();
    try {
        CheckOptions(parsed.options);
    } catch (const SurveyError& e) {
        throw UsageError(name + ": " + platform::Cp1252ToUtf8(e.what()));
    }
    return parsed;
}

namespace {

// The file loaded into a table, as the window loads it, and analysed from there.
Analysis AnalyseThroughTable(const std::string& path, const AnalysisOptions& options,
                             StationInput& station) {
    platform::TextGrid knownPoints = NewKnownPointTable();
    LoadKnownPoints(path, station, knownPoints);
    return AnalyseTable(knownPoints, station, options);
}

}  // namespace

Analysis AnalyseFile(const std::string& path, const AnalysisOptions& options,
                     StationInput& station) {
    // The rows straight into numbers, without the table's copy of every text. Where that path
    // and the table's could part, the table decides, so that results and messages stay the
    // window's: a file without point lines (the table keeps its empty first row), a station
    // without north or east (refused before any row is read), and any row that does not convert
    // (its message then comes after the station's check, as in the table's reading).
    StationInput read;
    Survey survey;
    try {
        survey = LoadKnownPointsSurvey(path, read);
    } catch (const SurveyError& e) {
        if (e.Code() == Fault::EmptyFile) {
            throw;
        }
        return AnalyseThroughTable(path, options, station);
    }
    if (survey.points.empty() || read.north.empty() || read.east.empty()) {
        return AnalyseThroughTable(path, options, station);
    }
    station = std::move(read);
    const double north0 = ProvisionalCoordinate(station.north, kProvisionalNorthField);
    const double east0 = ProvisionalCoordinate(station.east, kProvisionalEastField);
    return Analyse(std::move(survey), north0, east0, options);
}

}  // namespace ortix::cli
