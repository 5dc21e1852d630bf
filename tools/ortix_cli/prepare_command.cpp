/*
 * Implements the prepare subcommand. ReadOptions requires the field book, the coordinate list and
 * the station, and checks that any provisional north and east are numbers. RunPrepare fills a
 * PrepareRequest and refuses an output that would overwrite an input. It then builds the known
 * points with PrepareKnownPoints and writes the formatted bytes to the file or to standard output.
 * Notes about unpaired readings and zero directions are printed after the write.
 */
#include "tools/ortix_cli/prepare_command.h"

#include "ortix/files/known_points_file.h"
#include "ortix/files/prepare.h"
#include "platform/codepage.h"
#include "platform/numbers.h"

#include <optional>

namespace ortix::cli {
namespace {

constexpr std::string_view kSynopsis =
    "  prepare --fieldbook LIBRETTO.sdr|LIBRETTO.dat --coordinates COORDINATE.asp\n"
    "          --station S [--north N --east E] [--shift-zero] [-o S.not]\n";

constexpr std::string_view kDescription =
    "      Legge dal libretto le letture della stazione S, le abbina per nome alle\n"
    "      coordinate e scrive il file di punti noti (in S.not o sullo standard output),\n"
    "      come \"Carica Libretto\", \"Carica Coordinate\" e \"Trasferisci\"; le coordinate\n"
    "      approssimate N ed E vanno nella prima riga. Una lettura azimutale di 0 varrebbe\n"
    "      \"non osservata\": con --shift-zero si aggiunge a tutte le direzioni interne una\n"
    "      costante (il punto compensato non cambia). Poi: ortix-cli adjust S.not\n";

constexpr platform::OptionSpec kOptions[] = {
    platform::WithValue("--fieldbook", "LIBRETTO", "il libretto di campagna (.sdr o .dat)")
        .Once()
        .Missing("il libretto"),
    platform::WithValue("--coordinates", "COORDINATE.asp", "il file di coordinate dei punti noti")
        .Once()
        .Missing("il file di coordinate"),
    platform::WithValue("--station", "S", "il nome della stazione nel libretto")
        .Once()
        .Missing("il nome della stazione"),
    platform::WithValue("--north", "N", "il nord approssimato della stazione")
        .Once()
        .Missing("il nord approssimato"),
    platform::WithValue("--east", "E", "l'est approssimato della stazione")
        .Once()
        .Missing("l'est approssimato"),
    platform::Flag("--shift-zero",
                   "una costante a tutte le direzioni interne se una lettura\n"
                   "vale 0"),
    platform::WithValue("-o", "S.not", "il file di punti noti (senza, sullo standard output)")
        .Once()
        .Missing("il nome del file di punti noti"),
};

// north and east stay as text, because the request takes them as strings; an absent value becomes
// empty.
struct PrepareOptions {
    std::string fieldBook;
    std::string coordinates;
    std::string station;
    std::optional<std::string> north;
    std::optional<std::string> east;
    std::string output;  // empty: standard output
    bool shiftZero = false;
};

// A provisional coordinate given on the command line must be a number.
void RequireNumber(const std::optional<std::string>& value, std::string_view flag) {
    if (value) {
        platform::CheckNumber(flag, *value);
    }
}

PrepareOptions ReadOptions(const platform::ParsedArgs& args) {
    const std::optional<std::string> fieldBook = args.Value("--fieldbook");
    const std::optional<std::string> coordinates = args.Value("--coordinates");
    const std::optional<std::string> station = args.Value("--station");
    if (!fieldBook || !coordinates || !station) {
        throw UsageError("prepare: servono --fieldbook, --coordinates e --station");
    }
    const std::optional<std::string> output = args.Value("-o");
    // An empty -o would otherwise fall through as standard output, because an empty output means
    // standard output below.
    if (output && output->empty()) {
        throw UsageError("-o richiede il nome del file di punti noti");
    }
    // The initialisers follow the field order of PrepareOptions.
    PrepareOptions options{*fieldBook,
                           *coordinates,
                           *station,
                           args.Value("--north"),
                           args.Value("--east"),
                           output.value_or(std::string()),
                           args.Has("--shift-zero")};
    // The check runs after the struct is built, so a non-numeric --north or --east is a usage
    // error before any file is opened.
    RequireNumber(options.north, "--north");
    RequireNumber(options.east, "--east");
    return options;
}

int RunPrepare(const PrepareOptions& options, const Context&) {
    const std::string& output = options.output;
    PrepareRequest request;
    request.fieldBookPath = options.fieldBook;
    request.coordinatesPath = options.coordinates;
    // The station name is typed on a UTF-8 terminal; the file holds it in the code page.
    request.station.name = platform::Utf8ToCp1252(options.station);
    // Absent coordinates are passed as empty strings.
    request.station.north = options.north.value_or(std::string());
    request.station.east = options.east.value_or(std::string());
    request.shiftZeroDirections = options.shiftZero;
    // PrepareKnownPoints fills this through the pointer with the file it was reading when it
    // failed. If it stays empty, the field book is blamed.
    std::string failingFile;
    try {
        // This is checked before any reading, so the output can never replace the field book or
        // the coordinate list.
        for (const std::string* input : {&request.fieldBookPath, &request.coordinatesPath}) {
            if (!output.empty() && SameFile(*input, output)) {
                throw CommandError("il file " + output + " sostituirebbe " + *input);
            }
        }
        const PreparedKnownPoints prepared = PrepareKnownPoints(request, &failingFile);
        // The whole file is formatted in memory first, so a failure in the computation or the
        // formatting happens before any byte is written.
        const std::string bytes = FormatKnownPoints(prepared.station, prepared.knownPoints);
        if (output.empty()) {
            WriteStdout(bytes);
        } else {
            WriteFileBytes(output, bytes);
        }
        // The notes come only after a successful write.
        if (prepared.unpairedReadings > 0) {
            PrintNote(platform::IntToStr(prepared.unpairedReadings) +
                      " letture senza coordinate non trasferite");
        }
        if (!prepared.zeroDirections.empty()) {
            std::string names;
            // Joins the names as "A, B", converting each from the code page to UTF-8.
            for (const std::string& name : prepared.zeroDirections) {
                names += (names.empty() ? "" : ", ") + platform::Cp1252ToUtf8(name);
            }
            // A nonzero shift means --shift-zero added the constant, which is printed with the
            // pattern 0.####. Otherwise the note warns that the readings are taken as unobserved
            // and points to --shift-zero.
            const std::string note =
                prepared.directionShift != 0
                    ? "alle direzioni interne \u00e8 stata aggiunta la costante " +
                          platform::FormatFloat("0.####", prepared.directionShift) +
                          " gon perch\u00e9 la lettura di " + names + " vale 0"
                    : "attenzione: la lettura azimutale di " + names +
                          " vale 0 e nel file di punti noti risulta non osservata; "
                          "--shift-zero aggiunge una costante a tutte le direzioni interne";
            PrintNote(note);
        }
    } catch (const std::exception& e) {
        // The file that was being read when it failed; the station's own data name none.
        PrintFileError(failingFile.empty() ? request.fieldBookPath : failingFile, e);
        return kExitFailed;
    }
    return kExitOk;
}

}  // namespace

// The prepare command takes no file operand. The check hook only parses and validates the options,
// and opens no file.
const Command kPrepareCommand{.name = "prepare",
                              .synopsis = kSynopsis,
                              .description = kDescription,
                              .options = kOptions,
                              .positionals = false,
                              .run = ReadThenRun<ReadOptions, RunPrepare>,
                              .check = ReadOnly<ReadOptions>};

}  // namespace ortix::cli
