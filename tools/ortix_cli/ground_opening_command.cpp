/*
 * Implements ortix-cli ground-opening. ReadOptions turns the repeated --orient and --origin values
 * into ordered pairs, each with the solution it asks for, and rejects a wrong command line before
 * any file is touched. RunGroundOpeningCommand loads the known-points file once. For each pair it
 * selects both points in the shared inputs, runs the computation into one SolutionList and appends
 * that pair's report, and the means report of all pairs follows. The whole report is written only
 * after every pair has succeeded; the file's first line is then updated when asked, and warnings
 * are printed last.
 */
#include "tools/ortix_cli/ground_opening_command.h"

#include "ortix/model/errors.h"
#include "ortix/provisional/ground_opening.h"
#include "ortix/provisional/provisional_reports.h"
#include "ortix/provisional/solution_list.h"
#include "platform/codepage.h"
#include "tools/ortix_cli/station_file.h"

#include <optional>
#include <vector>

namespace ortix::cli {
namespace {

constexpr std::string_view kSynopsis =
    "  ground-opening FILE.not --orient O --origin P [--orient O2 --origin P2 ...]\n"
    "                 [--solution 1|2 ...] [-o RAPPORTO.txt] [--update]\n";

constexpr std::string_view kDescription =
    "      Apertura a terra: per ogni coppia, nell'ordine, sceglie il punto di orientamento O\n"
    "      e il punto origine P tra i punti noti di FILE.not e calcola la stazione, come\n"
    "      \"CALCOLA\" della pagina \"Ap. a Terra\". Scrive per ogni coppia il rapporto di\n"
    "      \"Salva Risultato\", poi quello di \"Salva Medie\" (in RAPPORTO.txt o sullo\n"
    "      standard output). Con --update scrive le medie nella prima riga di FILE.not come\n"
    "      nord ed est approssimati, come \"Trasferisci\"; il resto del file non cambia.\n"
    "      Un lato P - S maggiore di P - O porta a due stazioni: il rapporto le scrive entrambe e\n"
    "      nelle medie va la 1, o quella di --solution (una volta per tutte le coppie con due\n"
    "      stazioni, o una volta per coppia, nell'ordine).\n";

constexpr platform::OptionSpec kOptions[] = {
    platform::WithValue("--orient", "O", "il punto di orientamento (lontano) di una coppia")
        .Missing("il nome del punto di orientamento"),
    platform::WithValue("--origin", "P", "il punto origine (vicino, con il lato misurato)")
        .Missing("il nome del punto origine"),
    platform::WithValue("-o", "RAPPORTO.txt",
                        "i rapporti in RAPPORTO.txt (senza, sullo\n"
                        "standard output)")
        .Once()
        .Missing("il nome del rapporto"),
    platform::WithValue("--solution", "1|2",
                        "la stazione che va nelle medie quando due\n"
                        "concordano con i dati")
        .Missing("il numero della soluzione, 1 o 2"),
    platform::Flag("--update", "le medie nella prima riga di FILE.not"),
};

// The i-th --orient is paired with the i-th --origin, so their order on the command line matters.
struct Pair {
    std::string orientation;  // as given, UTF-8
    std::string origin;
    // The station asked for: 1 or 2; 0 when the pair takes the one given for all (1 with one
    // station, the given one with two).
    int solution = 0;
};

struct GroundOpeningOptions {
    std::string file;
    std::vector<Pair> pairs;
    std::string output;  // empty: standard output
    bool update = false;
    int solutionForAll = 1;  // for the pairs without one of their own
};

GroundOpeningOptions ReadOptions(const platform::ParsedArgs& args) {
    const std::vector<std::string>& files = args.Positionals();
    const std::vector<std::string>& orientations = args.Values("--orient");
    const std::vector<std::string>& origins = args.Values("--origin");
    if (files.size() != 1) {
        throw UsageError(files.empty() ? "ground-opening: manca il file di punti noti"
                                       : "ground-opening: un solo file di punti noti");
    }
    // Because pairing is by position, the two options must come in equal numbers, with at least
    // one of each.
    if (orientations.empty() || orientations.size() != origins.size()) {
        throw UsageError(
            "ground-opening: servono coppie di punti, ogni --orient con il suo --origin");
    }
    const std::optional<std::string> output = args.Value("-o");
    // An empty -o is refused, because an empty output below means standard output.
    if (output && output->empty()) {
        throw UsageError("ground-opening: un nome di file vuoto");
    }
    const std::vector<std::string>& solutions = args.Values("--solution");
    std::vector<int> numbers;
    for (const std::string& solution : solutions) {
        // Only the exact texts "1" and "2" are accepted; "01" or " 2" is a usage error.
        if (solution != "1" && solution != "2") {
            throw UsageError("ground-opening: --solution vuole 1 o 2, non " + solution);
        }
        numbers.push_back(solution == "2" ? 2 : 1);
    }
    // A single --solution applies to every pair with two stations, while several must match the
    // pairs one to one. With three pairs, "--solution 2" alone passes but two values do not.
    if (numbers.size() > 1 && numbers.size() != orientations.size()) {
        throw UsageError(
            "ground-opening: --solution una volta per tutte le coppie, o una volta per coppia");
    }
    GroundOpeningOptions options;
    options.file = files[0];
    for (size_t i = 0; i < orientations.size(); ++i) {
        // With one value per pair, each pair keeps its own; otherwise the pair gets 0 and takes
        // solutionForAll.
        options.pairs.push_back({orientations[i], origins[i], numbers.size() > 1 ? numbers[i] : 0});
    }
    if (numbers.size() == 1) {
        options.solutionForAll = numbers[0];
    }
    options.output = output.value_or(std::string());
    options.update = args.Has("--update");
    return options;
}

// "(O) CAMPANILE, (P) TRIG 12", for the messages of one pair.
std::string PairLabel(const Pair& pair) {
    return "(O) " + pair.orientation + ", (P) " + pair.origin;
}

void Choose(const platform::TextGrid& knownPoints, const std::string& nameUtf8, std::string& name,
            bool (*select)(const platform::TextGrid&, GroundOpeningInputs&),
            GroundOpeningInputs& inputs) {
    // name refers to a field of inputs, so the point name is already in inputs when select is
    // called; a false return becomes an unknown-point error naming it.
    name = PointNameFromArgument(nameUtf8);
    if (!select(knownPoints, inputs)) {
        throw SurveyError(Fault::UnknownPoint, UnknownPointMessage(name));
    }
}

int RunGroundOpeningCommand(const GroundOpeningOptions& options, const Context&) {
    const std::string& output = options.output;
    std::string where = options.file;  // the file, then the pair being computed
    std::vector<std::string> notes;
    try {
        // This is checked before anything is loaded or computed, so the report can never replace
        // the known-points file, whatever names reach it.
        if (!output.empty() && SameFile(options.file, output)) {
            throw CommandError("il rapporto " + output + " sostituirebbe il file di punti noti");
        }
        const StationFile file = LoadStationFile(options.file);
        GroundOpeningInputs inputs;
        SolutionList solutions;
        // The inputs and solution list start from the station named in the file and are shared by
        // every pair, so all results feed one list of means.
        ActivateGroundOpeningPage(file.station.name, inputs, solutions);
        std::string report;
        for (const Pair& pair : options.pairs) {
            where = options.file + ": " + PairLabel(pair);
            // Each pair chosen afresh in both lists: the side is read from the table.
            Choose(file.knownPoints, pair.orientation, inputs.orientationName,
                   &SelectOrientationPoint, inputs);
            Choose(file.knownPoints, pair.origin, inputs.originName, &SelectOriginPoint, inputs);
            // The solution given for all applies where there are two stations.
            int solution = pair.solution;
            // ComputeGroundOpening runs here only to count stations when 2 was given for all. With
            // solutionForAll 2, a pair with two stations gets 2 and a pair with one gets 1.
            if (solution == 0) {
                solution = options.solutionForAll == 2 &&
                                   ComputeGroundOpening(inputs).display.stations == 2
                               ? 2
                               : 1;
            }
            const GroundOpeningDisplay display = RunGroundOpening(inputs, solutions, solution);
            report += GroundOpeningReport(inputs, display);
            if (!display.warning.empty()) {
                // Warnings are collected rather than printed, so they appear after the report and
                // are dropped if a later pair fails.
                notes.push_back(where + ": " + platform::Cp1252ToUtf8(display.warning));
            }
        }
        // The means follow all the per-pair reports. A failure at any pair leaves report
        // unwritten, so nothing partial reaches the output.
        report += MeansReport(solutions);
        where = options.file;

        if (output.empty()) {
            WriteStdout(report);
        } else {
            WriteFileBytes(output, report);
        }
        if (options.update) {
            // The update runs after the report is written; if it fails, the report stays and the
            // exit is 1.
            UpdateStationCoordinates(options.file, solutions.meanNorthText(),
                                     solutions.meanEastText());
        }
    } catch (const std::exception& e) {
        // When a pair failed, where names it, as in "A.not: (O) CAMPANILE, (P) TRIG 12".
        PrintFileError(where, e);
        return kExitFailed;
    }
    for (const std::string& note : notes) {
        PrintNote(note);
    }
    return kExitOk;
}

}  // namespace

const Command kGroundOpeningCommand{.name = "ground-opening",
                                    .synopsis = kSynopsis,
                                    .description = kDescription,
                                    .options = kOptions,
                                    .run = ReadThenRun<ReadOptions, RunGroundOpeningCommand>,
                                    .check = ReadOnly<ReadOptions>};

}  // namespace ortix::cli
