#include "tools/ortix_cli/ground_opening_command.h"

#include "ortix/model/errors.h"
#include "ortix/provisional/ground_opening.h"
#include "ortix/provisional/provisional_reports.h"
#include "ortix/provisional/solution_list.h"
#include "platform/codepage.h"
#include "tools/ortix_cli/station_file.h"

#include <cstdio>
#include <optional>
#include <vector>

namespace ortix::cli {
namespace {

constexpr std::string_view kUsage =
    "  ground-opening FILE.not --orient O --origin P [--orient O2 --origin P2 ...]\n"
    "                 [-o RAPPORTO.txt] [--update]\n"
    "      Apertura a terra: per ogni coppia, nell'ordine, sceglie il punto di orientamento O\n"
    "      e il punto origine P tra i punti noti di FILE.not e calcola la stazione, come\n"
    "      \"CALCOLA\" della pagina \"Ap. a Terra\". Scrive per ogni coppia il rapporto di\n"
    "      \"Salva Risultato\", poi quello di \"Salva Medie\" (in RAPPORTO.txt o sullo\n"
    "      standard output). Con --update scrive le medie nella prima riga di FILE.not come\n"
    "      nord ed est approssimati, come \"Trasferisci\"; il resto del file non cambia.\n";

struct Pair {
    std::string orientation;  // as given, UTF-8
    std::string origin;
};

struct GroundOpeningOptions {
    std::string file;
    std::vector<Pair> pairs;
    std::optional<std::string> output;
    bool update = false;
    bool help = false;
};

GroundOpeningOptions ParseOptions(std::span<const std::string> args) {
    GroundOpeningOptions options;
    std::vector<std::string> files;
    std::vector<std::string> orientations;
    std::vector<std::string> origins;
    bool onlyFiles = false;
    auto value = [&](size_t& i, const char* what) -> const std::string& {
        if (i + 1 >= args.size()) {
            throw UsageError(args[i] + " richiede " + what);
        }
        return args[++i];
    };
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (onlyFiles || arg.empty() || arg[0] != '-') {
            files.push_back(arg);
        } else if (arg == "--") {
            onlyFiles = true;
        } else if (arg == "--orient") {
            orientations.push_back(value(i, "il nome del punto di orientamento"));
        } else if (arg == "--origin") {
            origins.push_back(value(i, "il nome del punto origine"));
        } else if (arg == "-o") {
            if (options.output) {
                throw UsageError(arg + " ripetuto");
            }
            options.output = value(i, "il nome del rapporto");
        } else if (arg == "--update") {
            options.update = true;
        } else if (arg == "-h" || arg == "--help") {
            options.help = true;
        } else {
            throw UsageError("opzione sconosciuta: " + arg);
        }
    }
    if (options.help) {
        return options;
    }
    if (files.size() != 1) {
        throw UsageError(files.empty() ? "ground-opening: manca il file di punti noti"
                                       : "ground-opening: un solo file di punti noti");
    }
    if (orientations.empty() || orientations.size() != origins.size()) {
        throw UsageError(
            "ground-opening: servono coppie di punti, ogni --orient con il suo --origin");
    }
    if (options.output && options.output->empty()) {
        throw UsageError("ground-opening: un nome di file vuoto");
    }
    options.file = files[0];
    for (size_t i = 0; i < orientations.size(); ++i) {
        options.pairs.push_back({orientations[i], origins[i]});
    }
    return options;
}

// "(O) CAMPANILE, (P) TRIG 12", for the messages of one pair.
std::string PairLabel(const Pair& pair) {
    return "(O) " + pair.orientation + ", (P) " + pair.origin;
}

void Choose(const platform::TextGrid& knownPoints, const std::string& nameUtf8, std::string& name,
            bool (*select)(const platform::TextGrid&, GroundOpeningInputs&),
            GroundOpeningInputs& inputs) {
    name = PointNameFromArgument(nameUtf8);
    if (!select(knownPoints, inputs)) {
        throw SurveyError(Fault::UnknownPoint, UnknownPointMessage(name));
    }
}

int RunGroundOpeningCommand(std::span<const std::string> args) {
    GroundOpeningOptions options;
    try {
        options = ParseOptions(args);
    } catch (const UsageError& e) {
        return PrintUsageError(e);
    }
    if (options.help) {
        PrintText("Uso:\n");
        PrintText(kUsage);
        return kExitOk;
    }
    const std::string output = options.output.value_or(std::string());
    std::string where = options.file;  // the file, then the pair being computed
    std::vector<std::string> notes;
    try {
        if (!output.empty() && SameFile(options.file, output)) {
            throw CommandError("il rapporto " + output + " sostituirebbe il file di punti noti");
        }
        const StationFile file = LoadStationFile(options.file);
        GroundOpeningInputs inputs;
        SolutionList solutions;
        ActivateGroundOpeningPage(file.station.name, inputs, solutions);
        std::string report;
        for (const Pair& pair : options.pairs) {
            where = options.file + ": " + PairLabel(pair);
            // Each pair chosen afresh in both lists: the side is read from the table.
            Choose(file.knownPoints, pair.orientation, inputs.orientationName,
                   &SelectOrientationPoint, inputs);
            Choose(file.knownPoints, pair.origin, inputs.originName, &SelectOriginPoint, inputs);
            const GroundOpeningDisplay display = RunGroundOpening(inputs, solutions);
            report += GroundOpeningReport(inputs, display);
            if (!display.warning.empty()) {
                notes.push_back(where + ": " + platform::Cp1252ToUtf8(display.warning));
            }
        }
        report += MeansReport(solutions);
        where = options.file;

        if (output.empty()) {
            WriteStdout(report);
        } else {
            WriteFileBytes(output, report);
        }
        if (options.update) {
            UpdateStationCoordinates(options.file, solutions.meanNorthText(),
                                     solutions.meanEastText());
        }
    } catch (const std::exception& e) {
        PrintFileError(where, e);
        return kExitFailed;
    }
    for (const std::string& note : notes) {
        const std::string line = std::string(kProgramName) + ": " + note + "\n";
        std::fwrite(line.data(), 1, line.size(), stderr);
    }
    return kExitOk;
}

}  // namespace

const Command kGroundOpeningCommand{"ground-opening", kUsage, RunGroundOpeningCommand};

}  // namespace ortix::cli
