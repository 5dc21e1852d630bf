#include "tools/ortix_cli/analysis_args.h"

#include "ortix/files/known_points_file.h"
#include "ortix/model/errors.h"
#include "platform/codepage.h"
#include "platform/errors.h"
#include "platform/numbers.h"

namespace ortix::cli {
namespace {

double Number(const std::string& option, std::string_view text) {
    double value = 0;
    if (!platform::TryStrToFloat(text, value)) {
        throw UsageError(option + ": '" + std::string(text) + "' non \xC3\xA8 un numero");
    }
    return value;
}

}  // namespace

AnalysisArgs ParseAnalysisArgs(std::string_view command, std::span<const std::string> args,
                               bool json, bool output) {
    AnalysisArgs parsed;
    std::vector<std::string> inputs;
    bool onlyFiles = false;
    auto value = [&](std::size_t& i) -> const std::string& {
        if (i + 1 >= args.size()) {
            throw UsageError(args[i] + " richiede un valore");
        }
        return args[++i];
    };
    AprioriSigmas& s = parsed.options.sigmas;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (onlyFiles || arg.empty() || arg[0] != '-') {
            inputs.push_back(arg);
        } else if (arg == "--") {
            onlyFiles = true;
        } else if (arg == "--sigma-dir") {
            s.directionCc = Number(arg, value(i));
        } else if (arg == "--sigma-bearing") {
            s.bearingCc = Number(arg, value(i));
        } else if (arg == "--sigma-side") {
            const std::string& text = value(i);
            const auto plus = text.find('+', 1);
            s.sideMm = Number(arg, std::string_view(text).substr(0, plus));
            s.sidePpm = plus == std::string::npos
                            ? 0
                            : Number(arg, std::string_view(text).substr(plus + 1));
        } else if (arg == "--confidence") {
            const double p = Number(arg, value(i));
            parsed.options.confidence = p >= 1 ? p / 100 : p;
        } else if (arg == "--apriori") {
            parsed.options.aprioriM0 = true;
        } else if (json && arg == "--json") {
            parsed.json = true;
        } else if (output && arg == "-o") {
            if (parsed.output) {
                throw UsageError("-o ripetuto");
            }
            parsed.output = value(i);
        } else if (arg == "-h" || arg == "--help") {
            parsed.help = true;
        } else {
            throw UsageError("opzione sconosciuta: " + arg);
        }
    }
    if (parsed.help) {
        return parsed;
    }
    const std::string name(command);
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

Analysis AnalyseFile(const std::string& path, const AnalysisOptions& options,
                     StationInput& station) {
    platform::TextGrid knownPoints = NewKnownPointTable();
    LoadKnownPoints(path, station, knownPoints);
    return AnalyseTable(knownPoints, station, options);
}

}  // namespace ortix::cli
