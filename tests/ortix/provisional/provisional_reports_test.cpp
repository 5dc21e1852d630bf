/*
 * Checks the text reports of the ground opening page and of the list of means against golden files
 * in the provisional data folder, byte for byte. ExamplePage drives the page in the order it
 * needs: activation, then the orientation point and the origin point picked by name from a
 * known-points table, then the run whose display the report reads. Other tests check single lines
 * of the report for a page just activated and for a result with two stations, the writing of
 * report files, and the trimming of names.
 */
#include "ortix/provisional/provisional_reports.h"

#include "ortix/provisional/ground_opening.h"
#include "ortix/provisional/solution_list.h"
#include "platform/errors.h"
#include "platform/textfile.h"
#include "tests/ortix/provisional/provisional_fixtures.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ortix {
namespace {

// The whole file is read as bytes, so any difference in spacing or line ending fails the
// comparison.
std::string Golden(const char* name) {
    return platform::ReadFileBytes(testsupport::ProvisionalDataFile(name));
}

// The worked example chosen from a table of known points, as the page does it.
struct ExamplePage {
    platform::TextGrid points = testsupport::KnownPointTable({
        {"PILASTRO 3", "0.000", "0.000", "100.0000", "0.00", "100.0000"},
        {"CROCE DI CITT\xC0", "1000.000", "0.000", "0.0000", "0.00", "0.00"},
    });
    GroundOpeningInputs inputs;
    SolutionList solutions;
    GroundOpeningDisplay display;

    // Each name is stored in the inputs before its Select call, which looks the name up in the
    // table; activation comes first because it resets the inputs.
    ExamplePage() {
        ActivateGroundOpeningPage("100", inputs, solutions);
        inputs.orientationName = "CROCE DI CITT\xC0";
        SelectOrientationPoint(points, inputs);
        inputs.originName = "PILASTRO 3";
        SelectOriginPoint(points, inputs);
        display = RunGroundOpening(inputs, solutions);
    }
};

TEST(GroundOpeningReport, GoldenReportOfTheWorkedExample) {
    const ExamplePage page;
    EXPECT_EQ(GroundOpeningReport(page.inputs, page.display), Golden("apertura_esempio.txt"));

    // Names are written trimmed of blanks and control characters; nothing else changes.
    GroundOpeningInputs padded = page.inputs;
    padded.orientationName = " \tCROCE DI CITT\xC0  ";
    padded.originName = "PILASTRO 3\r";
    EXPECT_EQ(GroundOpeningReport(padded, page.display), Golden("apertura_esempio.txt"));
}

TEST(GroundOpeningReport, RightAfterActivationWritesBlankInputsAndTheEarlierResults) {
    ExamplePage page;
    // Activating again blanks the inputs but leaves page.display holding the earlier run's
    // results, so the report mixes the two; it takes each from its own argument.
    ActivateGroundOpeningPage("STAZ 2", page.inputs, page.solutions);
    const std::vector<std::string> lines = GroundOpeningReportLines(page.inputs, page.display);
    ASSERT_EQ(lines.size(), 24u);
    // A blank number takes ten spaces, the width that numbers are right-aligned to, as in "
    // 100.0000" after "Alfa" below.
    const std::string ten(10, ' ');
    EXPECT_EQ(lines[3], "Stazione : STAZ 2");
    EXPECT_EQ(lines[4], "Punto Orientamento : ");
    EXPECT_EQ(lines[7], "Lettura Orientamento : " + ten + "\tLETTURA A SINISTRA");
    EXPECT_EQ(lines[9], "Alfa                 :   100.0000\tANGOLO P-S-0");
    EXPECT_EQ(lines[10], "Lato misurato        : " + ten + "\tDISTANZA P-S");
    EXPECT_EQ(lines[12], "Y Orientamento " + ten + "\tX Orientamento " + ten + "\tQuadrante (0/+)");
    EXPECT_EQ(lines[22], "X STAZIONE =    10.0000");
}

// A ground opening with two stations reports both after the one computed; the lines of a
// single station stay the golden ones.
TEST(GroundOpeningReport, TwoStationsAreBothReported) {
    // P at (0, 0) and O at (1000, 0) are D = 1000 apart, and the side of 1500 is longer than D,
    // which is what gives two stations.
    GroundOpeningInputs in;
    in.stationName = "S";
    in.orientationName = "O";
    in.originName = "P";
    in.orientationNorth = "1000";
    in.orientationEast = "0";
    in.orientationReading = "0";
    in.originNorth = "0";
    in.originEast = "0";
    in.originReading = "30";
    in.side = "1500";
    for (int k = 1; k <= 2; ++k) {
        SCOPED_TRACE(k);
        // k picks which of the two stations is computed; the report grows from 24 to 29 lines with
        // a blank line, a heading, the two solutions and the number of the one chosen.
        const GroundOpeningDisplay d = ComputeGroundOpening(in, k).display;
        const std::vector<std::string> lines = GroundOpeningReportLines(in, d);
        ASSERT_EQ(lines.size(), 29u);
        EXPECT_EQ(lines[23],
                  "Y STAZIONE = " + std::string(10 - d.stationEast.size(), ' ') + d.stationEast);
        EXPECT_EQ(lines[24], "");
        EXPECT_EQ(lines[25], "Due stazioni concordano con i dati (lato P - S maggiore di D), in m:");
        for (int j = 0; j < 2; ++j) {
            const std::string& north = d.stationNorths[static_cast<size_t>(j)];
            const std::string& east = d.stationEasts[static_cast<size_t>(j)];
            EXPECT_EQ(lines[26 + static_cast<size_t>(j)],
                      "Soluzione " + std::to_string(j + 1) +
                          " : X = " + std::string(10 - north.size(), ' ') + north +
                          "\tY = " + std::string(10 - east.size(), ' ') + east);
        }
        EXPECT_EQ(lines[28], "Stazione calcolata: soluzione " + std::to_string(k));
    }
}

TEST(MeansReport, GoldenReportsOfThreeSolutionsAndOfAnEmptyList) {
    SolutionList list;
    EXPECT_EQ(MeansReport(list), Golden("medie_vuota.txt"));
    list.Append("TRIG 12", "PILASTRO 3", 5123.4, 2345.7);
    list.Append("CAMPANILE DI SANTA MARIA ASSUNTA", "PILASTRO 3", 5123.403, 2345.697);
    list.Append("CROCE DI CITT\xC0", "SPIGOLO FABBR.", 5123.402, 2345.706);
    EXPECT_EQ(MeansReport(list), Golden("medie_tre.txt"));
}

// The file already holding "old" must end up exactly the golden report, and a write into a folder
// that does not exist must throw FileError.
TEST(ProvisionalReports, WrittenAtomicallyOrNotAtAll) {
    const testsupport::TempDir dir;
    const ExamplePage page;
    const std::string single = dir.File("apertura.txt");
    const std::string means = dir.File("medie.txt");
    testsupport::WriteBytes(single, "old");
    WriteGroundOpeningReport(single, page.inputs, page.display);
    WriteMeansReport(means, page.solutions);
    EXPECT_EQ(testsupport::ReadBytes(single), Golden("apertura_esempio.txt"));
    // The page's list after one run is written, and the file must match the in-memory report.
    EXPECT_EQ(testsupport::ReadBytes(means), MeansReport(page.solutions));
    EXPECT_THROW(WriteMeansReport(dir.File("no/such/folder/medie.txt"), page.solutions),
                 platform::FileError);
}

// Only blanks, tabs, CR and LF at the ends are removed; an inner blank stays, and the bytes \xA0
// and \xE8 are kept as ordinary characters.
TEST(ProvisionalReports, TrimBlanks) {
    const struct {
        const char* text;
        const char* trimmed;
    } cases[] = {
        {"  P1\t", "P1"}, {"P 1", "P 1"}, {"", ""}, {" \r\n ", ""}, {"\xA0P\xE8 ", "\xA0P\xE8"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(TrimBlanks(c.text), c.trimmed);
    }
}

}  // namespace
}  // namespace ortix
