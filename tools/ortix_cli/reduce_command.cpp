/*
 * Reduces one set-up of a field book from the command line. kOptions and ReadOptions turn the
 * arguments into a ReduceOptions holding the book path, the set-up choice, the tolerances, the
 * output path and the JSON flag. RunReduce then loads the book, picks and reduces the set-up, and
 * sends the report to a file, to standard output, or to both, with JSON taking the place of the
 * standard-output report. kReduceCommand ties the texts, the options and the two functions
 * together.
 */
#include "tools/ortix_cli/reduce_command.h"

#include "ortix/fieldbook/listing.h"
#include "ortix/fieldbook/reduction.h"
#include "ortix/fieldbook/reduction_report.h"
#include "ortix/files/field_book.h"
#include "ortix/files/formats.h"
#include "platform/codepage.h"
#include "platform/numbers.h"

#include <optional>
#include <vector>

namespace ortix::cli {
namespace {

constexpr std::string_view kSynopsis =
    "  reduce LIBRETTO [--setup N | --station S] [--tol-c CC] [--tol-i CC] [--tol-dir CC]\n"
    "                  [--tol-zenith CC] [--tol-dist MM] [-o RIDUZIONE.txt] [--json]\n";

constexpr std::string_view kDescription =
    "      La riduzione delle facce e dei giri di uno stazionamento del libretto, come il\n"
    "      rapporto \"Riduzione del libretto\" (in RIDUZIONE.txt o sullo standard output) o,\n"
    "      con --json, un oggetto JSON sullo standard output. Lo stazionamento si sceglie\n"
    "      per numero (come lo elenca fieldbook) o per stazione; senza, l'unico del\n"
    "      libretto. I punti fuori tolleranza sono nominati sullo standard error.\n";

// A tolerance is a number from 0 up.
void CheckTolerance(std::string_view option, std::string_view value) {
    // CheckNumber rejects text that is not a number first, so StrToFloat below only ever sees
    // numeric text.
    platform::CheckNumber(option, value);
    // The test is a negated ">= 0", so any value for which the comparison is false, such as NaN,
    // is refused along with negatives; "0" passes.
    if (!(platform::StrToFloat(value) >= 0)) {
        throw UsageError(std::string(option) + ": la tolleranza '" + std::string(value) +
                         "' \u00e8 negativa");
    }
}

constexpr platform::OptionSpec kOptions[] = {
    platform::WithValue("--setup", "N", "lo stazionamento numero N (da 1)")
        .Once()
        .Missing("il numero dello stazionamento")
        .Checked(CheckSetupNumber),
    platform::WithValue("--station", "S", "lo stazionamento della stazione S")
        .Once()
        .Missing("il nome della stazione"),
    platform::WithValue("--tol-c", "CC", "tolleranza della collimazione dalla media (30 cc)")
        .Once()
        .Missing("la tolleranza in cc")
        .Checked(CheckTolerance),
    platform::WithValue("--tol-i", "CC", "tolleranza dell'errore d'indice dalla media (30 cc)")
        .Once()
        .Missing("la tolleranza in cc")
        .Checked(CheckTolerance),
    platform::WithValue("--tol-dir", "CC", "scarto massimo delle direzioni tra i giri (30 cc)")
        .Once()
        .Missing("la tolleranza in cc")
        .Checked(CheckTolerance),
    platform::WithValue("--tol-zenith", "CC", "scarto massimo degli zenit tra i giri (30 cc)")
        .Once()
        .Missing("la tolleranza in cc")
        .Checked(CheckTolerance),
    platform::WithValue("--tol-dist", "MM", "scarto massimo delle distanze (10 mm)")
        .Once()
        .Missing("la tolleranza in mm")
        .Checked(CheckTolerance),
    platform::WithValue("-o", "RIDUZIONE.txt", "il rapporto (senza, sullo standard output)")
        .Once()
        .Missing("il nome del rapporto"),
    platform::Flag("--json", "un oggetto JSON sullo standard output"),
};

struct ReduceOptions {
    std::string file;
    SetupChoice choice;
    ReductionTolerances tolerances;
    std::string output;  // empty: standard output
    bool json = false;
};

ReduceOptions ReadOptions(const platform::ParsedArgs& args) {
    const std::vector<std::string>& positional = args.Positionals();
    if (positional.empty()) {
        throw UsageError("reduce: manca il libretto");
    }
    if (positional.size() > 1) {
        throw UsageError("reduce: un libretto alla volta (" + positional[1] + ")");
    }
    // The two ways of choosing a set-up exclude each other, and Once already limits each of them
    // to one use.
    if (args.Has("--setup") && args.Has("--station")) {
        throw UsageError("reduce: --setup e --station non si usano insieme");
    }
    const std::optional<std::string> output = args.Value("-o");
    // An empty value after -o is refused here, because an empty output path is how ReduceOptions
    // marks standard output.
    if (output && output->empty()) {
        throw UsageError("-o richiede il nome del rapporto");
    }
    ReduceOptions options;
    options.file = positional.front();
    options.choice.number = SetupNumberOf(args.Value("--setup"));
    if (const std::optional<std::string> station = args.Value("--station")) {
        // Typed on a UTF-8 terminal; the book holds names in the code page.
        options.choice.station = platform::Utf8ToCp1252(*station);
    }
    // Each tolerance option is paired with a pointer to the ReductionTolerances member it sets.
    // Only the options present overwrite their member, and the others keep the value the struct
    // starts with. Example: "--tol-dist 5" sets distanceMm to 5 and leaves collimationCc
    // unchanged.
    const struct {
        const char* option;
        double ReductionTolerances::*field;
    } tolerances[] = {
        {"--tol-c", &ReductionTolerances::collimationCc},
        {"--tol-i", &ReductionTolerances::indexCc},
        {"--tol-dir", &ReductionTolerances::directionCc},
        {"--tol-zenith", &ReductionTolerances::zenithCc},
        {"--tol-dist", &ReductionTolerances::distanceMm},
    };
    for (const auto& t : tolerances) {
        if (const std::optional<std::string> value = args.Value(t.option)) {
            options.tolerances.*t.field = platform::StrToFloat(*value);
        }
    }
    options.output = output.value_or(std::string());
    options.json = args.Has("--json");
    return options;
}

int RunReduce(const ReduceOptions& options, const Context&) {
    try {
        // This check runs before the book is loaded, so an output path naming the book itself
        // stops the command before anything could replace the book.
        if (!options.output.empty() && SameFile(options.file, options.output)) {
            throw CommandError("il file " + options.output + " sostituirebbe " + options.file);
        }
        const std::optional<FieldBookFile> file = LoadFieldBookFile(options.file);
        const FieldBook& book = file->Book();
        const size_t index = ChooseSetup(book, options.choice);
        const StationSetup& setup = book.setups[index];
        const ReducedSetup reduced = ReduceSetup(setup, options.tolerances);
        const int number = SetupNumber(index);
        const std::string_view bookName = FileName(options.file);
        // The file is written before any standard output. With -o and --json, the report goes into
        // the file and the JSON object to standard output; with neither, the report goes to
        // standard output.
        if (!options.output.empty()) {
            WriteReductionReport(options.output, bookName, number, setup, reduced);
        }
        if (options.json) {
            WriteStdout(ReductionJson(number, reduced) + "\n");
        } else if (options.output.empty()) {
            WriteStdout(ReductionReport(bookName, number, setup, reduced));
        }
        // Flagged points are notes only and leave the exit status at kExitOk. Their lines are in
        // the code page and are converted to UTF-8 for the terminal.
        for (const std::string& line : FlaggedPointLines(reduced)) {
            PrintStderr(NoteLine(options.file + ": " + platform::Cp1252ToUtf8(line)));
        }
    } catch (const std::exception& e) {
        // Any failure, whether in loading, choosing, reducing or writing, prints the file's error
        // and then the set-up choice hint for that exception, and ends with kExitFailed.
        PrintFileError(options.file, e);
        PrintSetupChoiceHint(e);
        return kExitFailed;
    }
    return kExitOk;
}

}  // namespace

// run parses with ReadOptions and then calls RunReduce; check goes through the same ReadOptions,
// so both apply the same validation of the command line.
const Command kReduceCommand{.name = "reduce",
                             .synopsis = kSynopsis,
                             .description = kDescription,
                             .options = kOptions,
                             .run = ReadThenRun<ReadOptions, RunReduce>,
                             .check = ReadOnly<ReadOptions>};

}  // namespace ortix::cli
