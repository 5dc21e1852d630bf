/*
 * Implements the points subcommand. ReadOptions turns the parsed command line into PointsOptions
 * and refuses bad combinations, and values the core would refuse, before any file is opened.
 * RunPoints loads the field book, picks and reduces one set-up, optionally loads a coordinate
 * list, and computes the survey. It then writes the survey as a points file, a report, JSON or the
 * listing on standard output. A local failingFile follows the step in progress, so any exception
 * is reported against the file being handled. StationSurveyJson builds the JSON by hand with
 * JsonObject and the local Array helper, in a fixed member order and indentation.
 */
#include "tools/ortix_cli/points_command.h"

#include "ortix/fieldbook/reduction.h"
#include "ortix/files/coordinate_file.h"
#include "ortix/files/field_book.h"
#include "ortix/files/formats.h"
#include "ortix/model/errors.h"
#include "ortix/model/tables.h"
#include "ortix/station/point_exports.h"
#include "ortix/station/station_report.h"
#include "platform/codepage.h"
#include "platform/json.h"
#include "platform/numbers.h"
#include "tools/ortix_cli/analysis_args.h"

#include <charconv>
#include <optional>

namespace ortix::cli {
namespace {

using platform::JsonObject;

constexpr std::string_view kSynopsis =
    "  points --fieldbook F [--setup N | --station S] [--coordinates C]\n"
    "         [--north N --east E] [--height H] [--orientation GON]\n"
    "         [--k K | --no-curvature] [--sigma-dir CC] [--sigma-zenith CC]\n"
    "         [--sigma-side MM[+PPM]] [-o OUT.asp|OUT.csv|OUT.dxf] [--csv-italian]\n"
    "         [--report R.txt] [--json]\n";

constexpr std::string_view kDescription =
    "      Il rilievo da uno stazionamento del libretto: la stazione (compensata dalle\n"
    "      letture ai punti noti dell'elenco C, oppure data con --north e --east), il suo\n"
    "      orientamento, la sua quota per livellazione trigonometrica dai punti noti con\n"
    "      quota, e ogni punto letto con nord, est, quota e i loro s.q.m. Il listato\n"
    "      \"Rilievo dalla stazione\" va sullo standard output (o in R.txt con --report);\n"
    "      con --json un oggetto JSON; -o scrive i punti come elenco di coordinate (.asp),\n"
    "      CSV o DXF secondo l'estensione.\n";

// Accepts only a whole decimal number of at least 1 with nothing after it. For example, '2'
// passes, while '0', '2x', '-1', '+2' and an empty value throw. A value beyond int range also
// fails, because from_chars reports an error.
void CheckSetup(std::string_view option, std::string_view value) {
    int number = 0;
    const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), number);
    if (ec != std::errc() || end != value.data() + value.size() || number < 1) {
        throw UsageError(std::string(option) + ": '" + std::string(value) +
                         "' non \xC3\xA8 un numero di stazionamento (1, 2, ...)");
    }
}

// The table the platform parser works from: which options take a value, which are flags, which may
// appear only once, and which values are checked while parsing.
constexpr platform::OptionSpec kOptions[] = {
    platform::WithValue("--fieldbook", "F", "il libretto di campagna (.sdr, .dat o .gsi)")
        .Once()
        .Missing("il libretto"),
    platform::WithValue("--setup", "N", "lo stazionamento N del libretto (1, 2, ...)")
        .Once()
        .Missing("il numero dello stazionamento")
        .Checked(CheckSetup),
    platform::WithValue("--station", "S", "la stazione S del libretto")
        .Once()
        .Missing("il nome della stazione"),
    platform::WithValue("--coordinates", "C", "l'elenco di coordinate dei punti noti (.asp)")
        .Once()
        .Missing("il file di coordinate"),
    platform::WithValue("--north", "N", "il nord della stazione, dato")
        .Once()
        .Missing("il nord")
        .Checked(platform::CheckNumber),
    platform::WithValue("--east", "E", "l'est della stazione, dato")
        .Once()
        .Missing("l'est")
        .Checked(platform::CheckNumber),
    platform::WithValue("--height", "H", "la quota della stazione, data")
        .Once()
        .Missing("la quota")
        .Checked(platform::CheckNumber),
    platform::WithValue("--orientation", "GON",
                        "l'orientamento (0 per letture gi\xC3\xA0 orientate)")
        .Once()
        .Missing("l'orientamento")
        .Checked(platform::CheckNumber),
    platform::WithValue("--k", "K", "il coefficiente di rifrazione (0.13)")
        .Once()
        .Missing("il coefficiente")
        .Checked(platform::CheckNumber),
    platform::Flag("--no-curvature", "senza curvatura terrestre e rifrazione"),
    platform::WithValue("--sigma-dir", "CC", "s.q.m. a priori delle direzioni in cc (10)")
        .Once()
        .Checked(platform::CheckNumber),
    platform::WithValue("--sigma-zenith", "CC",
                        "s.q.m. a priori degli zenit in cc (quello delle\ndirezioni)")
        .Once()
        .Checked(platform::CheckNumber),
    platform::WithValue("--sigma-side", "MM[+PPM]",
                        "s.q.m. a priori delle distanze, mm + ppm (5+0)")
        .Once()
        .Checked(CheckSigmaSide),
    platform::WithValue("-o", "OUT", "i punti in OUT: .asp, .csv o .dxf")
        .Once()
        .Missing("il file dei punti"),
    platform::Flag("--csv-italian", "CSV con punto e virgola e virgola decimale"),
    platform::WithValue("--report", "R.txt", "il listato in R.txt")
        .Once()
        .Missing("il file del listato"),
    platform::Flag("--json", "un oggetto JSON sullo standard output"),
};

// The command line after ReadOptions. A setup of 0 means no --setup was given, since CheckSetup
// refuses 0 as a value. format only matters when output is set, and csv keeps its default style
// unless --csv-italian is given.
struct PointsOptions {
    std::string fieldBook;
    int setup = 0;
    std::optional<std::string> station;  // UTF-8, as typed
    std::optional<std::string> coordinates;
    StationSurveyOptions survey;
    std::optional<std::string> output;
    PointFileFormat format = PointFileFormat::Asp;
    CsvStyle csv;
    std::optional<std::string> report;
    bool json = false;
};

// An absent option gives nullopt. Every option read through here is declared with CheckNumber, so
// StrToFloat receives text that has already been checked.
std::optional<double> NumberOf(const platform::ParsedArgs& args, std::string_view option) {
    const std::optional<std::string> value = args.Value(option);
    return value ? std::optional<double>(platform::StrToFloat(*value)) : std::nullopt;
}

PointsOptions ReadOptions(const platform::ParsedArgs& args) {
    PointsOptions o;
    const std::optional<std::string> fieldBook = args.Value("--fieldbook");
    if (!fieldBook) {
        throw UsageError("points: manca --fieldbook");
    }
    o.fieldBook = *fieldBook;
    if (const auto setup = args.Value("--setup")) {
        // std::stoi gets a value CheckSetup has accepted as a positive int.
        o.setup = std::stoi(*setup);
    }
    o.station = args.Value("--station");
    o.coordinates = args.Value("--coordinates");
    StationSurveyOptions& s = o.survey;
    s.north = NumberOf(args, "--north");
    s.east = NumberOf(args, "--east");
    // The station's position is given whole or not at all: --north without --east, or the reverse,
    // is a usage error.
    if (s.north.has_value() != s.east.has_value()) {
        throw UsageError("points: --north e --east vanno dati insieme");
    }
    s.height = NumberOf(args, "--height");
    s.orientation = NumberOf(args, "--orientation");
    // Giving both is a usage error. Without --k, the refraction keeps the default of
    // StationSurveyOptions; curvature is on unless --no-curvature is given.
    if (args.Has("--k") && args.Has("--no-curvature")) {
        throw UsageError("points: --k e --no-curvature non si usano insieme");
    }
    if (const auto k = NumberOf(args, "--k")) {
        s.heighting.refraction = *k;
    }
    s.heighting.curvature = !args.Has("--no-curvature");
    AprioriSigmas& sigmas = s.analysis.sigmas;
    if (const auto cc = NumberOf(args, "--sigma-dir")) {
        sigmas.directionCc = *cc;
    }
    // Stays empty when absent; the help text gives the direction's sigma as the value in that
    // case.
    s.sigmaZenithCc = NumberOf(args, "--sigma-zenith");
    if (const auto side = args.Value("--sigma-side")) {
        // The search starts at index 1, so a sign in first place is not taken as the separator.
        // For example, '5+2' gives 5 mm and 2 ppm, and '5' gives 5 mm and 0 ppm.
        const auto plus = side->find('+', 1);
        sigmas.sideMm = platform::StrToFloat(std::string_view(*side).substr(0, plus));
        sigmas.sidePpm = plus == std::string::npos
                             ? 0
                             : platform::StrToFloat(std::string_view(*side).substr(plus + 1));
    }
    o.output = args.Value("-o");
    if (o.output) {
        // The format comes from the extension of -o; any other extension is a usage error.
        const std::optional<PointFileFormat> format = PointFileFormatOf(*o.output);
        if (!format) {
            throw UsageError("points: i punti si scrivono in un file .asp, .csv o .dxf");
        }
        o.format = *format;
    }
    if (args.Has("--csv-italian")) {
        // --csv-italian needs -o with a .csv extension; it then replaces the default CSV style
        // with kItalianCsv.
        if (!o.output || o.format != PointFileFormat::Csv) {
            throw UsageError("points: --csv-italian vale solo con -o FILE.csv");
        }
        o.csv = kItalianCsv;
    }
    o.report = args.Value("--report");
    // This only compares the spellings; RunPoints compares the files themselves again.
    if (o.report && o.output && *o.report == *o.output) {
        throw UsageError("points: -o e --report nominano lo stesso file");
    }
    o.json = args.Has("--json");
    // The core's own checks of the values, before any file is read.
    try {
        CheckOptions(s.analysis);
        // The negated test refuses a NaN as well as zero and negative values.
        if (s.sigmaZenithCc && !(*s.sigmaZenithCc > 0)) {
            throw SurveyError(Fault::BadApriori, std::string(kBadSigmaMessage));
        }
        // Refraction must lie within [-1, 1]; the negated form also refuses a NaN.
        if (!(s.heighting.refraction >= -1 && s.heighting.refraction <= 1)) {
            throw SurveyError(Fault::BadApriori, std::string(kBadRefractionMessage));
        }
    } catch (const SurveyError& e) {
        // Core messages are in Windows-1252, so they are converted to UTF-8. A value the core
        // refuses is reported as a wrong command line rather than a failed run.
        throw UsageError("points: " + platform::Cp1252ToUtf8(e.what()));
    }
    return o;
}

// Writes JSON null for a value that could not be computed, so the member is always present.
void NumberOrNull(JsonObject& m, std::string_view key, const std::optional<double>& value) {
    if (value) {
        m.Number(key, *value);
    } else {
        m.Null(key);
    }
}

// A typed position and one from the coordinate list share the key "given". The return after the
// switch is reached only for a value outside the listed enumerators.
std::string_view SourceKey(StationSource source) {
    switch (source) {
        case StationSource::Adjusted:
            return "adjusted";
        case StationSource::Typed:
        case StationSource::CoordinateList:
            return "given";
        case StationSource::FieldBook:
            return "field book";
    }
    return "";
}

// "[" items "]", each written by `item` at the indent of an array's member.
template <typename Items, typename Item>
void Array(std::string& out, const Items& items, int indent, Item item) {
    // Items sit two columns deeper than the bracket's own indent.
    const std::string pad(static_cast<std::size_t>(indent) + 2, ' ');
    out += "[";
    bool first = true;
    for (const auto& x : items) {
        // The separator goes before each item, so there is no trailing comma. With indent 2 and
        // items a and b, the output is "[\n    a,\n    b\n  ]".
        out += first ? "\n" : ",\n";
        out += pad;
        first = false;
        item(x);
    }
    // An empty range stays on one line as "[]"; otherwise the closing bracket goes on its own line
    // at the given indent.
    out += first ? "]" : "\n" + std::string(static_cast<std::size_t>(indent), ' ') + "]";
}

// All steps share one try block. The first exception is printed against failingFile, and the run
// ends with exit 1.
int RunPoints(const PointsOptions& o, const Context&) {
    std::string failingFile = o.fieldBook;
    try {
        // Each output named by -o or --report must differ from both inputs. This is checked before
        // anything is read or written; for example, -o book.sdr with --fieldbook book.sdr stops
        // the run.
        for (const std::optional<std::string>* out : {&o.output, &o.report}) {
            if (!*out) {
                continue;
            }
            for (const std::optional<std::string>& input :
                 {std::optional<std::string>(o.fieldBook), o.coordinates}) {
                if (input && SameFile(*input, **out)) {
                    throw CommandError("il file " + **out + " sostituirebbe " + *input);
                }
            }
        }
        // ReadOptions compared only the names; SameFile here also catches two spellings of one
        // file.
        if (o.output && o.report && SameFile(*o.output, *o.report)) {
            throw CommandError("-o e --report nominano lo stesso file");
        }
        const std::optional<FieldBookFile> file = LoadFieldBookFile(o.fieldBook);
        const FieldBook& book = file->Book();
        SetupChoice choice;
        choice.number = o.setup;
        // The typed name is converted to the code page so that it can match the station names
        // stored in the book.
        if (o.station) {
            choice.station = platform::Utf8ToCp1252(*o.station);
        }
        // The index chosen here also gives the set-up number printed in the listing.
        const std::size_t index = ChooseSetup(book, choice);
        const StationSetup& setup = book.setups[index];
        const ReducedSetup reduced = ReduceSetup(setup);

        // The table starts with no rows, so without --coordinates the survey gets an empty
        // coordinate list.
        platform::TextGrid coordinates = NewTable(kCoordinateTitles, 0);
        if (o.coordinates) {
            // failingFile names the coordinate file only while it loads, then returns to the field
            // book for the computation.
            failingFile = *o.coordinates;
            LoadCoordinates(*o.coordinates, coordinates);
        }
        failingFile = o.fieldBook;
        // A name typed with --station takes precedence over the one stored in the set-up.
        const std::string name = choice.station.value_or(std::string(setup.station));
        const StationSurvey survey = SurveyFromStation(setup, reduced, name, coordinates, o.survey);

        const std::string bookName(FileName(o.fieldBook));
        // Each write first sets failingFile, so that a write error names the file being written.
        if (o.output) {
            failingFile = *o.output;
            WritePointsFile(*o.output, o.format, survey.points, o.csv);
        }
        if (o.report) {
            failingFile = *o.report;
            WriteStationReport(*o.report, bookName, SetupNumber(index), survey);
        }
        failingFile = o.fieldBook;
        // With --json, standard output holds the JSON object, and the survey's notes are printed
        // separately, converted to UTF-8.
        if (o.json) {
            WriteStdout(StationSurveyJson(survey) + "\n");
            for (const std::string& note : survey.notes) {
                PrintNote(platform::Cp1252ToUtf8(note));
            }
        } else if (!o.report) {
            WriteStdout(
                platform::Cp1252ToUtf8(StationReport(bookName, SetupNumber(index), survey)));
        }
    } catch (const std::exception& e) {
        PrintFileError(failingFile, e);
        return kExitFailed;
    }
    return kExitOk;
}

}  // namespace

// The points command takes no file operand: every input comes through an option. The check hook
// only parses the options.
const Command kPointsCommand{.name = "points",
                             .synopsis = kSynopsis,
                             .description = kDescription,
                             .options = kOptions,
                             .positionals = false,
                             .run = ReadThenRun<ReadOptions, RunPoints>,
                             .check = ReadOnly<ReadOptions>};

// The indents are set by hand: each JsonObject or Array gets the column of the member that holds
// it, and its entries sit two deeper. The station object is at 2, its heights array at 4 with
// entries at 6, and points, checks and direction_only are at 2 with entries at 4.
std::string StationSurveyJson(const StationSurvey& s) {
    std::string out;
    JsonObject m(out, 0);
    m.Key("station");
    {
        const StationFix& f = s.station;
        JsonObject st(out, 2);
        st.String("name", f.name);
        st.Number("north", f.state.north);
        st.Number("east", f.state.east);
        // north, east and orientation are always numbers, while height and the standard deviations
        // may be null.
        NumberOrNull(st, "height", f.state.height);
        st.Number("orientation", f.state.orientation);
        NumberOrNull(st, "std_north_mm", f.stdNorthMm);
        NumberOrNull(st, "std_east_mm", f.stdEastMm);
        NumberOrNull(st, "std_height_mm", f.stdHeightMm);
        st.String("source", SourceKey(f.source));
        st.Key("heights");
        Array(out, s.heights, 4, [&](const KnownHeight& h) {
            JsonObject r(out, 6);
            r.String("name", h.name);
            r.Number("height", h.stationHeight);
            NumberOrNull(r, "residual_mm", h.test.residualMm);
            NumberOrNull(r, "standardized", h.test.standardized);
            r.Bool("outlier", h.test.outlier);
            r.Bool("used", h.used);
            r.Close();
        });
        st.Close();
    }
    m.Key("points");
    Array(out, s.points, 2, [&](const SurveyedPoint& p) {
        JsonObject r(out, 4);
        r.String("name", p.name);
        r.Number("north", p.north);
        r.Number("east", p.east);
        NumberOrNull(r, "height", p.height);
        r.String("code", p.code);
        r.Number("std_north_mm", p.stdNorthMm);
        r.Number("std_east_mm", p.stdEastMm);
        NumberOrNull(r, "std_height_mm", p.stdHeightMm);
        r.Close();
    });
    m.Key("checks");
    Array(out, s.checks, 2, [&](const CheckPoint& c) {
        JsonObject r(out, 4);
        r.String("name", c.name);
        r.Number("d_north_mm", c.dNorthMm);
        r.Number("d_east_mm", c.dEastMm);
        NumberOrNull(r, "d_height_mm", c.dHeightMm);
        r.Close();
    });
    m.Key("direction_only");
    Array(out, s.directionOnly, 2,
          [&](const DirectionOnly& d) { platform::AppendJsonString(out, d.name); });
    // Closes the top object opened at indent 0, after the four members written in order.
    m.Close();
    return out;
}

}  // namespace ortix::cli
