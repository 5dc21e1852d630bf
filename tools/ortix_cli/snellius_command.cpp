/*
 * Computes a Snellius resection from three known points of a station file. ReadOptions takes the
 * file and three point names. RunSnellius loads the file, selects each name as point a, b or c of
 * SnelliusInputs, computes, and prints nine "key: text" lines. With --update, it then writes the
 * north and east back into the file.
 */
#include "tools/ortix_cli/snellius_command.h"

#include "ortix/model/errors.h"
#include "ortix/provisional/ground_opening.h"
#include "ortix/provisional/snellius.h"
#include "tools/ortix_cli/station_file.h"

#include <vector>

namespace ortix::cli {
namespace {

constexpr std::string_view kSynopsis = "  snellius FILE.not A B C [--update]\n";

constexpr std::string_view kDescription =
    "      Snellius: la stazione dai punti noti A, B e C di FILE.not e dalle loro letture,\n"
    "      come \"CALCOLA\" della pagina \"Snelius\". Stampa nove righe \"chiave: valore\":\n"
    "      alfa, beta, nord, est e le verifiche nord_ab, nord_bc, est_a, est_b, est_c.\n";

constexpr platform::OptionSpec kOptions[] = {
    platform::Flag("--update",
                   "nord ed est nella prima riga di FILE.not come coordinate\n"
                   "approssimate, come \"Trasferisci\"; il resto del file non\n"
                   "cambia"),
};

struct SnelliusOptions {
    std::string file;
    std::vector<std::string> points;  // a, b, c as given, UTF-8
    bool update = false;
};

SnelliusOptions ReadOptions(const platform::ParsedArgs& args) {
    const std::vector<std::string>& positional = args.Positionals();
    // Exactly four positionals are required, the file and then A, B and C, which guarantees that
    // points holds the three names RunSnellius indexes from 0 to 2.
    if (positional.size() != 4) {
        throw UsageError("snellius: servono il file di punti noti e i tre punti A, B e C");
    }
    return {positional[0], {positional.begin() + 1, positional.end()}, args.Has("--update")};
}

int RunSnellius(const SnelliusOptions& options, const Context&) {
    try {
        const StationFile file = LoadStationFile(options.file);
        SnelliusInputs inputs;
        // The pointers let one loop fill a, b and c in argument order; the first name not found
        // among the known points stops the command with UnknownPoint.
        ResectionPointTexts* const points[] = {&inputs.a, &inputs.b, &inputs.c};
        for (size_t i = 0; i < 3; ++i) {
            // Each name is converted from UTF-8 to Windows-1252 before the lookup, since the file
            // holds names that way.
            const std::string name = PointNameFromArgument(options.points[i]);
            if (!SelectResectionPoint(file.knownPoints, name, *points[i])) {
                throw SurveyError(Fault::UnknownPoint, UnknownPointMessage(name));
            }
        }
        const SnelliusDisplay d = ComputeSnellius(inputs);
        // The entries hold references into d, which lives until the end of the try block; nord_ab
        // and est_a repeat north and east.
        const struct {
            const char* key;
            const std::string& text;
        } lines[] = {
            {"alfa", d.alfa},  {"beta", d.beta},     {"nord", d.north},
            {"est", d.east},   {"nord_ab", d.north}, {"nord_bc", d.northBC},
            {"est_a", d.east}, {"est_b", d.eastB},   {"est_c", d.eastC},
        };
        std::string out;
        for (const auto& line : lines) {
            out.append(line.key).append(": ").append(line.text).append("\n");
        }
        WriteStdout(out);
        // Standard output is written first, so if the update fails the nine lines are already
        // printed while the command still returns kExitFailed.
        if (options.update) {
            UpdateStationCoordinates(options.file, d.north, d.east);
        }
    } catch (const std::exception& e) {
        PrintFileError(options.file, e);
        return kExitFailed;
    }
    return kExitOk;
}

}  // namespace

const Command kSnelliusCommand{.name = "snellius",
                               .synopsis = kSynopsis,
                               .description = kDescription,
                               .options = kOptions,
                               .run = ReadThenRun<ReadOptions, RunSnellius>,
                               .check = ReadOnly<ReadOptions>};

}  // namespace ortix::cli
