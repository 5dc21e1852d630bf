// ortix-cli run as a program: exit codes, standard output and error, the files it writes.

#include "platform/numbers.h"
#include "platform/textfile.h"
#include "tests/support/temp_dir.h"
#include "tests/tools/cli_run.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using testsupport::CliRun;
using testsupport::RunCli;

std::string DataFile(const std::string& name) {
    return testsupport::TestDataFile(name);
}

const std::string kGoodFile = DataFile("not/stazione_mista.not");
const std::string kGoodReport = DataFile("adjustment_report/stazione_mista.txt");
const std::string kExampleStation = testsupport::TestDataFile("../../examples/stazione-100.not");
// The line of a report that starts with `head`, without its line end; empty when there is none.
std::string ReportLine(const std::string& report, const std::string& head) {
    const size_t at = report.find(head);
    return at == std::string::npos ? std::string() : report.substr(at, report.find('\r', at) - at);
}

// The number after `label` in a report, up to the next TAB or line end.
double ReportNumber(const std::string& report, const std::string& label) {
    const std::string line = ReportLine(report, label);
    return line.empty() ? 0
                        : platform::StrToFloat(line.substr(
                              label.size(), line.find('\t', label.size()) - label.size()));
}

// Two known points only: the adjustment refuses to start.
const std::string kTooFew = "S,0,0\r\nA,100,0,10,0,0\r\nB,0,100,110,0,0\r\n";
const std::string kTooFewMessage =
    "Inserisci i dati per il calcolo!! Servono almeno tre punti noti: la tabella ne ha due.\n";

TEST(OrtixCliAdjust, OneFileToStandardOutput) {
    testsupport::TempDir dir;
    const CliRun run = RunCli(dir, {"adjust", kGoodFile});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, platform::ReadFileBytes(kGoodReport));
    EXPECT_EQ(run.err, "");
}

TEST(OrtixCliAdjust, OneFileToAReport) {
    testsupport::TempDir dir;
    const std::string report = dir.File("rapporto.txt");
    const CliRun run = RunCli(dir, {"adjust", "-o", report, kGoodFile});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(testsupport::ReadBytes(report), platform::ReadFileBytes(kGoodReport));
    EXPECT_EQ(run.out + run.err, "");
}

TEST(OrtixCliAdjust, AFailingFileWritesNoReport) {
    testsupport::TempDir dir;
    const std::string tooFew = dir.File("pochi.not");
    testsupport::WriteBytes(tooFew, kTooFew);
    // Directions to points in line with the station: the message holds an 'è' of the code page.
    const std::string inLine = dir.File("allineati.not");
    testsupport::WriteBytes(inLine,
                            "S,0,0\r\nA,100,100,50,0,0\r\nB,200,200,50.001,0,0\r\n"
                            "C,-100,-100,250,0,0\r\nD,-300,-300,249.998,0,0\r\n");
    const std::string existing = dir.File("vecchio.txt");
    testsupport::WriteBytes(existing, "rapporto di prima\r\n");
    const struct {
        const char* name;
        std::vector<std::string> args;
        std::string err;
    } cases[] = {
        {"too few points",
         {"adjust", tooFew, "-o", dir.File("nuovo.txt")},
         "ortix-cli: " + tooFew + ": " + kTooFewMessage},
        {"an old report stays as it was",
         {"adjust", tooFew, "-o", existing},
         "ortix-cli: " + tooFew + ": " + kTooFewMessage},
        {"message in UTF-8",
         {"adjust", inLine, "-o", dir.File("nuovo.txt")},
         "ortix-cli: " + inLine +
             ": Geometria insufficiente: il sistema delle equazioni normali \xC3\xA8 "
             "singolare!!\n"},
        {"missing file",
         {"adjust", dir.File("manca.not")},
         "ortix-cli: " + dir.File("manca.not") + ": Cannot open file " + dir.File("manca.not") +
             "\n"},
        {"the report would replace the input",
         {"adjust", tooFew, "-o", tooFew},
         "ortix-cli: " + tooFew + ": il rapporto " + tooFew +
             " sostituirebbe il file di punti noti\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CliRun run = RunCli(dir, c.args);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.err, c.err);
        EXPECT_EQ(run.out, "");
        EXPECT_FALSE(testsupport::FileExists(dir.File("nuovo.txt")));
        EXPECT_EQ(testsupport::ReadBytes(existing), "rapporto di prima\r\n");
        EXPECT_EQ(testsupport::ReadBytes(tooFew), kTooFew);
    }
}

TEST(OrtixCliAdjust, ABatchGoesOnPastAFailingFile) {
    testsupport::TempDir dir;
    const std::string a = dir.File("A.not");
    const std::string b = dir.File("B.not");
    const std::string c = dir.File("sub.C.not");
    testsupport::WriteBytes(a, platform::ReadFileBytes(kGoodFile));
    testsupport::WriteBytes(b, kTooFew);
    testsupport::WriteBytes(c, platform::ReadFileBytes(kGoodFile));
    const std::string out = dir.File("rapporti");
    const CliRun run = RunCli(dir, {"adjust", a, b, c, "-d", out});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, "ortix-cli: " + b + ": " + kTooFewMessage);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(testsupport::ReadBytes(out + "/A.txt"), platform::ReadFileBytes(kGoodReport));
    EXPECT_EQ(testsupport::ReadBytes(out + "/sub.C.txt"), platform::ReadFileBytes(kGoodReport));
    EXPECT_FALSE(testsupport::FileExists(out + "/B.txt"));

    const CliRun good = RunCli(dir, {"adjust", "-d", out, a, c});
    EXPECT_EQ(good.exitCode, 0);
}

// A batch spread over threads writes the same reports and the same messages, in the order of
// the files, as one thread does: good stations, a station far from its provisional point (a
// warning), too few points, a missing file, and a station whose iteration does not settle.
TEST(OrtixCliAdjust, ThreadsChangeNeitherTheReportsNorTheOrderOfTheMessages) {
    testsupport::TempDir dir;
    std::string far = platform::ReadFileBytes(kExampleStation);
    far.replace(0, far.find('\r'), "100,5129.40,2341.70");
    const std::string square =
        "S,50,50\r\nA,0,0,10,0,0\r\nB,100,0,10,0,0\r\nC,100,100,10,0,0\r\nD,0,100,10,0,0\r\n";
    std::vector<std::string> inputs;
    for (int i = 0; i < 40; ++i) {
        const std::string name = dir.File("s" + std::to_string(100 + i) + ".not");
        const std::string bytes = i % 7 == 3    ? kTooFew
                                  : i % 11 == 5 ? far
                                  : i % 13 == 8 ? square
                                                : platform::ReadFileBytes(kGoodFile);
        if (i % 17 != 9) {
            testsupport::WriteBytes(name, bytes);
        }
        inputs.push_back(name);
    }
    std::vector<CliRun> runs;
    for (const char* jobs : {"1", "4"}) {
        std::vector<std::string> args = {
            "adjust", "--iterate", "-j", jobs, "-d", dir.File(std::string("lotto") + jobs)};
        args.insert(args.end(), inputs.begin(), inputs.end());
        runs.push_back(RunCli(dir, args));
        EXPECT_EQ(runs.back().exitCode, 1);
        EXPECT_EQ(runs.back().out, "");
    }
    EXPECT_EQ(runs[0].err, runs[1].err);
    // Every input that failed is named once, in the order given.
    std::size_t at = 0;
    for (const std::string& input : inputs) {
        const std::size_t named = runs[1].err.find("ortix-cli: " + input + ": ");
        if (named != std::string::npos) {
            EXPECT_GE(named, at) << input;
            at = named;
        }
    }
    for (int i = 0; i < 40; ++i) {
        SCOPED_TRACE(i);
        const std::string report = "s" + std::to_string(100 + i) + ".txt";
        const std::string one = testsupport::ReadBytes(dir.File("lotto1/" + report));
        EXPECT_EQ(testsupport::ReadBytes(dir.File("lotto4/" + report)), one);
        const bool fails = i % 7 == 3 || i % 17 == 9 || (i % 11 != 5 && i % 13 == 8);
        EXPECT_EQ(one.empty(), fails);
    }
}

// Outputs are checked against the inputs by the file they name, not by their names: a report
// whose name is a link to an input is refused before anything is written.
TEST(OrtixCliAdjust, ABatchOutputThatIsAnInputByAnotherNameIsRefused) {
    testsupport::TempDir dir;
    std::filesystem::create_directories(dir.File("rilievi"));
    std::filesystem::create_directories(dir.File("lotto"));
    const std::string a = dir.File("rilievi/A.not");
    const std::string b = dir.File("rilievi/B.not");
    testsupport::WriteBytes(a, platform::ReadFileBytes(kGoodFile));
    testsupport::WriteBytes(b, kTooFew);
    std::filesystem::create_symlink(b, dir.File("lotto/A.txt"));
    const CliRun run = RunCli(dir, {"adjust", a, b, "-d", dir.File("lotto")});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.err, "ortix-cli: adjust: " + dir.File("lotto/A.txt") + " sostituirebbe il file " +
                           b + "\nProva 'ortix-cli --help' per l'uso.\n");
    EXPECT_EQ(testsupport::ReadBytes(b), kTooFew);
    EXPECT_FALSE(testsupport::FileExists(dir.File("lotto/B.txt")));
}

// The report printed to PDF through the printing component, with no display: alone, beside the
// text report, and one beside each report of a batch. The text of the PDF is checked with
// pdftotext (poppler-utils).
TEST(OrtixCliAdjust, PdfReports) {
    testsupport::TempDir dir;
    const std::string pdf = dir.File("rapporto.pdf");
    CliRun run = RunCli(dir, {"adjust", kGoodFile, "--pdf", pdf});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "");
    const std::string bytes = testsupport::ReadBytes(pdf);
    ASSERT_GT(bytes.size(), 1000u);
    EXPECT_EQ(bytes.substr(0, 5), "%PDF-");

    const std::string text = dir.File("rapporto.pdf.txt");
    ASSERT_EQ(std::system(("pdftotext -layout '" + pdf + "' '" + text + "'").c_str()), 0);
    const std::string printed = testsupport::ReadBytes(text);
    for (const char* line : {"COMPENSAZIONE PLANIMETRICA DI PUNTO ISOLATO",
                             "Matrice delle equazioni", "Dati Compensati", "Punto Compensato"}) {
        EXPECT_NE(printed.find(line), std::string::npos) << line;
    }

    const std::string report = dir.File("rapporto.txt");
    run = RunCli(dir, {"adjust", kGoodFile, "-o", report, "--pdf", dir.File("due.pdf")});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(testsupport::ReadBytes(report), platform::ReadFileBytes(kGoodReport));
    EXPECT_TRUE(testsupport::FileExists(dir.File("due.pdf")));

    const std::string folder = dir.File("lotto");
    run = RunCli(dir, {"adjust", kGoodFile, "-d", folder, "--pdf"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(testsupport::FileExists(folder + "/stazione_mista.txt"));
    EXPECT_EQ(testsupport::ReadBytes(folder + "/stazione_mista.pdf").substr(0, 5), "%PDF-");
}

// A provisional point 6 m off: one linearisation puts the point a centimetre wrong. The report
// is written all the same, with a warning on standard error; --iterate runs again from the
// adjusted point until the estimate is below its limits, and agrees with a run from near the
// result.
TEST(OrtixCliAdjust, AFarProvisionalPointIsWarnedOfAndIterated) {
    testsupport::TempDir dir;
    std::string far = platform::ReadFileBytes(kExampleStation);
    const std::string near = far;
    const std::string firstLine = far.substr(0, far.find('\r'));
    far.replace(0, firstLine.size(), "100,5129.40,2341.70");
    testsupport::WriteBytes(dir.File("far.not"), far);
    testsupport::WriteBytes(dir.File("near.not"), near);
    const auto line = [](const std::string& report, const std::string& head) {
        const size_t at = report.find(head);
        return at == std::string::npos ? std::string()
                                       : report.substr(at, report.find('\r', at) - at);
    };

    CliRun run = RunCli(dir, {"adjust", dir.File("far.not")});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_NE(run.err.find("errore di linearizzazione stimato"), std::string::npos) << run.err;
    EXPECT_NE(line(run.out, "X/N compensata"), "");

    const CliRun nearRun = RunCli(dir, {"adjust", dir.File("near.not")});
    EXPECT_EQ(nearRun.err, "");
    run = RunCli(dir, {"adjust", "--iterate", dir.File("far.not")});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.err, "");
    for (const char* head : {"X/N compensata", "Y/E compensata"}) {
        EXPECT_EQ(line(run.out, head), line(nearRun.out, head)) << head;
    }
}

// The example station from 1, 3 and 10 km off in eight directions: plain repetition of the run
// creeps towards a false point 1.5 km away from some of them; --iterate finds the station, the
// point the run from the file's own provisional coordinates gives.
TEST(OrtixCliAdjust, IterateFindsTheStationFromKilometresOff) {
    testsupport::TempDir dir;
    const std::string bytes = platform::ReadFileBytes(kExampleStation);
    const std::string points = bytes.substr(bytes.find("\r\n"));
    const CliRun near = RunCli(dir, {"adjust", "--iterate", kExampleStation});
    ASSERT_EQ(near.exitCode, 0) << near.err;
    const double north = ReportNumber(near.out, "X/N compensata : ");
    const double east = ReportNumber(near.out, "Y/E compensata : ");
    // The example station's position as the survey gives it, within its centimetre-level data.
    constexpr double kNearTheStation = 0.01;
    EXPECT_NEAR(north, 5123.4538, kNearTheStation);
    EXPECT_NEAR(east, 2345.6784, kNearTheStation);
    for (const double km : {1.0, 3.0, 10.0}) {
        for (int octant = 0; octant < 8; ++octant) {
            const double t = octant * 3.14159265358979323846 / 4;
            const std::string start =
                platform::FormatFloat("0.00", north + km * 1000 * std::cos(t)) + "," +
                platform::FormatFloat("0.00", east + km * 1000 * std::sin(t));
            SCOPED_TRACE(start);
            const std::string far = dir.File("far.not");
            testsupport::WriteBytes(far, "100," + start + points);
            const CliRun run = RunCli(dir, {"adjust", "--iterate", far});
            ASSERT_EQ(run.exitCode, 0) << run.err;
            EXPECT_EQ(run.err, "");
            for (const char* head : {"X/N compensata", "Y/E compensata"}) {
                EXPECT_EQ(ReportLine(run.out, head), ReportLine(near.out, head)) << head;
            }
        }
    }
}

// Readings that no point fits: the runs never settle, the file is a failure with its message, and
// no report is written, in a batch as alone.
TEST(OrtixCliAdjust, AnIterationThatDoesNotSettleWritesNoReport) {
    testsupport::TempDir dir;
    const std::string square = dir.File("quadrato.not");
    testsupport::WriteBytes(
        square,
        "S,50,50\r\nA,0,0,10,0,0\r\nB,100,0,10,0,0\r\nC,100,100,10,0,0\r\nD,0,100,10,0,0\r\n");
    const std::string good = dir.File("buona.not");
    testsupport::WriteBytes(good, platform::ReadFileBytes(kGoodFile));
    const std::string message = "ortix-cli: " + square +
                                ": La compensazione non converge: dopo 20 calcoli il punto si "
                                "sposta ancora di ";

    CliRun run = RunCli(dir, {"adjust", "--iterate", square, "-o", dir.File("quadrato.txt")});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err.rfind(message, 0), 0u) << run.err;
    EXPECT_NE(run.err.find("!! Controlla le coordinate approssimate.\n"), std::string::npos);
    EXPECT_EQ(run.out, "");
    EXPECT_FALSE(testsupport::FileExists(dir.File("quadrato.txt")));

    const std::string folder = dir.File("lotto");
    run = RunCli(dir, {"adjust", "--iterate", square, good, "-d", folder});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err.rfind(message, 0), 0u) << run.err;
    EXPECT_FALSE(testsupport::FileExists(folder + "/quadrato.txt"));
    EXPECT_TRUE(testsupport::FileExists(folder + "/buona.txt"));
}

// ortix-cli links no Qt and hands a command line that draws to ortix-cli-qt, beside it or on
// PATH. Without one, a drawing fails with a clear message and writes nothing; the text commands
// and the usage errors do not need it; a program on PATH that cannot draw either is not handed
// the command line again.
TEST(OrtixCli, TheProgramThatDrawsIsLookedForBesideAndOnPath) {
    testsupport::TempDir dir;
    std::filesystem::create_directories(dir.File("bin"));
    std::filesystem::create_directories(dir.File("impostore"));
    const std::string alone = dir.File("bin/ortix-cli");
    const std::string impostor = dir.File("impostore/ortix-cli-qt");
    for (const std::string& copy : {alone, impostor}) {
        std::filesystem::copy_file(ORTIX_CLI_PATH, copy);
        std::filesystem::permissions(copy, std::filesystem::perms::owner_all);
    }
    const std::string qtFolder = std::filesystem::path(ORTIX_CLI_QT_PATH).parent_path().string();
    const std::string missing =
        "ortix-cli: il PDF e il grafico richiedono ortix-cli-qt, che non "
        "si trova accanto a ortix-cli (";
    const struct {
        const char* name;
        std::vector<std::string> args;
        std::string path;  // the PATH of the run
        int exitCode;
        std::string err;  // its start
        const char* written;
    } rows[] = {
        {"a plot without the program",
         {"plot", kGoodFile, "-o", dir.File("g.svg")},
         "/nessuna",
         1,
         missing + dir.File("bin/") + ") n\xC3\xA9 nel PATH\n",
         nullptr},
        {"a PDF without the program",
         {"adjust", kGoodFile, "--pdf", dir.File("r.pdf")},
         "/nessuna",
         1,
         missing,
         nullptr},
        {"a program on PATH that cannot draw",
         {"plot", kGoodFile, "-o", dir.File("g.svg")},
         dir.File("impostore"),
         1,
         missing + dir.File("impostore/") + ")",
         nullptr},
        {"a usage error needs no program",
         {"plot", kGoodFile, "-o", dir.File("g.jpg")},
         "/nessuna",
         2,
         "ortix-cli: plot: il grafico si scrive in un file .svg, .png o .pdf\n",
         nullptr},
        {"a report needs no program",
         {"adjust", kGoodFile, "-o", dir.File("r.txt")},
         "/nessuna",
         0,
         "",
         "r.txt"},
        {"the program on PATH",
         {"plot", kGoodFile, "-o", dir.File("g.svg")},
         qtFolder,
         0,
         "",
         "g.svg"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const CliRun run = testsupport::RunProgram(dir, alone, row.args, {"PATH=" + row.path});
        EXPECT_EQ(run.exitCode, row.exitCode);
        EXPECT_EQ(run.err.substr(0, row.err.size()), row.err);
        EXPECT_EQ(run.out, "");
        for (const char* file : {"g.svg", "r.pdf", "r.txt"}) {
            EXPECT_EQ(testsupport::FileExists(dir.File(file)),
                      row.written != nullptr && std::string(row.written) == file)
                << file;
            std::filesystem::remove(dir.File(file));
        }
    }
}

TEST(OrtixCli, UsageErrorsExitTwo) {
    testsupport::TempDir dir;
    const struct {
        const char* name;
        std::vector<std::string> args;
    } cases[] = {
        {"no command", {}},
        {"unknown command", {"compensa", kGoodFile}},
        {"no file", {"adjust"}},
        {"-o and -d", {"adjust", kGoodFile, "-o", dir.File("r.txt"), "-d", dir.Path()}},
        {"two files without -d", {"adjust", kGoodFile, kGoodFile}},
        {"-o without a name", {"adjust", kGoodFile, "-o"}},
        {"-o twice", {"adjust", kGoodFile, "-o", dir.File("r.txt"), "-o", dir.File("s.txt")}},
        {"unknown option", {"adjust", "-x", kGoodFile}},
        {"two files, one report name",
         {"adjust", kGoodFile, DataFile("stazione_mista.not"), "-d", dir.Path()}},
        {"--pdf without its file", {"adjust", kGoodFile, "--pdf"}},
        {"--pdf with a name beside -d",
         {"adjust", kGoodFile, "-d", dir.Path(), "--pdf", dir.File("r.pdf")}},
        {"an empty report name", {"adjust", kGoodFile, "-o", ""}},
        // Taken for a second input before; now the message names --pdf.
        {"--pdf with a name without .pdf", {"adjust", kGoodFile, "--pdf", dir.File("r")}},
        {"-j without a number", {"adjust", kGoodFile, "-d", dir.Path(), "-j"}},
        {"-j 0", {"adjust", kGoodFile, "-d", dir.Path(), "-j", "0"}},
        {"-j that is no number", {"adjust", kGoodFile, "-d", dir.Path(), "-j", "tutti"}},
        {"-j twice", {"adjust", kGoodFile, "-d", dir.Path(), "-j", "2", "-j", "3"}},
        {"the report and the PDF in one file",
         {"adjust", kGoodFile, "-o", dir.File("r.pdf"), "--pdf", dir.File("r.pdf")}},
        // The report would be the input itself.
        {"a batch whose report would replace an input",
         {"adjust", dir.File("primo.txt"), "-d", dir.Path()}},
    };
    testsupport::WriteBytes(dir.File("primo.txt"), platform::ReadFileBytes(kGoodFile));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CliRun run = RunCli(dir, c.args);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.err.find("ortix-cli --help"), std::string::npos) << run.err;
        EXPECT_FALSE(testsupport::FileExists(dir.File("r.txt")));
        EXPECT_FALSE(testsupport::FileExists(dir.File("r.pdf")));
        EXPECT_FALSE(testsupport::FileExists(dir.File("stazione_mista.txt")));
        EXPECT_EQ(testsupport::ReadBytes(dir.File("primo.txt")),
                  platform::ReadFileBytes(kGoodFile));
    }
    // A PDF name without ".pdf" is blamed on --pdf, not taken for a second station.
    const CliRun pdf = RunCli(dir, {"adjust", kGoodFile, "--pdf", dir.File("r")});
    EXPECT_NE(pdf.err.find("--pdf richiede il nome del file PDF"), std::string::npos) << pdf.err;
}

TEST(OrtixCli, HelpInItalian) {
    testsupport::TempDir dir;
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--help"}, {"-h"}, {"adjust", "--help"}}) {
        const CliRun run = RunCli(dir, args);
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_NE(run.out.find("Uso:"), std::string::npos);
        EXPECT_NE(run.out.find("adjust FILE.not [-o RAPPORTO.txt]"), std::string::npos);
        EXPECT_EQ(run.err, "");
    }
    EXPECT_NE(RunCli(dir, {"--help"}).out.find("Codici di uscita"), std::string::npos);
}

}  // namespace

namespace {

std::string Field16(const std::string& s) {
    return std::string(16 - s.size(), ' ') + s;
}

// An SDR33 field book of station S: readings to A, B and C of a station at (0, 0) oriented
// with z = 0, and to a detail point D that has no coordinates.
std::string FieldBook() {
    auto reading = [](const std::string& target, const std::string& dist, const std::string& hz) {
        return "09F1" + Field16("S") + Field16(target) + Field16(dist) + Field16("100.0000") +
               Field16(hz) + "\r\n";
    };
    return "00NMSDR33 V04-04.34    11-Dic-26 09:12  221111\r\n" +
           reading("A", "100.0000", "0.0010") + reading("B", "100.0020", "100.0000") +
           reading("C", "100.0010", "199.9990") + reading("D", "12.0000", "300.0000");
}

const std::string kCoordinates = "C,0,-100,0,\r\nA,0,100,0,pilastro\r\nB,100,0,0,\r\n";

TEST(OrtixCliPrepare, FieldBookAndCoordinatesGiveAKnownPointsFileThatAdjusts) {
    testsupport::TempDir dir;
    testsupport::WriteBytes(dir.File("s.sdr"), FieldBook());
    testsupport::WriteBytes(dir.File("c.asp"), kCoordinates);
    const std::string out = dir.File("S.not");
    const CliRun run = RunCli(
        dir, {"prepare", "--fieldbook", dir.File("s.sdr"), "--coordinates", dir.File("c.asp"),
              "--station", "S", "--north", "0.3", "--east", "-0.2", "-o", out});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find("1 letture senza coordinate"), std::string::npos) << run.err;
    // In the order of the coordinates, east after north, exterior bearing "0.00".
    EXPECT_EQ(testsupport::ReadBytes(out),
              "S,0.3,-0.2\r\n"
              "C,-100,0,199.9990,0.00,100.001\r\n"
              "A,100,0,0.0010,0.00,100.000\r\n"
              "B,0,100,100.0000,0.00,100.002\r\n");
    const CliRun adjust = RunCli(dir, {"adjust", out});
    EXPECT_EQ(adjust.exitCode, 0) << adjust.err;
    EXPECT_NE(adjust.out.find("Nome Stazione : S\r\n"), std::string::npos);
}

TEST(OrtixCliPrepare, ProvisionalCoordinatesAreOptionalAndTheFileCanGoToStandardOutput) {
    testsupport::TempDir dir;
    testsupport::WriteBytes(dir.File("s.sdr"), FieldBook());
    testsupport::WriteBytes(dir.File("c.asp"), kCoordinates);
    const CliRun run = RunCli(dir, {"prepare", "--station", "S", "--fieldbook", dir.File("s.sdr"),
                                    "--coordinates", dir.File("c.asp")});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out.substr(0, 6), "S,,\r\nC");
}

// A sight read at exactly 0 gon (a backsight set to zero) would read as "not observed" in the
// known-points file: prepare warns, and with --shift-zero adds a constant to every direction.
// The adjusted point is the same as with the readings turned by hand; only the orientation takes
// the constant.
TEST(OrtixCliPrepare, AZeroReadingIsNamedAndShiftedOnRequest) {
    testsupport::TempDir dir;
    std::string book = FieldBook();
    const std::string zeroA = "0.0010";
    book.replace(book.find(zeroA), zeroA.size(), "0.0000");
    testsupport::WriteBytes(dir.File("s.sdr"), book);
    testsupport::WriteBytes(dir.File("c.asp"), kCoordinates);
    const std::vector<std::string> base = {
        "prepare",   "--fieldbook", dir.File("s.sdr"), "--coordinates", dir.File("c.asp"),
        "--station", "S",           "--north",         "0.3",           "--east",
        "-0.2"};

    std::vector<std::string> args = base;
    args.insert(args.end(), {"-o", dir.File("zero.not")});
    CliRun run = RunCli(dir, args);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_NE(run.err.find("la lettura azimutale di A vale 0"), std::string::npos) << run.err;
    EXPECT_NE(testsupport::ReadBytes(dir.File("zero.not")).find("A,100,0,0.0000,"),
              std::string::npos);

    args = base;
    args.insert(args.end(), {"--shift-zero", "-o", dir.File("shifted.not")});
    run = RunCli(dir, args);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_NE(run.err.find("costante 100 gon"), std::string::npos) << run.err;
    EXPECT_EQ(testsupport::ReadBytes(dir.File("shifted.not")),
              "S,0.3,-0.2\r\n"
              "C,-100,0,299.9990,0.00,100.001\r\n"
              "A,100,0,100.0000,0.00,100.000\r\n"
              "B,0,100,200.0000,0.00,100.002\r\n");

    // The same readings turned by 100 gon by hand adjust to the same point.
    testsupport::WriteBytes(dir.File("byhand.not"),
                            "S,0.3,-0.2\r\n"
                            "C,-100,0,299.999,0,100.001\r\n"
                            "A,100,0,100,0,100.000\r\n"
                            "B,0,100,200,0,100.002\r\n");
    const CliRun shifted = RunCli(dir, {"adjust", dir.File("shifted.not")});
    const CliRun byHand = RunCli(dir, {"adjust", dir.File("byhand.not")});
    ASSERT_EQ(shifted.exitCode, 0) << shifted.err;
    const auto line = [](const std::string& report, const std::string& head) {
        const size_t at = report.find(head);
        return at == std::string::npos ? std::string()
                                       : report.substr(at, report.find('\r', at) - at);
    };
    for (const char* head : {"X/N compensata", "Y/E compensata", "Disorientamento"}) {
        EXPECT_EQ(line(shifted.out, head), line(byHand.out, head)) << head;
        EXPECT_NE(line(shifted.out, head), "") << head;
    }
}

TEST(OrtixCliPrepare, FailuresWriteNothing) {
    testsupport::TempDir dir;
    testsupport::WriteBytes(dir.File("s.sdr"), FieldBook());
    testsupport::WriteBytes(dir.File("c.asp"), kCoordinates);
    const std::string out = dir.File("out.not");
    struct Case {
        const char* name;
        std::vector<std::string> args;
        int exitCode;
        std::string blamed;  // what the message names
    };
    const Case cases[] = {
        {"station not in the field book",
         {"--station", "T", "--fieldbook", dir.File("s.sdr"), "--coordinates", dir.File("c.asp")},
         1,
         dir.File("s.sdr")},
        {"missing field book",
         {"--station", "S", "--fieldbook", dir.File("no.sdr"), "--coordinates", dir.File("c.asp")},
         1,
         dir.File("no.sdr")},
        {"missing coordinate file",
         {"--station", "S", "--fieldbook", dir.File("s.sdr"), "--coordinates", dir.File("no.asp")},
         1,
         "ortix-cli: " + dir.File("no.asp") + ": Cannot open file " + dir.File("no.asp")},
        {"provisional north not a number",
         {"--station", "S", "--north", "12,5", "--fieldbook", dir.File("s.sdr"), "--coordinates",
          dir.File("c.asp")},
         2,
         "ortix-cli: --north: '12,5'"},
        {"output over an input",
         {"--station", "S", "--fieldbook", dir.File("s.sdr"), "--coordinates", dir.File("c.asp"),
          "-o", dir.File("c.asp")},
         1,
         dir.File("c.asp")},
        {"no station",
         {"--fieldbook", dir.File("s.sdr"), "--coordinates", dir.File("c.asp")},
         2,
         "--station"},
        {"an empty output name",
         {"--station", "S", "--fieldbook", dir.File("s.sdr"), "--coordinates", dir.File("c.asp"),
          "-o", ""},
         2,
         "-o"},
        {"unknown option", {"--station", "S", "--zenith"}, 2, "--zenith"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> args = {"prepare"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        if (c.exitCode == 1 && std::string(c.name) != "output over an input") {
            args.insert(args.end(), {"-o", out});
        }
        const CliRun run = RunCli(dir, args);
        EXPECT_EQ(run.exitCode, c.exitCode);
        EXPECT_NE(run.err.find(c.blamed), std::string::npos) << run.err;
        EXPECT_FALSE(testsupport::FileExists(out));
        EXPECT_EQ(testsupport::ReadBytes(dir.File("c.asp")), kCoordinates);
    }
}

}  // namespace
