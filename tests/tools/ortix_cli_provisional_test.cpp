// ortix-cli ground-opening and snellius run as programs on the example station, and the batch
// chains from a field book to an adjustment report with no typing.

#include "platform/numbers.h"
#include "platform/textfile.h"
#include "tests/support/temp_dir.h"
#include "tests/tools/cli_run.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using testsupport::CliRun;
using testsupport::RunCli;

const std::string kExamples = ORTIX_EXAMPLES_DIR;
const std::string kStation = kExamples + "/stazione-100.not";

// Three ground openings of the example station, in this order.
const std::vector<std::string> kThreePairs = {
    "--orient", "CAMPANILE",  "--origin", "TRIG 12",   "--orient", "CIPPO 7",
    "--origin", "PILASTRO 3", "--orient", "CAMPANILE", "--origin", "SPIGOLO FABBR.",
};

std::string Golden(const std::string& name) {
    return platform::ReadFileBytes(testsupport::TestDataFile("provisional/" + name));
}

// What the window saves with "Salva  Risultato" after each of the three computations, then with
// "Salva  Medie": golden files written by hand from the layouts, with the values of a second
// method (the station found on the circle of the angle read at S).
std::string ThreeReportsAndTheMeans() {
    return Golden("apertura_stazione_100_1.txt") + Golden("apertura_stazione_100_2.txt") +
           Golden("apertura_stazione_100_3.txt") + Golden("medie_stazione_100.txt");
}

std::vector<std::string> Args(std::vector<std::string> head, const std::vector<std::string>& tail) {
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

// A copy of the example station in the folder, to be updated.
std::string CopyOfTheStation(const testsupport::TempDir& dir, const std::string& bytes) {
    const std::string path = dir.File("stazione.not");
    testsupport::WriteBytes(path, bytes);
    return path;
}

// The bytes after line 1 (its CR LF included).
std::string AfterLineOne(const std::string& bytes) {
    return bytes.substr(bytes.find("\r\n"));
}

// The number after `label` in a report, up to the next TAB or line end.
double NumberAfter(const std::string& report, const std::string& label) {
    const size_t at = report.find(label);
    if (at == std::string::npos) {
        ADD_FAILURE() << "no " << label;
        return 0;
    }
    const size_t begin = at + label.size();
    return platform::StrToFloat(report.substr(begin, report.find_first_of("\t\r", begin) - begin));
}

TEST(OrtixCliGroundOpening, ThreePairsWriteTheWindowsReportsByteForByte) {
    testsupport::TempDir dir;
    const CliRun toStdout = RunCli(dir, Args({"ground-opening", kStation}, kThreePairs));
    EXPECT_EQ(toStdout.exitCode, 0);
    EXPECT_EQ(toStdout.out, ThreeReportsAndTheMeans());
    EXPECT_EQ(toStdout.err, "");

    const std::string report = dir.File("aperture.txt");
    const CliRun toFile =
        RunCli(dir, Args({"ground-opening", "-o", report, kStation}, kThreePairs));
    EXPECT_EQ(toFile.exitCode, 0);
    EXPECT_EQ(toFile.out + toFile.err, "");
    EXPECT_EQ(testsupport::ReadBytes(report), ThreeReportsAndTheMeans());
}

TEST(OrtixCliUpdate, WritesTheResultIntoTheStationLineAndNothingElse) {
    const std::string original = platform::ReadFileBytes(kStation);
    const struct {
        const char* name;
        std::vector<std::string> args;  // after the file
        std::string lineOne;
    } cases[] = {
        // The means of the golden report, as "Trasferisci" copies them.
        {"ground-opening", Args({"--update"}, kThreePairs), "100,5123.4486,2345.6771"},
        // The station of the independent intersection of the two angles.
        {"snellius", {"TRIG 12", "CAMPANILE", "PILASTRO 3", "--update"}, "100,5123.4632,2345.6740"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::TempDir dir;
        const std::string file = CopyOfTheStation(dir, original);
        const CliRun run = RunCli(dir, Args({c.name, file}, c.args));
        EXPECT_EQ(run.exitCode, 0) << run.err;
        const std::string updated = testsupport::ReadBytes(file);
        EXPECT_EQ(updated.substr(0, updated.find("\r\n")), c.lineOne);
        EXPECT_EQ(AfterLineOne(updated), AfterLineOne(original));
    }
}

TEST(OrtixCliSnellius, PrintsTheNineTextsOfThePage) {
    testsupport::TempDir dir;
    const CliRun run = RunCli(dir, {"snellius", kStation, "TRIG 12", "CAMPANILE", "PILASTRO 3"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.err, "");
    // ALFA = 222.1362 - 310.4738 + 400, BETA = 397.0531 - 310.4738; p where the two angles are
    // seen (Newton's method on the directed angles); three points and two angles have no
    // redundancy, so every check repeats p.
    EXPECT_EQ(run.out,
              "alfa: 311.6624\n"
              "beta: 86.5793\n"
              "nord: 5123.4632\n"
              "est: 2345.6740\n"
              "nord_ab: 5123.4632\n"
              "nord_bc: 5123.4632\n"
              "est_a: 2345.6740\n"
              "est_b: 2345.6740\n"
              "est_c: 2345.6740\n");
}

TEST(OrtixCliProvisional, AFailingComputationWritesNothing) {
    const std::string original = platform::ReadFileBytes(kStation);
    testsupport::TempDir dir;
    const std::string file = dir.File("stazione.not");
    const std::string report = dir.File("rapporto.txt");
    const struct {
        const char* name;
        std::vector<std::string> args;
        std::string err;  // after "ortix-cli: FILE"
    } cases[] = {
        {"no side for P",
         Args({"ground-opening", file, "--update", "-o", report},
              {"--orient", "CAMPANILE", "--origin", "TRIG 12", "--orient", "TRIG 12", "--origin",
               "CIPPO 7"}),
         ": (O) TRIG 12, (P) CIPPO 7: Occorre almeno un lato misurato!!\n"},
        {"unknown orientation point, in UTF-8",
         {"ground-opening", file, "--update", "-o", report, "--orient", "CITTÀ", "--origin",
          "TRIG 12"},
         ": (O) CITTÀ, (P) TRIG 12: Il punto CITTÀ non è tra i punti noti!!\n"},
        {"the report would replace the known points",
         {"ground-opening", file, "-o", file, "--orient", "CAMPANILE", "--origin", "TRIG 12"},
         ": il rapporto " + file + " sostituirebbe il file di punti noti\n"},
        {"unknown resection point",
         {"snellius", file, "--update", "TRIG 12", "CAMPANILE", "Pilastro 3"},
         ": Il punto Pilastro 3 non è tra i punti noti!!\n"},
        {"a point twice in the resection",
         {"snellius", file, "--update", "TRIG 12", "CAMPANILE", "TRIG 12"},
         ": Due dei punti a, b e c hanno le stesse coordinate: scegli tre punti distinti!!\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::WriteBytes(file, original);
        const CliRun run = RunCli(dir, c.args);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.err, "ortix-cli: " + file + c.err);
        EXPECT_EQ(run.out, "");
        EXPECT_FALSE(testsupport::FileExists(report));
        EXPECT_EQ(testsupport::ReadBytes(file), original);
    }
}

TEST(OrtixCliGroundOpening, ASecondPossibleStationIsComputedWithANote) {
    testsupport::TempDir dir;
    // P (0, 0), O (1000, 0) read 30 gon apart from a station 1500 from P: the station is found,
    // and so would be a second one.
    const std::string file = CopyOfTheStation(dir,
                                              "S,,\r\n"
                                              "PILASTRO 3,0,0,30,0.00,1500\r\n"
                                              "CROCE DI CITT\xC0,1000,0,0,0.00,0.00\r\n");
    const CliRun run = RunCli(dir, {"ground-opening", file, "--orient", "CROCE DI CITTÀ",
                                    "--origin", "PILASTRO 3", "--update"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.err, "ortix-cli: " + file +
                           ": (O) CROCE DI CITTÀ, (P) PILASTRO 3: Attenzione: il lato P - S supera "
                           "la distanza P - O; due posizioni della stazione concordano con i dati "
                           "(soluzioni 1 e 2)\n");
    EXPECT_NE(run.out.find("Punto Orientamento : CROCE DI CITT\xC0\r\n"), std::string::npos);
    EXPECT_EQ(testsupport::ReadBytes(file).substr(0, 2), "S,");
    EXPECT_NE(testsupport::ReadBytes(file), "S,,");
}

// Both stations of a side longer than P-O are reported; --solution chooses the one that goes
// into the means (once for every pair with two stations, or once for each pair in order), and
// --update writes it.
TEST(OrtixCliGroundOpening, BothStationsAreReportedAndTheOneChosenGoesIntoTheMeans) {
    testsupport::TempDir dir;
    const std::string table =
        "S,,\r\n"
        "PILASTRO 3,0,0,30,0.00,1500\r\n"
        "CROCE DI CITT\xC0,1000,0,0,0.00,0.00\r\n"
        "TRIG 12,0,100,100,0.00,100\r\n";
    const std::vector<std::string> twoStations = {"--orient", "CROCE DI CITTÀ", "--origin",
                                                  "PILASTRO 3"};
    const std::vector<std::string> oneStation = {"--orient", "CROCE DI CITTÀ", "--origin",
                                                 "TRIG 12"};
    double stationNorth[2] = {0, 0};
    for (int k = 1; k <= 2; ++k) {
        SCOPED_TRACE(k);
        const std::string file = CopyOfTheStation(dir, table);
        std::vector<std::string> args = Args({"ground-opening", file}, twoStations);
        if (k == 2) {
            args = Args(args, {"--solution", "2"});
        }
        const CliRun run = RunCli(dir, Args(args, {"--update"}));
        EXPECT_EQ(run.exitCode, 0) << run.err;
        const double first = NumberAfter(run.out, "Soluzione 1 : X = ");
        const double second = NumberAfter(run.out, "Soluzione 2 : X = ");
        EXPECT_GT(std::abs(first - second), 100);
        EXPECT_NE(run.out.find("Stazione calcolata: soluzione " + std::to_string(k) + "\r\n"),
                  std::string::npos)
            << run.out;
        stationNorth[k - 1] = NumberAfter(run.out, "X STAZIONE = ");
        EXPECT_EQ(stationNorth[k - 1], k == 1 ? first : second);
        EXPECT_EQ(NumberAfter(run.out, "X/N Media = "), stationNorth[k - 1]);
        const std::string updated = testsupport::ReadBytes(file);
        EXPECT_EQ(updated.substr(0, updated.find("\r\n")),
                  "S," + platform::FormatFloat("0.0000", stationNorth[k - 1]) + "," +
                      platform::FormatFloat("0.0000", NumberAfter(run.out, "Y/E Media = ")));
    }

    // Once for every pair: a pair with one station keeps it. Once for each pair: a second
    // station of a pair that has one is refused, and nothing is written.
    const std::string file = CopyOfTheStation(dir, table);
    const CliRun all = RunCli(
        dir,
        Args(Args(Args({"ground-opening", file}, twoStations), oneStation), {"--solution", "2"}));
    EXPECT_EQ(all.exitCode, 0) << all.err;
    EXPECT_NE(all.out.find("Stazione calcolata: soluzione 2\r\n"), std::string::npos);
    const CliRun each =
        RunCli(dir, Args(Args(Args({"ground-opening", file}, twoStations), oneStation),
                         {"--solution", "1", "--solution", "2", "-o", dir.File("r.txt")}));
    EXPECT_EQ(each.exitCode, 1);
    EXPECT_EQ(each.err, "ortix-cli: " + file +
                            ": (O) CROCE DI CITTÀ, (P) TRIG 12: Una sola stazione concorda con i "
                            "dati: non c'\xC3\xA8 una seconda soluzione!!\n");
    EXPECT_FALSE(testsupport::FileExists(dir.File("r.txt")));
    EXPECT_EQ(testsupport::ReadBytes(file), table);
}

TEST(OrtixCliProvisional, UsageErrorsExitTwoAndTouchNothing) {
    testsupport::TempDir dir;
    const std::string original = platform::ReadFileBytes(kStation);
    const std::string file = CopyOfTheStation(dir, original);
    const struct {
        const char* name;
        std::vector<std::string> args;
    } cases[] = {
        {"ground-opening without a pair", {"ground-opening", file, "--update"}},
        {"an orientation without its origin",
         {"ground-opening", file, "--orient", "CAMPANILE", "--origin", "TRIG 12", "--orient",
          "CIPPO 7", "--update"}},
        {"--origin without a name", {"ground-opening", file, "--orient", "CAMPANILE", "--origin"}},
        {"an empty report name",
         {"ground-opening", file, "--orient", "CAMPANILE", "--origin", "TRIG 12", "-o", ""}},
        {"ground-opening without a file", {"ground-opening", "--orient", "A", "--origin", "B"}},
        {"two files",
         {"ground-opening", file, file, "--orient", "CAMPANILE", "--origin", "TRIG 12"}},
        {"a solution that is not 1 or 2",
         {"ground-opening", file, "--orient", "CAMPANILE", "--origin", "TRIG 12", "--solution",
          "3"}},
        {"solutions neither one nor one a pair",
         {"ground-opening", file, "--orient", "CAMPANILE", "--origin", "TRIG 12", "--solution", "1",
          "--solution", "2", "--update"}},
        {"snellius with two points", {"snellius", file, "TRIG 12", "CAMPANILE", "--update"}},
        {"snellius with an option it has not", {"snellius", file, "A", "B", "C", "-o", "x.txt"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CliRun run = RunCli(dir, c.args);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.err.find("ortix-cli --help"), std::string::npos) << run.err;
        EXPECT_EQ(testsupport::ReadBytes(file), original);
    }
}

TEST(OrtixCliProvisional, HelpInItalian) {
    testsupport::TempDir dir;
    const struct {
        std::vector<std::string> args;
        const char* usage;
    } cases[] = {
        {{"--help"}, "ground-opening FILE.not --orient O --origin P"},
        {{"--help"}, "snellius FILE.not A B C [--update]"},
        {{"ground-opening", "--help"}, "Apertura a terra"},
        {{"snellius", "-h"}, "nord_ab, nord_bc"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.usage);
        const CliRun run = RunCli(dir, c.args);
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_NE(run.out.find("Uso:"), std::string::npos);
        EXPECT_NE(run.out.find(c.usage), std::string::npos) << run.out;
    }
}

// prepare, then a provisional command with --update, then adjust: from the field book and the
// coordinate list to the report, nothing typed.
TEST(OrtixCliChains, FromTheFieldBookToTheReport) {
    const struct {
        const char* name;
        std::vector<std::string> args;  // after the file
    } provisional[] = {
        {"snellius", {"TRIG 12", "CAMPANILE", "PILASTRO 3", "--update"}},
        {"ground-opening", Args({"--update"}, kThreePairs)},
    };
    std::vector<double> adjusted;
    for (const auto& p : provisional) {
        SCOPED_TRACE(p.name);
        testsupport::TempDir dir;
        const std::string file = dir.File("100.not");
        const CliRun prepare =
            RunCli(dir, {"prepare", "--fieldbook", kExamples + "/rilievo-100.sdr", "--coordinates",
                         kExamples + "/capisaldi.asp", "--station", "100", "-o", file});
        ASSERT_EQ(prepare.exitCode, 0) << prepare.err;
        const std::string prepared = testsupport::ReadBytes(file);
        ASSERT_EQ(prepared.substr(0, 7), "100,,\r\n");

        const CliRun provisionalRun = RunCli(dir, Args({p.name, file}, p.args));
        ASSERT_EQ(provisionalRun.exitCode, 0) << provisionalRun.err;
        const std::string updated = testsupport::ReadBytes(file);
        EXPECT_EQ(AfterLineOne(updated), AfterLineOne(prepared));
        const std::string lineOne = updated.substr(0, updated.find("\r\n"));

        const CliRun adjust = RunCli(dir, {"adjust", file});
        ASSERT_EQ(adjust.exitCode, 0) << adjust.err;
        // The report starts from the coordinates the provisional command wrote.
        const std::string north = lineOne.substr(4, lineOne.find(',', 4) - 4);
        const std::string east = lineOne.substr(lineOne.find(',', 4) + 1);
        EXPECT_NE(adjust.out.find("X/N provvisorie : " + north + "\r\n"), std::string::npos);
        EXPECT_NE(adjust.out.find("Y/E provvisorie : " + east + "\r\n"), std::string::npos);
        adjusted.push_back(NumberAfter(adjust.out, "X/N compensata : "));
        adjusted.push_back(NumberAfter(adjust.out, "Y/E compensata : "));
    }
    // Provisional points some centimetres apart linearise to the same adjusted point.
    constexpr double kSameAdjustedPoint = 1e-4;
    ASSERT_EQ(adjusted.size(), 4u);
    EXPECT_NEAR(adjusted[0], adjusted[2], kSameAdjustedPoint);
    EXPECT_NEAR(adjusted[1], adjusted[3], kSameAdjustedPoint);
    // And it is the station of the example, within its centimetre-level data.
    constexpr double kNearTheStation = 0.1;
    EXPECT_NEAR(adjusted[0], 5123.45, kNearTheStation);
    EXPECT_NEAR(adjusted[1], 2345.68, kNearTheStation);
}

}  // namespace
