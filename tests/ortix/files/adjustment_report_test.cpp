/*
 * Checks the text report of a station adjustment. BuildAdjustmentReport forms the whole report
 * from the page's known-point table and the result texts. WriteAdjustmentReport streams the same
 * bytes from row objects built over an Adjustment, on one thread or several. Input comes either
 * from a stored station file read with LoadKnownPoints or from a synthetic network made by
 * testnet. The tests compare reports with a stored file, with an independent solution, with each
 * other and with the fixed layout of an empty page. They also check that WriteAdjustmentReportFile
 * writes exactly the built bytes, or else writes nothing and leaves the table untouched.
 */
#include "ortix/files/adjustment_report.h"

#include "ortix/adjustment/adjustment.h"
#include "ortix/adjustment/adjustment_texts.h"
#include "ortix/files/known_points_file.h"
#include "ortix/model/errors.h"
#include "ortix/model/program_texts.h"
#include "ortix/model/tables.h"
#include "ortix/survey/myutil.h"
#include "platform/errors.h"
#include "platform/numbers.h"
#include "platform/textfile.h"
#include "tests/ortix/adjustment/adjustment_network.h"
#include "tests/ortix/files/grid_rows.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <span>
#include <string>
#include <vector>

namespace ortix {
namespace {

using Row = std::vector<std::string>;

// Shared by every test, so each report begins with the same title and version lines.
const std::string kTitle(kTitleText);
const std::string kVersion(kVersionText);

// Splits a report into its lines without their ends; the empty-page test shows the report ends
// each line with CRLF.
std::vector<std::string> Lines(const std::string& bytes) {
    return platform::SplitLines(bytes);
}

// A station of six known points with mixed observations and errors of a few milligon and
// millimetres, its report checked against the golden file and its numbers against a solution
// with the orientation as a third unknown.
TEST(AdjustmentReport, GoldenReportOfAMixedStation) {
    StationInput station;
    platform::TextGrid knownPoints = NewKnownPointTable();
    // Fills the station input and the known-point table from the stored station; points keeps the
    // parsed rows for the independent solution further down.
    LoadKnownPoints(testsupport::TestDataFile("not/stazione_mista.not"), station, knownPoints);
    const std::vector<KnownPoint> points = ReadKnownPointRows(knownPoints);
    AdjustmentTexts display = NewAdjustmentTexts();
    // The station name is left empty: only the provisional north and east start the adjustment,
    // which fills display with the result texts and the equation rows.
    RunAdjustment(knownPoints, {"", station.north, station.east}, display);
    // The copy is taken after the adjustment, so the checks at the end concern only what forming
    // the report does to the table.
    const platform::TextGrid before = knownPoints;
    const std::string report =
        BuildAdjustmentReport(kTitle, kVersion, station, knownPoints, display);
    EXPECT_EQ(report, platform::ReadFileBytes(
                          testsupport::TestDataFile("adjustment_report/stazione_mista.txt")));

    // The same report with its tables formed row by row from the adjustment (as the command line
    // streams it) instead of read from the page's tables.
    platform::TextGrid fresh = NewKnownPointTable();
    StationInput again;
    LoadKnownPoints(testsupport::TestDataFile("not/stazione_mista.not"), again, fresh);
    // The second route starts again from a freshly loaded table and adjusts it directly, so
    // nothing left by the first run can make the two reports agree.
    const Adjustment adjustment = AdjustTable(fresh, again);
    AdjustmentTexts fields;
    WriteResultTexts(adjustment, fields);
    const KnownPointRows rows(adjustment);
    const EquationRows equations(adjustment);
    const AdjustedObservationRows observations(adjustment);
    std::string streamed;
    size_t pieces = 0;
    // The callback appends every piece in order; the count shows that, with no thread count given,
    // this report arrives as one piece.
    WriteAdjustmentReport({kTitle, kVersion, again, rows, fields, equations, observations},
                          [&](std::string_view piece) {
                              streamed.append(piece);
                              ++pieces;
                          });
    EXPECT_EQ(streamed, report);
    EXPECT_EQ(pieces, 1u);

    const double n0 = platform::StrToFloat(station.north);
    const double e0 = platform::StrToFloat(station.east);
    // Reference values from a separate solution with the orientation as a third unknown; the
    // printed results must match them at the report's own precisions.
    const testnet::Solution s = testnet::SolveWithOrientationUnknown(points, n0, e0);
    const std::vector<std::string> lines = Lines(report);
    auto has = [&](const std::string& line) {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    };
    const platform::FloatFormat f4("0.0000");
    const platform::FloatFormat f5("0.00000");
    // Each expected line is built with the same number formats the report uses, so a match means
    // equal values to the last printed digit.
    EXPECT_TRUE(has("X/N compensata : " + f4(s.north) + "\t Errore medio : " + f5(s.mN)));
    EXPECT_TRUE(has("Y/E compensata : " + f4(s.east) + "\t Errore medio : " + f5(s.mE)));
    EXPECT_TRUE(has("Disorientamento compensato: " + f5(s.orientation)));
    EXPECT_TRUE(has("Errore Medio delle misure: " + platform::FormatFloat("0.000000", s.m0)));
    EXPECT_TRUE(has("Coefficiente di covarianza : " + platform::FormatFloat("0.00000000", s.men)));
    // The stored station gives 12 equations, one for each observation: 5 directions plus 3
    // bearings plus 4 sides.
    EXPECT_TRUE(
        has("Punti Noti : 6\t Dir. Interne : 5\t Anom. Esterne : 3\t Lati : 4\t"
            " Equazioni : 12"));

    // The side equation of the first point by hand: a = rho cos/d, b = rho sin/d of the bearing
    // from the point to P0, l = rho (d - s) / d.
    const KnownPoint& q = points[0];
    // Dividing the bearing by kRho gives the angle that std::cos and std::sin take; d is the plane
    // distance from the point to the provisional station.
    const double theta = testnet::BearingGon(q.north, q.east, n0, e0) / testnet::kRho;
    const double d = std::hypot(q.north - n0, q.east - e0);
    const std::string sideRow = PadRight(q.name, 25, " ") + " lati Mis. \t" +
                                PadLeft(f4(testnet::kRho * std::cos(theta) / d), 10, " ") + "\t" +
                                PadLeft(f4(testnet::kRho * std::sin(theta) / d), 10, " ") + "\t" +
                                PadLeft(f4(testnet::kRho * (d - q.side) / d), 10, " ") + "\t";
    // Only the start of a line is matched, so the cells after the third coefficient are left to
    // the comparison with the stored file.
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const std::string& line) {
        return line.rfind(sideRow, 0) == 0;
    })) << sideRow;

    // The report prints the numbers in "0.0000"; the table it was made from stays as it was.
    EXPECT_TRUE(has("TRIG 45 M. CAVALLO" + std::string(7, ' ') +
                    " 5402.1180\t 2210.6040\t  388.8577\t    0.0000\t  844.7090"));
    // Cell takes column then row: the stored north keeps its three decimals and the bearing stays
    // "0.00", though the report printed both with four.
    EXPECT_EQ(testsupport::DataRows(knownPoints), testsupport::DataRows(before));
    EXPECT_EQ(knownPoints.Cell(4, 1), "0.00");
    EXPECT_EQ(knownPoints.Cell(1, 1), "5402.118");
}

// The rows of a table as lines "row|cell|cell|...", from one visit.
std::vector<std::string> VisitedRows(const TableRows& rows, int first, int end) {
    // Each callback call becomes one line, so the size of the result counts the calls and the
    // leading row numbers show their order.
    std::vector<std::string> lines;
    rows.VisitRows(first, end, [&](int row, std::span<const std::string_view> cells) {
        std::string line = std::to_string(row);
        for (const std::string_view cell : cells) {
            line += "|" + std::string(cell);
        }
        lines.push_back(line);
    });
    return lines;
}

// Each table of the mixed station visited in two ranges, cut at every row (across the change of
// kind in the equations, after row 1 with its blank, at the ends), gives the rows of one visit.
TEST(AdjustmentReport, TablesVisitedInRangesGiveTheRowsOfOneVisit) {
    platform::TextGrid table = NewKnownPointTable();
    StationInput station;
    LoadKnownPoints(testsupport::TestDataFile("not/stazione_mista.not"), station, table);
    const Adjustment adjustment = AdjustTable(table, station);
    const KnownPointRows points(adjustment);
    const EquationRows equations(adjustment);
    const AdjustedObservationRows observations(adjustment);
    for (const TableRows* rows :
         std::initializer_list<const TableRows*>{&points, &equations, &observations}) {
        // A visit covers row 0 through the last data row, so end is one past it; the assertion
        // checks one callback for each of those rows.
        const int end = rows->DataRowCount() + 1;
        const std::vector<std::string> whole = VisitedRows(*rows, 0, end);
        ASSERT_EQ(whole.size(), static_cast<size_t>(end));
        // cut reaches both ends: at 0 the first range is empty, at end the second is, and an empty
        // range must add no line.
        for (int cut = 0; cut <= end; ++cut) {
            std::vector<std::string> parts = VisitedRows(*rows, 0, cut);
            const std::vector<std::string> rest = VisitedRows(*rows, cut, end);
            parts.insert(parts.end(), rest.begin(), rest.end());
            EXPECT_EQ(parts, whole) << "cut at " << cut;
        }
    }
    // The equations' row 1 is a direction with its blank last cell; a side row has its residual.
    const std::vector<std::string> equationRows = VisitedRows(equations, 1, 2);
    EXPECT_EQ(equationRows.at(0).substr(equationRows[0].size() - 2), "| ");
}

// A station of 20000 points whose tables span several blocks of rows, one name in seven of 300
// characters (a block larger than a piece): the report formed on 2 or 5 threads is the report of
// the page's tables, byte for byte, as on one thread.
TEST(AdjustmentReport, LargeTablesFormedOnSeveralThreadsGiveTheSameBytes) {
    const testnet::Truth truth{1000, 2000, 37.5};
    std::vector<std::string> names;
    std::vector<testnet::Sight> sights;
    constexpr int kPoints = 20000;
    names.reserve(kPoints);
    for (int i = 0; i < kPoints; ++i) {
        // Names with i % 7 == 3 are 300 copies of one letter, e.g. i = 3 gives 300 'D' and i = 10
        // gives 300 'K'; the others are P followed by i.
        names.push_back(i % 7 == 3 ? std::string(300, 'A' + static_cast<char>(i % 26))
                                   : "P" + std::to_string(i));
    }
    for (int i = 0; i < kPoints; ++i) {
        const double angle = 0.000314 * i;
        const double radius = 100 + (i % 13) * 37.0;
        // (i * 7919) % 11 runs from 0 to 10, so error lies between -0.0005 and 0.0005; for i = 1,
        // 7919 % 11 = 10 gives 0.0005.
        const double error = ((i * 7919) % 11 - 5) * 1e-4;
        // The three flags follow i modulo 3, 4 and 5, so their combinations repeat only every 60
        // points. The name pointer refers into names, which is complete before this loop and no
        // longer changes.
        sights.push_back({names[static_cast<size_t>(i)].c_str(),
                          truth.north + radius * std::cos(angle),
                          truth.east + radius * std::sin(angle), i % 3 != 1, i % 4 != 0, i % 5 != 2,
                          error, -error, error * 10});
    }
    const platform::TextGrid table = testnet::ToTable(testnet::Observe(truth, sights));
    const StationInput station{"S", "1000.3", "1999.8"};
    AdjustmentTexts display = NewAdjustmentTexts();
    // The expected bytes come from the page route: the adjustment fills display, then the report
    // is formed from the table and display.
    RunAdjustment(table, station, display);
    const std::string expected = BuildAdjustmentReport(kTitle, kVersion, station, table, display);
    // Stops the test if the equation table does not reach this size, since the comparisons below
    // would then not cover large tables.
    ASSERT_GT(display.equations.RowCount(), 3 * 8192);

    const Adjustment adjustment = AdjustTable(table, station);
    AdjustmentTexts fields;
    WriteResultTexts(adjustment, fields);
    const KnownPointRows rows(adjustment);
    const EquationRows equations(adjustment);
    const AdjustedObservationRows observations(adjustment);
    // One thread is included, so the outputs on several threads meet the same expectation as the
    // output on one.
    for (const unsigned threads : {1u, 2u, 5u}) {
        std::string streamed;
        WriteAdjustmentReport(
            {kTitle, kVersion, station, rows, fields, equations, observations, threads},
            [&](std::string_view piece) { streamed.append(piece); });
        // EXPECT_TRUE on == keeps a failure from printing both very long reports.
        EXPECT_TRUE(streamed == expected) << threads << " threads";
    }
}

TEST(AdjustmentReport, KnownPointLines) {
    // Each case puts six texts into row 1. Its line is the report's line at index 12, the first
    // table row after the twelve fixed lines.
    const struct {
        const char* name;
        Row cells;
        std::string line;
    } cases[] = {
        {"all 0.00",
         {"P1", "0.00", "0.00", "0.00", "0.00", "0.00"},
         "P1" + std::string(23, ' ') +
             "    0.0000\t    0.0000\t    0.0000\t    0.0000\t    0.0000"},
        {"a name of 25 runs into the north",
         {"ABCDEFGHIJKLMNOPQRSTUVWXY", "1", "2", "3", "4", "5"},
         "ABCDEFGHIJKLMNOPQRSTUVWXY    1.0000\t    2.0000\t    3.0000\t    4.0000\t    5.0000"},
        {"a value wider than 10 is not cut",
         {"P2", "-4541881.33", "12.34567", "1e2", " 7 ", "-0"},
         "P2" + std::string(23, ' ') +
             "-4541881.3300\t   12.3457\t  100.0000\t    7.0000\t    0.0000"},
    };
    // "P1" plus 23 blanks fills the 25-character name field; a 25-character name fills it with no
    // blank left. A 13-character value is printed whole, and " 7 " and "-0" are printed as 7.0000
    // and 0.0000.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        platform::TextGrid knownPoints = NewKnownPointTable();
        for (int col = 0; col < 6; ++col) {
            knownPoints.SetCell(col, 1, c.cells[static_cast<size_t>(col)]);
        }
        const std::vector<std::string> lines =
            Lines(BuildAdjustmentReport(kTitle, kVersion, {}, knownPoints, NewAdjustmentTexts()));
        EXPECT_EQ(lines.at(12), c.line);
        // The window shows its table in the report's form by normalising it itself: the same
        // texts as the report's line.
        for (int col = 0; col < 6; ++col) {
            // Forming the report leaves the raw texts in place; only NormaliseKnownPoints below
            // rewrites them.
            EXPECT_EQ(knownPoints.Cell(col, 1), c.cells[static_cast<size_t>(col)]);
        }
        NormaliseKnownPoints(knownPoints);
        for (int col = 1; col < 6; ++col) {
            // After normalising, each numeric cell ends four digits after its point: for "1.0000"
            // the point's index 1 plus 5 equals the length 6.
            EXPECT_EQ(knownPoints.Cell(col, 1).find('.') + 5, knownPoints.Cell(col, 1).size());
        }
        EXPECT_EQ(
            Lines(BuildAdjustmentReport(kTitle, kVersion, {}, knownPoints, NewAdjustmentTexts()))
                .at(12),
            c.line);
    }
}

TEST(AdjustmentReport, CountsComeFromTheTables) {
    platform::TextGrid knownPoints = NewKnownPointTable();
    // Four rows are the title row and three data rows.
    knownPoints.SetRowCount(4);
    for (int r = 1; r < 4; ++r) {
        SetDefaultKnownPointRow(knownPoints, r);
    }
    AdjustmentTexts display = NewAdjustmentTexts();
    // points is set to 9, yet the printed count is 3, taken from the table's data rows;
    // directions, bearings and sides are printed from display as they stand.
    display.points = "9";
    display.directions = "2";
    display.bearings = "1";
    display.sides = "0";
    // The equation count is the row count less the title row: 6 - 1 = 5.
    display.equations.SetRowCount(6);
    const std::vector<std::string> lines =
        Lines(BuildAdjustmentReport(kTitle, kVersion, {}, knownPoints, display));
    // Index 16 comes after the twelve fixed lines, the three table rows at 12 to 14 and a blank
    // line at 15.
    EXPECT_EQ(lines.at(16),
              "Punti Noti : 3\t Dir. Interne : 2\t Anom. Esterne : 1\t Lati : 0\t Equazioni : 5");
}

// Before any adjustment: every fixed line in its order, the empty fields and the table rows as
// the window holds them.
TEST(AdjustmentReport, TheReportOfAnEmptyPage) {
    platform::TextGrid knownPoints = NewKnownPointTable();
    const std::string tab = "\t";
    // An empty table row: one blank and ten more for the first cell, then five fields of ten
    // blanks, each after a tab.
    const std::string blankRow = " " + std::string(10, ' ') + [] {
        std::string s;
        for (int i = 0; i < 5; ++i) {
            s += "\t" + std::string(10, ' ');
        }
        return s;
    }();
    // On a new page the counts are 1, for the one blank row of each table, and the direction,
    // bearing and side counts are empty texts.
    const std::vector<std::string> expected = {
        "COMPENSAZIONE PLANIMETRICA DI PUNTO ISOLATO",
        " ",
        "V. 2.1.1.2" + std::string(kReportCredit),
        " ",
        "DATI DI PARTENZA",
        " ",
        "Nome Stazione : ",
        "X/N provvisorie : ",
        "Y/E provvisorie : ",
        "PUNTI NOTI ED ELEMENTI OSSERVATI :",
        " ",
        "          NOME              X / N   \t  Y / E   \t Dir. Int.\tAnom. Est.\t    Lato  ",
        std::string(25, ' ') + "    0.0000\t    0.0000\t    0.0000\t    0.0000\t    0.0000",
        " ",
        "Punti Noti : 1\t Dir. Interne : \t Anom. Esterne : \t Lati : \t Equazioni : 1",
        " ",
        "Matrice delle equazioni",
        " ",
        "           NOME             Dato     \t  Coeff. A\t  Coeff. B\t   Scarto \t   Residuo\t"
        " Res. Lin.",
        blankRow,
        " ",
        "Punto Compensato",
        " ",
        "Errore Medio delle misure: ",
        " ",
        "X/N compensata : \t Errore medio : ",
        " ",
        "Y/E compensata : \t Errore medio : ",
        " ",
        "Disorientamento compensato: ",
        " ",
        "Ellisse d'errore :",
        " ",
        "Coefficiente di covarianza : ",
        "Angolo teta : \tsemiasse magg : \tsemiasse min : ",
        " ",
        "Dati Compensati",
        " ",
        "           NOME            Dir. int. \t    Scarto\t Anomalia \t    Scarto\t   Lato   \t"
        "    Scarto",
        blankRow,
    };
    const std::string bytes =
        BuildAdjustmentReport(kTitle, kVersion, {}, knownPoints, NewAdjustmentTexts());
    // The lines, with their ends removed, must equal the list exactly, in order.
    EXPECT_EQ(Lines(bytes), expected);
    // The last line too ends in CRLF.
    EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n");
    // No line is truly empty: blank lines hold one space, so no two line feeds meet.
    EXPECT_EQ(bytes.find("\n\n"), std::string::npos);
}

TEST(WriteAdjustmentReport, ABadCellWritesNothing) {
    testsupport::TempDir dir;
    const std::string path = dir.File("rapporto.txt");
    platform::TextGrid knownPoints = NewKnownPointTable();
    knownPoints.SetRowCount(4);
    for (int r = 1; r < 4; ++r) {
        SetDefaultKnownPointRow(knownPoints, r);
    }
    knownPoints.SetCell(5, 2, "");  // an empty side
    try {
        // The conversion error is raised before the file is created, so no partial report is left
        // on disk.
        WriteAdjustmentReportFile(path, kTitle, kVersion, {}, knownPoints, NewAdjustmentTexts());
        ADD_FAILURE() << "no error";
    } catch (const SurveyError& e) {
        EXPECT_EQ(e.Code(), Fault::Conversion);
        // The message names the data row and the column title of the bad cell, and quotes its
        // empty text.
        EXPECT_EQ(std::string(e.what()),
                  "Errore di conversione Stringa!! (riga 2, colonna \"Lato\": '')");
    }
    EXPECT_FALSE(testsupport::FileExists(path));
    // The table is not touched, before the bad cell or after it; nor by the window's own
    // normalisation, which checks every cell before it rewrites one.
    EXPECT_EQ(knownPoints.Cell(5, 1), "0.00");
    EXPECT_EQ(knownPoints.Cell(4, 2), "0.00");
    EXPECT_EQ(knownPoints.Cell(1, 3), "0.00");
    const platform::TextGrid before = knownPoints;
    // Normalising fails on the same empty cell, and the comparison below shows it rewrote nothing
    // first.
    EXPECT_THROW(NormaliseKnownPoints(knownPoints), SurveyError);
    EXPECT_EQ(testsupport::DataRows(knownPoints), testsupport::DataRows(before));
}

TEST(WriteAdjustmentReport, AFileThatCannotBeCreatedLeavesTheTableAsItWas) {
    testsupport::TempDir dir;
    // The folder manca does not exist, so the file cannot be created.
    const std::string path = dir.File("manca/rapporto.txt");
    platform::TextGrid knownPoints = NewKnownPointTable();
    try {
        WriteAdjustmentReportFile(path, kTitle, kVersion, {}, knownPoints, NewAdjustmentTexts());
        ADD_FAILURE() << "no error";
    } catch (const platform::FileError& e) {
        EXPECT_EQ(std::string(e.what()), "Cannot create file " + path);
    }
    // The report is formed without normalising the table, so its cell keeps "0.00" on failure too.
    EXPECT_EQ(knownPoints.Cell(1, 1), "0.00");
    EXPECT_FALSE(testsupport::FileExists(path));
}

TEST(WriteAdjustmentReport, WritesTheBytesItBuilds) {
    testsupport::TempDir dir;
    const std::string path = dir.File("rapporto.txt");
    // The station name ends in a byte above 0x7F, which must reach the file unchanged in the "Nome
    // Stazione" line.
    const StationInput station{"CITT\xC0", "1", "2"};
    platform::TextGrid knownPoints = NewKnownPointTable();
    WriteAdjustmentReportFile(path, kTitle, kVersion, station, knownPoints, NewAdjustmentTexts());
    platform::TextGrid again = NewKnownPointTable();
    // The file holds exactly what BuildAdjustmentReport returns for the same inputs on a fresh
    // table.
    EXPECT_EQ(testsupport::ReadBytes(path),
              BuildAdjustmentReport(kTitle, kVersion, station, again, NewAdjustmentTexts()));
    EXPECT_NE(testsupport::ReadBytes(path).find("Nome Stazione : CITT\xC0\r\n"), std::string::npos);
}

}  // namespace
}  // namespace ortix
