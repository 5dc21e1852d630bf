#include "tools/ortix_cli/snellius_command.h"

#include "ortix/model/errors.h"
#include "ortix/provisional/ground_opening.h"
#include "ortix/provisional/snellius.h"
#include "tools/ortix_cli/station_file.h"

#include <vector>

namespace ortix::cli {
namespace {

constexpr std::string_view kUsage =
    "  snellius FILE.not A B C [--update]\n"
    "      Snellius: la stazione dai punti noti A, B e C di FILE.not e dalle loro letture,\n"
    "      come \"CALCOLA\" della pagina \"Snelius\". Stampa nove righe \"chiave: valore\":\n"
    "      alfa, beta, nord, est e le verifiche nord_ab, nord_bc, est_a, est_b, est_c.\n"
    "      Con --update scrive nord ed est nella prima riga di FILE.not come coordinate\n"
    "      approssimate, come \"Trasferisci\"; il resto del file non cambia.\n";

struct SnelliusOptions {
    std::string file;
    std::vector<std::string> points;  // a, b, c as given, UTF-8
    bool update = false;
    bool help = false;
};

SnelliusOptions ParseOptions(std::span<const std::string> args) {
    SnelliusOptions options;
    std::vector<std::string> positional;
    bool onlyNames = false;
    for (const std::string& arg : args) {
        if (onlyNames || arg.empty() || arg[0] != '-') {
            positional.push_back(arg);
        } else if (arg == "--") {
            onlyNames = true;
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
    if (positional.size() != 4) {
        throw UsageError("snellius: servono il file di punti noti e i tre punti A, B e C");
    }
    options.file = positional[0];
    options.points.assign(positional.begin() + 1, positional.end());
    return options;
}

int RunSnellius(std::span<const std::string> args) {
    SnelliusOptions options;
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
    try {
        const StationFile file = LoadStationFile(options.file);
        SnelliusInputs inputs;
        ResectionPointTexts* const points[] = {&inputs.a, &inputs.b, &inputs.c};
        for (size_t i = 0; i < 3; ++i) {
            const std::string name = PointNameFromArgument(options.points[i]);
            if (!SelectResectionPoint(file.knownPoints, name, *points[i])) {
                throw SurveyError(Fault::UnknownPoint, UnknownPointMessage(name));
            }
        }
        const SnelliusDisplay d = ComputeSnellius(inputs);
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

const Command kSnelliusCommand{"snellius", kUsage, RunSnellius};

}  // namespace ortix::cli
