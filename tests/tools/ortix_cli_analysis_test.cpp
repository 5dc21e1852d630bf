// ortix-cli analyse and plot run as programs: the listing, the JSON object read back by a JSON
// reader, the plot files, the messages and exit codes.

#include "ortix/analysis/analysis.h"
#include "ortix/analysis/analysis_texts.h"
#include "ortix/files/known_points_file.h"
#include "platform/codepage.h"
#include "platform/json.h"
#include "platform/numbers.h"
#include "platform/textfile.h"
#include "tests/support/temp_dir.h"
#include "tests/tools/cli_run.h"
#include "tests/tools/json_reader.h"
#include "tools/ortix_cli/analyse_command.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <map>
#include <numbers>
#include <regex>
#include <string>
#include <vector>

namespace {

using testsupport::Json;
using testsupport::JsonReader;

using testsupport::RunCli;

// Eight known points, directions and sides to all, bearings to four; the direction to
// CAMPANILE carries a blunder of 50 cc, the other errors are a few cc and mm.
const std::string kBlunderFile = testsupport::TestDataFile("not/stazione_errore.not");

// Three directions only: no degree of freedom.
const std::string kNoRedundancy =
    "S,0,0\r\nA,100,0,10,0,0\r\nB,0,100,110,0,0\r\nC,-100,10,210,0,0\r\n";

// Runs the same analysis inside the test process, from the same file, so the numbers printed by
// the program can be compared exactly with the doubles computed here. LoadKnownPoints fills both
// the station and a fresh table, and AnalyseTable then reads both.
ortix::Analysis AnalyseInProcess(const std::string& path, const ortix::AnalysisOptions& options) {
    ortix::StationInput station;
    platform::TextGrid table = ortix::NewKnownPointTable();
    ortix::LoadKnownPoints(path, station, table);
    return ortix::AnalyseTable(table, station, options);
}

// The top-level members in their required order. Comparing with Keys checks both the names and
// their order.
const std::vector<std::string> kTopMembers = {"iterations",
                                              "north",
                                              "east",
                                              "orientation",
                                              "std_north_mm",
                                              "std_east_mm",
                                              "std_orientation_cc",
                                              "m0_apriori",
                                              "m0_aposteriori",
                                              "dof",
                                              "global_test",
                                              "ellipse",
                                              "observations",
                                              "max_m0_decrease"};
const std::vector<std::string> kObservationMembers = {
    "kind", "name", "observed", "adjusted", "residual", "redundancy_pct", "studentized", "outlier"};

// Runs the program with --json on the blunder file. It then checks the shape of the object, the
// order of the observations, the flag on the outlier only, and that the numbers equal the
// in-process analysis bit for bit.
TEST(OrtixCliAnalyse, JsonNamesThePlantedBlunder) {
    testsupport::TempDir dir;
    const auto run = RunCli(dir, {"analyse", kBlunderFile, "--json"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "");
    const Json json = JsonReader::Parse(run.out);
    ASSERT_EQ(json.type, Json::Type::Object);
    EXPECT_EQ(json.Keys(), kTopMembers);
    EXPECT_EQ(json["global_test"].Keys(), (std::vector<std::string>{"lower", "upper", "passed"}));
    EXPECT_EQ(json["ellipse"].Keys(),
              (std::vector<std::string>{"a_mm", "b_mm", "alpha_gon", "a_conf_mm", "b_conf_mm"}));
    EXPECT_EQ(json["max_m0_decrease"].Keys(),
              (std::vector<std::string>{"name", "kind", "m0_without"}));

    EXPECT_EQ(json["max_m0_decrease"]["name"].text, "CAMPANILE");
    EXPECT_EQ(json["max_m0_decrease"]["kind"].text, "dir");
    // Leaving out the blunder must give a lower m0 than the full adjustment.
    EXPECT_LT(json["max_m0_decrease"]["m0_without"].number, json["m0_aposteriori"].number);

    // Directions, then bearings, then sides, each in table order; only the blunder flagged.
    const std::vector<Json>& obs = json["observations"].items;
    // Eight directions, four bearings and eight sides make 20 observations.
    ASSERT_EQ(obs.size(), 20u);
    const char* names[] = {"TRIG 45",   "CAMPANILE", "PILASTRO 3",  "SPIGOLO FABBR.",
                           "CIPPO 112", "VERTICE 7", "PALO ENEL 3", "TORRE"};
    const char* bearingNames[] = {"CAMPANILE", "SPIGOLO FABBR.", "VERTICE 7", "TORRE"};
    double sumRedundancy = 0;
    for (std::size_t i = 0; i < obs.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(obs[i].Keys(), kObservationMembers);
        // Indexes 0–7 are directions, 8–11 bearings and 12–19 sides. The sides reuse the direction
        // names, so i = 13 is the side to CAMPANILE.
        const std::string kind = i < 8 ? "dir" : i < 12 ? "bearing" : "side";
        const std::string name = i < 8 ? names[i] : i < 12 ? bearingNames[i - 8] : names[i - 12];
        EXPECT_EQ(obs[i]["kind"].text, kind);
        EXPECT_EQ(obs[i]["name"].text, name);
        // Index 1 is the direction to CAMPANILE, the planted blunder.
        EXPECT_EQ(obs[i]["outlier"].boolean, i == 1);
        EXPECT_EQ(obs[i]["studentized"].type, Json::Type::Number);
        sumRedundancy += obs[i]["redundancy_pct"].number;
    }
    // 20 observations with 17 degrees of freedom leave three unknowns. The redundancy numbers,
    // written as percentages, must add up to the degrees of freedom times 100: 17 × 100 = 1700.
    EXPECT_EQ(json["dof"].number, 17);
    EXPECT_NEAR(sumRedundancy, 1700, 1e-9);
    // The residual of the blunder: about -50 cc less what the others absorb.
    EXPECT_LT(obs[1]["residual"].number, -35);

    // Full precision: the numbers read back are the doubles the analysis computed.
    const ortix::Analysis an = AnalyseInProcess(kBlunderFile, {});
    // EXPECT_EQ rather than EXPECT_NEAR: the writer must print enough digits for each double to
    // read back unchanged.
    EXPECT_EQ(json["north"].number, an.north);
    EXPECT_EQ(json["east"].number, an.east);
    EXPECT_EQ(json["orientation"].number, an.orientation);
    EXPECT_EQ(json["m0_aposteriori"].number, an.m0Aposteriori);
    EXPECT_EQ(json["ellipse"]["alpha_gon"].number, an.standardEllipse.bearing);
    // ListingOrder maps a listing position to an index in the survey. Position 1 is CAMPANILE's
    // direction, whose studentized residual is present because it is the one flagged.
    const std::size_t campanile = ortix::ListingOrder(an.survey)[1];
    EXPECT_EQ(obs[1]["studentized"].number, *an.observations[campanile].studentized);
}

// Each row gives command-line options and the AnalysisOptions they must produce. The program's
// JSON is compared exactly with an in-process analysis that uses those options. "2+3" sets both
// side terms, "7" leaves the second at 0, and "99" and "0.9" show a confidence read as a percent
// or as a fraction.
TEST(OrtixCliAnalyse, OptionsReachTheAnalysis) {
    testsupport::TempDir dir;
    const struct {
        const char* name;
        std::vector<std::string> args;
        ortix::AnalysisOptions options;
    } rows[] = {
        {"defaults", {}, {}},
        {"sigmas",
         {"--sigma-dir", "3", "--sigma-bearing", "4.5", "--sigma-side", "2+3"},
         {{3, 4.5, 2, 3}, 0.95, false, {}}},
        {"side without ppm", {"--sigma-side", "7"}, {{10, 10, 7, 0}, 0.95, false, {}}},
        {"confidence in percent", {"--confidence", "99"}, {{}, 0.99, false, {}}},
        {"confidence as a fraction", {"--confidence", "0.9"}, {{}, 0.9, false, {}}},
        {"a priori", {"--apriori"}, {{}, 0.95, true, {}}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Here the options come after the file, while the first test puts --json after it; both
        // orders must be accepted.
        std::vector<std::string> args = {"analyse", "--json", kBlunderFile};
        args.insert(args.end(), row.args.begin(), row.args.end());
        const auto run = RunCli(dir, args);
        ASSERT_EQ(run.exitCode, 0) << run.err;
        const Json json = JsonReader::Parse(run.out);
        const ortix::Analysis an = AnalyseInProcess(kBlunderFile, row.options);
        EXPECT_EQ(json["std_north_mm"].number, an.stdNorthMm);
        EXPECT_EQ(json["m0_aposteriori"].number, an.m0Aposteriori);
        EXPECT_EQ(json["ellipse"]["a_conf_mm"].number, an.confidenceEllipse.aMm);
        EXPECT_EQ(json["global_test"]["upper"].number, an.globalTest.upper);
    }
}

// Builds the expected text with platform::JsonObject for an Analysis filled in by hand, so
// AnalysisJson is compared with the writer's own formatting. The survey lists the side first, yet
// the expected array puts the direction first, because the listing order sets directions before
// sides.
TEST(AnalysisJson, ObservationsAsTheJsonWriterWritesThemInListingOrder) {
    // A side first in the survey, then a direction to a name with a quote and a letter of the
    // code page, not controlled (no studentized residual) and flagged.
    ortix::Analysis an;
    // The second name holds a quote and byte E8. Both go unconverted into the expected writer
    // calls, which shows that AnalysisJson passes names to the writer the same way.
    an.survey.points = {{"A", 0, 0}, {"Q\"\xE8", 0, 0}};
    an.survey.observations = {{ortix::ObservationKind::Side, 0, 668.4478, 0.04},
                              {ortix::ObservationKind::Direction, 1, 310.4738, 0.01}};
    // The second observation leaves its optionals empty, so its studentized residual is written as
    // null. largestM0Decrease 0 picks survey observation 0, the side to A, which is why
    // max_m0_decrease names A and side with 0.7159.
    an.observations = {{true, 5, 668.44424, -3.56, 0.6124, -1.2409, 5.813, false, 0.7159},
                       {true, 10, 310.473841, 0.41, 0, {}, {}, true, {}}};
    an.largestM0Decrease = 0;
    std::string expected;
    platform::JsonObject m(expected, 0);
    m.Integer("iterations", 0);
    for (const char* key :
         {"north", "east", "orientation", "std_north_mm", "std_east_mm", "std_orientation_cc"}) {
        m.Number(key, 0);
    }
    m.Number("m0_apriori", 1);
    m.Number("m0_aposteriori", 0);
    m.Integer("dof", 0);
    m.Key("global_test");
    {
        platform::JsonObject g(expected, 2);
        g.Number("lower", 0);
        g.Number("upper", 0);
        g.Bool("passed", false);
        g.Close();
    }
    m.Key("ellipse");
    {
        platform::JsonObject e(expected, 2);
        for (const char* key : {"a_mm", "b_mm", "alpha_gon", "a_conf_mm", "b_conf_mm"}) {
            e.Number(key, 0);
        }
        e.Close();
    }
    m.Key("observations");
    // The array's brackets and separators are added by hand between the objects the writer
    // produces.
    expected += "[\n    ";
    {
        platform::JsonObject o(expected, 4);
        o.String("kind", "dir");
        o.String("name", "Q\"\xE8");
        o.Number("observed", 310.4738);
        o.Number("adjusted", 310.473841);
        o.Number("residual", 0.41);
        o.Number("redundancy_pct", 0);
        o.Null("studentized");
        o.Bool("outlier", true);
        o.Close();
    }
    expected += ",\n    ";
    {
        platform::JsonObject o(expected, 4);
        o.String("kind", "side");
        o.String("name", "A");
        o.Number("observed", 668.4478);
        o.Number("adjusted", 668.44424);
        o.Number("residual", -3.56);
        // The redundancy is stored as a fraction and written as a percentage.
        o.Number("redundancy_pct", 0.6124 * 100);
        o.Number("studentized", -1.2409);
        o.Bool("outlier", false);
        o.Close();
    }
    expected += "\n  ]";
    m.Key("max_m0_decrease");
    {
        platform::JsonObject d(expected, 2);
        d.String("name", "A");
        d.String("kind", "side");
        d.Number("m0_without", 0.7159);
        d.Close();
    }
    m.Close();
    EXPECT_EQ(ortix::cli::AnalysisJson(an), expected);
}

TEST(OrtixCliAnalyse, NamesAreEscapedAndInUtf8) {
    testsupport::TempDir dir;
    const std::string file = dir.File("nomi.not");
    // Windows-1252 names: a quote, a backslash, a tab, 'è' (E8), the euro sign (80), and the
    // undefined byte 81, which stands for the control U+0081.
    testsupport::WriteBytes(file,
                            "S,0,0\r\n"
                            "Q\"1,100,0,0.0001,0,100.001\r\n"
                            "B\\2,0,100,100.0003,0,99.998\r\n"
                            "C\t\xE8,-100,0,199.9998,0,100.002\r\n"
                            "D\x80\x81,0,-100,300.0001,0,0\r\n");
    const auto run = RunCli(dir, {"analyse", "--json", file});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // In the raw string, the quote in the name appears as the escape \".
    EXPECT_NE(run.out.find(R"("name": "Q\"1")"), std::string::npos);
    // A tab escaped, a letter as UTF-8, a C1 control escaped.
    EXPECT_NE(run.out.find("\"name\": \"C\\t\xC3\xA8\""), std::string::npos);
    EXPECT_NE(run.out.find("\"name\": \"D\xE2\x82\xAC\\u0081\""), std::string::npos);
    const Json json = JsonReader::Parse(run.out);
    const std::vector<std::string> expected = {"Q\"1", "B\\2", "C\t\xC3\xA8",
                                               "D\xE2\x82\xAC\xC2\x81"};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(json["observations"].items[i]["name"].text, expected[i]);
    }
}

TEST(OrtixCliAnalyse, ListingInItalian) {
    testsupport::TempDir dir;
    const auto run = RunCli(dir, {"analyse", kBlunderFile});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // rfind at position 0 returns 0 only when the output starts with that line. The à in the
    // listing arrives as UTF-8.
    EXPECT_EQ(run.out.rfind("Analisi della stazione STAZ 12\n", 0), 0u);
    EXPECT_NE(run.out.find("Gradi di libert\xC3\xA0  "), std::string::npos);
    EXPECT_NE(run.out.find("Scarti anomali                     1: CAMPANILE (Dir. int.)\n"),
              std::string::npos);
    EXPECT_NE(run.out.find("L'esclusione di CAMPANILE (Dir. int.) abbassa m0 a posteriori da "),
              std::string::npos);
    // One row per observation, the blunder's marked.
    const std::regex row("\n(Dir\\. int\\.|Anom\\. est\\.|Lato) .*");
    const auto rows = std::distance(std::sregex_iterator(run.out.begin(), run.out.end(), row),
                                    std::sregex_iterator());
    EXPECT_EQ(rows, 20);
    EXPECT_NE(run.out.find("\nDir. int.   CAMPANILE   "), std::string::npos);
    const auto marked = run.out.find("SCARTO ANOMALO");
    ASSERT_NE(marked, std::string::npos);
    EXPECT_EQ(run.out.find("SCARTO ANOMALO", marked + 1), std::string::npos);
    // The last CAMPANILE direction row that starts before the mark must begin at the start of the
    // mark's own line, so the mark sits on that row.
    EXPECT_EQ(run.out.rfind("\nDir. int.   CAMPANILE ", marked), run.out.rfind('\n', marked));
}

TEST(OrtixCliAnalyse, AStationOfThousandsOfPointsWholeAndInOrder) {
    // 5000 points around the station, so that the listing and the object are formed in many
    // pieces: the first row has a side only, so the first observation listed is not the first
    // of the survey. The program's texts are those formed in one piece in process.
    testsupport::TempDir dir;
    const std::string file = dir.File("grande.not");
    // P0 has a side only, because its direction and bearing fields are 0.
    std::string bytes = "GRANDE,1000.02,2000.01\r\nP0,1100,2000,0,0,100\r\n";
    // Each point gets a direction. Bearings are added on even i, turned by 200 gon, and sides on
    // multiples of 3. So P1 (i = 1, gon ≈ 5.0229) has a direction only, and P4998 = 3 × 1666 is
    // the last point with a side.
    for (int i = 1; i < 5000; ++i) {
        const double t = i * 0.0789;  // rad
        const double d = 100 + (i % 97);
        // t grows past 390 rad, so fmod keeps the direction within [0, 400) gon.
        const double gon = std::fmod(t * 200 / std::numbers::pi + 400, 400);
        // Texts without the locale: a decimal point whatever the process' locale says.
        auto text = [](double value) { return platform::FormatFloat("0.000000", value); };
        bytes += "P" + std::to_string(i) + "," + text(1000 + d * std::cos(t)) + "," +
                 text(2000 + d * std::sin(t)) + "," + text(gon) + "," +
                 (i % 2 == 0 ? text(std::fmod(gon + 200, 400)) : "0") + "," +
                 (i % 3 == 0 ? text(d) : "0") + "\r\n";
    }
    testsupport::WriteBytes(file, bytes);
    const ortix::Analysis an = AnalyseInProcess(file, {});

    const auto listing = RunCli(dir, {"analyse", file});
    ASSERT_EQ(listing.exitCode, 0) << listing.err;
    // The listing is formed in code page 1252 in process, and the program must write it converted
    // to UTF-8.
    EXPECT_EQ(listing.out, platform::Cp1252ToUtf8(ortix::AnalysisListing(an, {}, "GRANDE")));

    const auto json = RunCli(dir, {"analyse", "--json", file});
    ASSERT_EQ(json.exitCode, 0) << json.err;
    // The program writes the object followed by a single newline.
    EXPECT_EQ(json.out, ortix::cli::AnalysisJson(an) + "\n");
    const Json parsed = JsonReader::Parse(json.out);
    const std::vector<Json>& obs = parsed["observations"].items;
    ASSERT_EQ(obs.size(), an.survey.observations.size());
    EXPECT_EQ(obs.front()["kind"].text, "dir");
    EXPECT_EQ(obs.front()["name"].text, "P1");
    EXPECT_EQ(obs.back()["kind"].text, "side");
    EXPECT_EQ(obs.back()["name"].text, "P4998");
}

// Errors in the data or the analysis end with exit code 1 and one message. Usage errors end with
// exit code 2 and add the help hint. Standard output stays empty in every case.
TEST(OrtixCliAnalyse, FailuresGetTheirMessage) {
    testsupport::TempDir dir;
    const std::string none = dir.File("zero.not");
    testsupport::WriteBytes(none, kNoRedundancy);
    const std::string missing = dir.File("manca.not");
    // Files the window's table reads otherwise than the rows alone would say: a station line
    // only (the table keeps its empty first row, a point at 0, 0), and a station without north
    // whose rows do not convert (the station is refused before any row is read).
    const std::string stationOnly = dir.File("solo.not");
    testsupport::WriteBytes(stationOnly, "S,100,200\r\n");
    const std::string farStationOnly = dir.File("lontano.not");
    // The station is 20000000 from the table's empty first row at 0, 0, beyond the 10000000 limit.
    // That is why the message names row 1 with an empty name.
    testsupport::WriteBytes(farStationOnly, "S,20000000,0\r\n");
    const std::string noNorth = dir.File("senzanord.not");
    testsupport::WriteBytes(noNorth, "S,,200\r\nA,x,0,10,0,0\r\n");
    const std::string badRow = dir.File("virgola.not");
    // Row numbers do not count the station line: B, the third line of the file, is reported as row
    // 2.
    testsupport::WriteBytes(badRow, "S,0,0\r\nA,100,0,10,0,0\r\nB,0,1,2,3,12,5\r\n");
    const struct {
        const char* name;
        std::vector<std::string> args;
        int exitCode;
        std::string err;
    } rows[] = {
        {"no degree of freedom",
         {"analyse", none},
         1,
         "ortix-cli: " + none +
             ": Nessuna osservazione sovrabbondante: impossibile stimare gli errori medi!!\n"},
        {"station line only",
         {"analyse", stationOnly},
         1,
         "ortix-cli: " + stationOnly + ": Inserisci i dati per il calcolo!!\n"},
        {"station line only, far from the table's empty row",
         {"analyse", "--json", farStationOnly},
         1,
         "ortix-cli: " + farStationOnly +
             ": Valore fuori dai limiti nella riga 1, colonne \"X / N\" e \"Y / E\" (''): il "
             "punto dista 20000000 dalla stazione approssimata, oltre i 10000000 di un rilievo "
             "piano!!\n"},
        {"no north before a bad row",
         {"analyse", noNorth},
         1,
         "ortix-cli: " + noNorth + ": Inserisci i dati per il calcolo!!\n"},
        {"a side with a comma",
         {"analyse", badRow},
         1,
         "ortix-cli: " + badRow +
             ": Errore di conversione Stringa!! (riga 2, colonna \"Lato\": '12,5')\n"},
        {"missing file",
         {"analyse", "--json", missing},
         1,
         "ortix-cli: " + missing + ": Cannot open file " + missing + "\n"},
        {"sigma not a number",
         {"analyse", kBlunderFile, "--sigma-dir", "dieci"},
         2,
         "ortix-cli: --sigma-dir: 'dieci' non \xC3\xA8 un numero\n"
         "Prova 'ortix-cli --help' per l'uso.\n"},
        {"sigma 0",
         {"analyse", kBlunderFile, "--sigma-side", "0+2"},
         2,
         "ortix-cli: analyse: Gli scarti quadratici medi a priori devono essere positivi!!\n"
         "Prova 'ortix-cli --help' per l'uso.\n"},
        {"confidence 100 %",
         {"analyse", kBlunderFile, "--confidence", "100"},
         2,
         "ortix-cli: analyse: Il livello di confidenza deve essere compreso tra 0 e 100 %!!\n"
         "Prova 'ortix-cli --help' per l'uso.\n"},
        {"two files",
         {"analyse", kBlunderFile, kBlunderFile},
         2,
         "ortix-cli: analyse: un solo file di punti noti alla volta\n"
         "Prova 'ortix-cli --help' per l'uso.\n"},
        {"-o is not an option of analyse",
         {"analyse", kBlunderFile, "-o", "x.txt"},
         2,
         "ortix-cli: opzione sconosciuta: -o\nProva 'ortix-cli --help' per l'uso.\n"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const auto run = RunCli(dir, row.args);
        EXPECT_EQ(run.exitCode, row.exitCode);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, row.err);
    }
}

// The drawing elements of an SVG by their stroke colour: every <polyline>, <path>, <polygon>
// and <ellipse> counted under the stroke of the group that holds it.
std::map<std::string, int> ShapesByStroke(const std::string& svg) {
    std::map<std::string, int> count;
    const std::regex group("<g ([^>]*)>([^<]*(?:<(?!/g>)[^<]*)*)</g>");
    const std::regex stroke("stroke=\"(#[0-9a-f]{6}|none)\"");
    // Requiring a space or '>' after the name keeps longer tag names that start with these words
    // from being counted.
    const std::regex shape("<(polyline|path|polygon|ellipse)[ >]");
    for (auto g = std::sregex_iterator(svg.begin(), svg.end(), group); g != std::sregex_iterator();
         ++g) {
        const std::string attributes = (*g)[1];
        const std::string body = (*g)[2];
        std::smatch s;
        const std::string colour =
            std::regex_search(attributes, s, stroke) ? s[1].str() : std::string("?");
        count[colour] += static_cast<int>(std::distance(
            std::sregex_iterator(body.begin(), body.end(), shape), std::sregex_iterator()));
    }
    return count;
}

// Plots the blunder file to SVG. It checks the shape counts per colour, the single error ellipse
// and two labels, and that the program prints nothing.
TEST(OrtixCliPlot, SvgHoldsOneElementPerRayAndTheEllipse) {
    testsupport::TempDir dir;
    const std::string svg = dir.File("grafico.svg");
    const auto run = RunCli(dir, {"plot", kBlunderFile, "-o", svg});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out + run.err, "");
    const std::string text = testsupport::ReadBytes(svg);
    const auto shapes = ShapesByStroke(text);
    auto at = [&](const char* colour) {
        const auto it = shapes.find(colour);
        return it == shapes.end() ? 0 : it->second;
    };
    // Each kind's rays, not the outlier, and one sample in the legend.
    EXPECT_EQ(at("#1450c8"), 7 + 1);  // directions
    EXPECT_EQ(at("#008c46"), 4 + 1);  // bearings
    EXPECT_EQ(at("#be6e00"), 8 + 1);  // sides
    EXPECT_EQ(at("#dc0000"), 1 + 1);  // the blunder, and its legend sample
    const std::regex ellipse("<ellipse ");
    // The whole file must hold exactly one ellipse element, legend included.
    EXPECT_EQ(std::distance(std::sregex_iterator(text.begin(), text.end(), ellipse),
                            std::sregex_iterator()),
              1);
    EXPECT_NE(text.find(">Stazione STAZ 12</text>"), std::string::npos);
    EXPECT_NE(text.find("ingrandita \xC3\x97"), std::string::npos);
}

// Reads four bytes as an unsigned integer, the most significant byte first, as PNG stores them.
// For example, 00 00 07 D0 gives 2000.
std::uint32_t BigEndian(const std::string& bytes, std::size_t at) {
    std::uint32_t v = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
    }
    return v;
}

TEST(OrtixCliPlot, PngAndPdf) {
    testsupport::TempDir dir;
    const std::string png = dir.File("grafico.PNG");
    ASSERT_EQ(RunCli(dir, {"plot", kBlunderFile, "-o", png}).exitCode, 0);
    const std::string image = testsupport::ReadBytes(png);
    ASSERT_GT(image.size(), 24u);
    // The eight-byte PNG signature is followed by the IHDR chunk, whose type sits at offset 12,
    // with the width at 16 and the height at 20.
    EXPECT_EQ(image.substr(0, 8), "\x89PNG\r\n\x1A\n");
    EXPECT_EQ(image.substr(12, 4), "IHDR");
    EXPECT_EQ(BigEndian(image, 16), 2000u);  // two pixels per canvas unit
    EXPECT_EQ(BigEndian(image, 20), 1440u);
    const std::string pdf = dir.File("grafico.pdf");
    ASSERT_EQ(RunCli(dir, {"plot", kBlunderFile, "-o", pdf}).exitCode, 0);
    // A PDF file must start with its header "%PDF-".
    EXPECT_EQ(testsupport::ReadBytes(pdf).substr(0, 5), "%PDF-");
}

// After every failing row, neither output name may exist: a failure must write no file at all.
TEST(OrtixCliPlot, FailuresWriteNothing) {
    testsupport::TempDir dir;
    const std::string none = dir.File("zero.not");
    testsupport::WriteBytes(none, kNoRedundancy);
    const std::string out = dir.File("grafico.svg");
    const struct {
        const char* name;
        std::vector<std::string> args;
        int exitCode;
        std::string err;
    } rows[] = {
        {"analysis fails",
         {"plot", none, "-o", out},
         1,
         "ortix-cli: " + none +
             ": Nessuna osservazione sovrabbondante: impossibile stimare gli errori medi!!\n"},
        {"unknown extension",
         {"plot", kBlunderFile, "-o", dir.File("grafico.jpg")},
         2,
         "ortix-cli: plot: il grafico si scrive in un file .svg, .png o .pdf\n"
         "Prova 'ortix-cli --help' per l'uso.\n"},
        {"no output",
         {"plot", kBlunderFile},
         2,
         "ortix-cli: plot: manca -o FILE\nProva 'ortix-cli --help' per l'uso.\n"},
        {"--json is not an option of plot",
         {"plot", kBlunderFile, "--json", "-o", out},
         2,
         "ortix-cli: opzione sconosciuta: --json\nProva 'ortix-cli --help' per l'uso.\n"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const auto run = RunCli(dir, row.args);
        EXPECT_EQ(run.exitCode, row.exitCode);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, row.err);
        EXPECT_FALSE(testsupport::FileExists(out));
        EXPECT_FALSE(testsupport::FileExists(dir.File("grafico.jpg")));
    }
    // A plot never replaces the known-points file.
    const std::string input = dir.File("stazione.pdf");
    testsupport::WriteBytes(input, platform::ReadFileBytes(kBlunderFile));
    const auto run = RunCli(dir, {"plot", input, "-o", input});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(testsupport::ReadBytes(input), platform::ReadFileBytes(kBlunderFile));
}

}  // namespace
