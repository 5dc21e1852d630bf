/*
 * Tests how a coordinate table and a reading table are merged into the known-point table, and how
 * readings are shifted so that no direction sits at 0. Each test builds text grids from plain rows
 * with the testsupport helpers, then calls TransferToKnownPoints, DirectionShift, ZeroDirections
 * or ShiftDirections and compares the data rows below the title row. A transfer that returns false
 * or throws must leave the known-point table exactly as it was typed. The last test feeds
 * transferred file data and the same data typed by hand into the adjustment and expects identical
 * output.
 */
#include "ortix/files/transfer.h"

#include "ortix/adjustment/adjustment.h"
#include "ortix/adjustment/adjustment_texts.h"
#include "ortix/files/coordinate_file.h"
#include "ortix/files/field_book.h"
#include "ortix/model/errors.h"
#include "ortix/model/program_texts.h"
#include "ortix/model/tables.h"
#include "platform/numbers.h"
#include "tests/ortix/files/grid_rows.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace ortix {
namespace {

using platform::TextGrid;
using testsupport::DataRows;
using testsupport::Rows;

// Each helper puts the given rows under the title row of a fresh table, so a row's grid index is
// its position in the list plus one.
TextGrid CoordinateTable(const Rows& rows) {
    return testsupport::WithDataRows(NewCoordinateTable(), rows);
}
TextGrid ReadingTable(const Rows& rows) {
    return testsupport::WithDataRows(NewReadingTable(), rows);
}

// Known points typed before the transfer.
TextGrid TypedKnownPoints() {
    // These typed rows act as a witness: a successful transfer replaces them, and a failed or
    // cancelled one must leave them in place.
    return testsupport::WithDataRows(
        NewKnownPointTable(), {{"OLD", "1", "2", "3", "4", "5"}, {"OLD2", "", "", "", "", ""}});
}

TEST(TransferToKnownPoints, FollowsTheCoordinatesThenTheReadings) {
    const TextGrid coordinates = CoordinateTable({{"A", "100.000", "200.000", "10", "a"},
                                                  {"B", "110.000", "210.000", "11", "b"},
                                                  {"C", "120.000", "220.000", "12", "c"}});
    // C is read before A, and A is read twice, so the expected result shows both the output order
    // and how repeated readings are handled.
    const TextGrid readings = ReadingTable({{"C", "300.0000", "100.0000", "30.00", "30.000", ""},
                                            {"A", "10.0000", "100.0000", "10.00", "10.000", ""},
                                            {"A", "10.5000", "99.0000", "11.00", "10.999", ""}});
    TextGrid knownPoints = TypedKnownPoints();
    ASSERT_TRUE(TransferToKnownPoints(coordinates, readings, knownPoints));
    // Rows follow the coordinate order (A before C, although C was read first), with one row per
    // reading. North and east are copied as written, the direction comes from the reading's second
    // cell and the last cell from its fifth, and the fifth cell is always "0.00". B has
    // coordinates but no reading, so it is dropped.
    EXPECT_EQ(DataRows(knownPoints), (Rows{
                                         {"A", "100.000", "200.000", "10.0000", "0.00", "10.000"},
                                         {"A", "100.000", "200.000", "10.5000", "0.00", "10.999"},
                                         {"C", "120.000", "220.000", "300.0000", "0.00", "30.000"},
                                     }));
    // The title row is rewritten with kKnownPointTitles as well as the data rows.
    EXPECT_EQ(testsupport::TitleRow(knownPoints),
              std::vector<std::string>(kKnownPointTitles.begin(), kKnownPointTitles.end()));
}

TEST(TransferToKnownPoints, PairsNamesExactly) {
    const std::vector<std::string> reading = {"", "1.0000", "100.0000", "5.00", "5.000", ""};
    // Copies the shared reading and sets only its name, so the cases differ only in how names
    // pair.
    auto readingOf = [&](const std::string& name) {
        std::vector<std::string> r = reading;
        r[0] = name;
        return r;
    };
    struct Case {
        const char* name;
        Rows coordinates;
        Rows readings;
        Rows knownPoints;
    };
    // Names are compared byte for byte, including case and trailing blanks. When nothing pairs,
    // the old rows are still removed and the call still returns true. Duplicate coordinate rows
    // with equal values ("1" and "1.000") pair once and keep the first row's text, and duplicates
    // of a name that is never read do not matter.
    const Case cases[] = {
        {"no name in common empties the table", {{"A", "1", "2", "", ""}}, {readingOf("B")}, {}},
        {"case counts", {{"a1", "1", "2", "", ""}}, {readingOf("A1")}, {}},
        {"a trailing blank counts", {{"A1", "1", "2", "", ""}}, {readingOf("A1 ")}, {}},
        {"no readings at all", {{"A", "1", "2", "", ""}}, {}, {}},
        {"a name twice in the coordinates with the same values pairs once",
         {{"A", "1", "2", "", "first"}, {"A", "1.000", "2", "", "again"}},
         {readingOf("A")},
         {{"A", "1", "2", "1.0000", "0.00", "5.000"}}},
        {"a name twice with other values, but not sighted, is left out as before",
         {{"B", "1", "2", "", ""}, {"B", "3", "4", "", ""}, {"A", "5", "6", "", ""}},
         {readingOf("A")},
         {{"A", "5", "6", "1.0000", "0.00", "5.000"}}},
        {"empty names pair like any other",
         {{"", "", "", "", ""}},
         {readingOf("")},
         {{"", "", "", "1.0000", "0.00", "5.000"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TextGrid knownPoints = TypedKnownPoints();
        EXPECT_TRUE(TransferToKnownPoints(CoordinateTable(c.coordinates), ReadingTable(c.readings),
                                          knownPoints));
        EXPECT_EQ(DataRows(knownPoints), c.knownPoints);
        // The title row survives even when no data rows are left.
        EXPECT_EQ(knownPoints.Cell(0, 0), kKnownPointTitles[0]);
    }
}

TEST(TransferToKnownPoints, ChangesNothingWithoutCoordinatesOrWhenCancelled) {
    const TextGrid readings = ReadingTable({{"A", "1.0000", "100.0000", "5.00", "5.000", ""}});
    TextGrid knownPoints = TypedKnownPoints();
    // An empty coordinate table returns false and leaves the typed rows untouched.
    EXPECT_FALSE(TransferToKnownPoints(CoordinateTable({}), readings, knownPoints));
    EXPECT_EQ(DataRows(knownPoints), DataRows(TypedKnownPoints()));

    Rows points;
    Rows sights;
    // 10000 pairs give the progress callback several fractions to report, so cancelling halfway
    // can be observed.
    for (int i = 0; i < 10000; ++i) {
        points.push_back({"P" + std::to_string(i), std::to_string(i), "0", "", ""});
        sights.push_back({"P" + std::to_string(i), "1.0000", "100.0000", "5.00", "5.000", ""});
    }
    // The callback returns false once the reported fraction reaches 0.5. The transfer then returns
    // false and nothing it had written so far remains.
    EXPECT_FALSE(TransferToKnownPoints(CoordinateTable(points), ReadingTable(sights), knownPoints,
                                       [](double f) { return f < 0.5; }));
    EXPECT_EQ(DataRows(knownPoints), DataRows(TypedKnownPoints()));
    EXPECT_TRUE(TransferToKnownPoints(CoordinateTable(points), ReadingTable(sights), knownPoints,
                                      [](double) { return true; }));
    // 10000 data rows plus the title row.
    EXPECT_EQ(knownPoints.RowCount(), 10001);
    // Cell takes the column first, then the row: row 10000 is the last data row, and its north is
    // P9999's "9999".
    EXPECT_EQ(knownPoints.Cell(1, 10000), "9999");
}

// Two coordinates rows of one sighted point with other values: no pairing can be right, so the
// transfer stops and changes nothing, naming the first conflicts. N rows of one name used to give
// N times N known points.
TEST(TransferToKnownPoints, ConflictingCoordinatesStopTheTransfer) {
    // Data rows are counted from 1: A is rows 1 and 3, and B is row 2, rows 4 to 2003 (equal to
    // row 2) and row 2004 (north 7). C is rows 2005 and 2006, and D is rows 2007 and 2008.
    Rows points = {{"A", "1", "2", "", ""}, {"B", "1", "2", "", ""}, {"A", "1", "2.5", "", ""}};
    Rows sights;
    for (int i = 0; i < 2000; ++i) {
        points.push_back({"B", "1", "2", "", ""});
        sights.push_back({i % 2 == 0 ? "A" : "B", "1.0000", "100.0000", "5.00", "5.000", ""});
    }
    points.push_back({"B", "7", "2", "", ""});
    points.push_back({"C", "1", "2", "", ""});
    points.push_back({"C", "1", "3", "", ""});
    points.push_back({"D", "1", "2", "", ""});
    points.push_back({"D", "1", "3", "", ""});
    sights.push_back({"C", "1.0000", "100.0000", "5.00", "5.000", ""});
    sights.push_back({"D", "1.0000", "100.0000", "5.00", "5.000", ""});
    TextGrid knownPoints = TypedKnownPoints();
    try {
        TransferToKnownPoints(CoordinateTable(points), ReadingTable(sights), knownPoints);
        ADD_FAILURE() << "no error";
    } catch (const SurveyError& e) {
        EXPECT_EQ(e.Code(), Fault::ConflictingCoordinates);
        // Four sighted names conflict, but the message lists only the first three (A, B and C),
        // each with the row numbers of its first two differing rows.
        EXPECT_STREQ(e.what(),
                     "Coordinate diverse per lo stesso punto: A (righe 1 e 3), B (righe 2 e 2004), "
                     "C (righe 2005 e 2006). Correggi le coordinate prima di trasferire!!");
    }
    EXPECT_EQ(DataRows(knownPoints), DataRows(TypedKnownPoints()));

    // The same rows without the conflicts: each sighted point once, with all its readings.
    points.erase(points.begin() + 2);
    points.resize(2002);
    ASSERT_TRUE(TransferToKnownPoints(CoordinateTable(points), ReadingTable(sights), knownPoints));
    // The 2000 alternating A and B readings each give exactly one row, not one row per duplicate B
    // coordinate.
    EXPECT_EQ(knownPoints.RowCount() - 1, 2000);
}

// A reading of exactly 0 after the transfer, and the constant that moves every direction off 0:
// the first of 100, 200, 300, 50, ... gon that leaves no direction at 0 (mod 400).
TEST(ShiftDirections, AConstantThatLeavesNoDirectionAtZero) {
    // Each case lists directions and the shift expected. In "zero, 200, 300", 100 would move 300
    // onto 400 and 200 would move 200 onto 400, so 300 is chosen. In "the four quarters", 100, 200
    // and 300 all fail, so 50 is chosen. A text that is not a number needs no shift (0).
    const struct {
        const char* name;
        std::vector<std::string> directions;
        double shift;
    } cases[] = {
        {"one zero", {"0.0000", "123.4567"}, 100},
        {"a zero and a 300", {"0", "300.0000"}, 200},
        {"zero, 200, 300", {"0", "200", "300"}, 300},
        {"the four quarters", {"0", "100", "200", "300"}, 50},
        {"no number at all", {"x"}, 0},
        // 100 would bring a reading just below 300 within the written decimals of 400.
        {"just below 300 counts as 0 after 100", {"0", "299.9999999999"}, 200},
        {"just above 300 counts as 0 after 100", {"0", "300.0000000001"}, 200},
        {"a cc below 300 is a reading", {"0", "299.9999"}, 100},
        {"just below 100 counts as 0 after 300", {"0", "200", "300", "99.9999999999"}, 50},
        {"negative and beyond a turn", {"0", "-100.0000000001", "700"}, 200},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Rows rows;
        for (const std::string& d : c.directions) {
            rows.push_back({"P", "1", "2", d, "0.00", "0.00"});
        }
        const TextGrid table = testsupport::WithDataRows(NewKnownPointTable(), rows);
        // Exact comparison is fine because every expected shift is a whole number.
        EXPECT_EQ(DirectionShift(table), c.shift);
    }
    TextGrid table =
        testsupport::WithDataRows(NewKnownPointTable(), {{"A", "1", "2", "0.0000", "0.00", "5"},
                                                         {"B", "1", "2", "399.98765", "0.00", "5"},
                                                         {"C", "1", "2", "12", "0.00", "5"},
                                                         {"D", "1", "2", "abc", "0.00", "5"}});
    // Only A's exact zero is reported, as data row 1. 399.98765 is not zero at its written
    // decimals.
    EXPECT_EQ(ZeroDirections(table), std::vector<int>{1});
    // Shifting by 100 wraps 499.98765 to 99.98765 and keeps its five decimals, writes 12 as
    // 112.0000 with at least four decimals, and leaves the non-number "abc" as it stands.
    ShiftDirections(table, 100);
    EXPECT_EQ(DataRows(table), (Rows{{"A", "1", "2", "100.0000", "0.00", "5"},
                                     {"B", "1", "2", "99.98765", "0.00", "5"},
                                     {"C", "1", "2", "112.0000", "0.00", "5"},
                                     {"D", "1", "2", "abc", "0.00", "5"}}));
    EXPECT_TRUE(ZeroDirections(table).empty());
}

// Shifted readings land in [0, 400): the seam is written "0", never "400" or "-0".
TEST(ShiftDirections, ReadingsLandOnTheCircle) {
    // In these cases the output keeps the input's decimals, with no fewer than four. The 14
    // decimals of the third reading come out as twelve, and -500 + 100 lands on 0, not -0.
    const struct {
        const char* name;
        const char* reading;
        double shift;
        std::string_view expected;
    } cases[] = {
        {"a negative multiple of the circle", "-500", 100, "0.0000"},
        {"onto 400 exactly", "300", 100, "0.0000"},
        {"a hair below the seam rounds onto it", "-100.00000000000001", 100, "0.000000000000"},
        {"a reading beyond a turn", "750.5", 50, "0.5000"},
        {"just below 400 stays below", "299.999999999", 100, "399.999999999"},
        {"just below 100 after a turn", "399.99999", 100, "99.99999"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TextGrid table = testsupport::WithDataRows(NewKnownPointTable(),
                                                   {{"A", "1", "2", c.reading, "0.00", "5"}});
        ShiftDirections(table, c.shift);
        // The check reads only the direction cell of the single data row.
        EXPECT_EQ(table.Cell(KnownPointColumn::kDirection, 1), c.expected);
    }
}

// The road without typing: a field book and a coordinate file, the transfer, "Calcola". The
// result is that of the same observations typed by hand, reduced distances computed apart.
TEST(TransferToKnownPoints, FieldBookAndCoordinatesAdjustAsTheTypedData) {
    TextGrid readings = NewReadingTable();
    // Both loads read files from the test data folder, and each must report success before the
    // transfer runs.
    ASSERT_TRUE(LoadFieldBook(testsupport::TestDataFile("sdr/resection-33.sdr"), "P", readings));
    TextGrid coordinates = NewCoordinateTable();
    ASSERT_TRUE(LoadCoordinates(testsupport::TestDataFile("asp/resection.asp"), coordinates));
    TextGrid knownPoints = NewKnownPointTable();
    ASSERT_TRUE(TransferToKnownPoints(coordinates, readings, knownPoints));

    // In the order of the coordinate file; E has no coordinates, F no reading. Sides are
    // slope distance x sin(zenith), worked out by hand: 123.831 x sin(97 gon) = 123.6935. A, the
    // set-up's first point, is read twice in face I: two rounds, the second reduced through A
    // itself, so A keeps its first direction and the mean slope distance,
    // 100.0435 x sin(98.1234 gon) = 100.00004.
    const Rows typed = {
        {"D", "5030.000", "2880.000", "292.1380", "0.00", "123.694"},
        {"B", "5000.000", "3200.000", "76.5425", "0.00", "200.000"},
        {"A", "5100.000", "3000.000", "376.54450", "0.00", "100.0000"},
        {"C", "4850.000", "3000.000", "176.5438", "0.00", "150.000"},
    };
    EXPECT_EQ(DataRows(knownPoints), typed);

    AdjustmentTexts fromFiles = NewAdjustmentTexts();
    // Both adjustments start from the same station texts, so any difference can only come from the
    // known-point rows.
    RunAdjustment(knownPoints, {"", "5000.5", "2999.6"}, fromFiles);
    AdjustmentTexts byHand = NewAdjustmentTexts();
    RunAdjustment(testsupport::WithDataRows(NewKnownPointTable(), typed), {"", "5000.5", "2999.6"},
                  byHand);
    // Equal equations, adjusted observations and all fourteen result texts show that transferred
    // data and typed data lead to the same adjustment.
    EXPECT_EQ(DataRows(fromFiles.equations), DataRows(byHand.equations));
    EXPECT_EQ(DataRows(fromFiles.adjustedObservations), DataRows(byHand.adjustedObservations));
    const std::vector<std::string> textsFromFiles = {
        fromFiles.points,    fromFiles.directions,  fromFiles.bearings,   fromFiles.sides,
        fromFiles.north,     fromFiles.northError,  fromFiles.east,       fromFiles.eastError,
        fromFiles.unitError, fromFiles.orientation, fromFiles.covariance, fromFiles.axisBearing,
        fromFiles.semiMajor, fromFiles.semiMinor};
    const std::vector<std::string> textsByHand = {
        byHand.points,    byHand.directions,  byHand.bearings,   byHand.sides,
        byHand.north,     byHand.northError,  byHand.east,       byHand.eastError,
        byHand.unitError, byHand.orientation, byHand.covariance, byHand.axisBearing,
        byHand.semiMajor, byHand.semiMinor};
    EXPECT_EQ(textsFromFiles, textsByHand);

    // The station was set up at north 5000, east 3000 with the orientation 23.4567 gon, and the
    // directions carry about 1 mgon of noise: the adjusted point lies within a few millimetres.
    constexpr double kPositionTol = 0.005;
    constexpr double kOrientationTolGon = 0.002;
    // The four known points D, B, A and C all enter the adjustment.
    EXPECT_EQ(fromFiles.points, "4");
    EXPECT_NEAR(platform::StrToFloat(fromFiles.north), 5000.0, kPositionTol);
    EXPECT_NEAR(platform::StrToFloat(fromFiles.east), 3000.0, kPositionTol);
    EXPECT_NEAR(platform::StrToFloat(fromFiles.orientation), 23.4567, kOrientationTolGon);
}

}  // namespace
}  // namespace ortix
