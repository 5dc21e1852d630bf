#include "ortix/files/coordinate_file.h"

#include "ortix/model/errors.h"
#include "platform/errors.h"
#include "platform/textfile.h"
#include "tests/ortix/files/grid_rows.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ortix {
namespace {

using platform::TextGrid;
using testsupport::DataRows;
using testsupport::Rows;

// A coordinates table with the given data rows.
TextGrid CoordiWith(const Rows& rows) {
    return testsupport::WithDataRows(NewCoordinateTable(), rows);
}

const std::vector<std::string> kEmptyRow(5, "");

TEST(ReadCoordinates, SplitsEachLineIntoNameEastNorthHeightAndDescription) {
    TextGrid coordinates = NewCoordinateTable();
    ASSERT_TRUE(ReadCoordinates(
        platform::ReadFileBytes(testsupport::TestDataFile("asp/points-crlf.asp")), coordinates));
    // Columns: name, north, east, height, description. The description keeps its commas; the
    // short line "C,3000" repeats its last field; the empty line gives five empty cells; the
    // last line has an empty height and description.
    EXPECT_EQ(DataRows(coordinates), (Rows{
                                         {"A", "5100.000", "3000.000", "10.5", "pillar"},
                                         {"B", "5000.000", "3200.000", "11", "north,wall"},
                                         {"C", "3000", "3000", "3000", "3000"},
                                         {"", "", "", "", ""},
                                         {"D", "5000.000", "2880.000", "", ""},
                                     }));
    EXPECT_EQ(testsupport::TitleRow(coordinates),
              std::vector<std::string>(kCoordinateTitles.begin(), kCoordinateTitles.end()));

    coordinates = NewCoordinateTable();
    ASSERT_TRUE(ReadCoordinates(
        platform::ReadFileBytes(testsupport::TestDataFile("asp/points-cr.asp")), coordinates));
    EXPECT_EQ(DataRows(coordinates), (Rows{
                                         {"P1", "5", "7", "2", "pillar"},
                                         {"P2", "2", "1", "3", "north,wall"},
                                         {"P3", "200", "100", "200", "200"},
                                     }));
}

// The first point takes the table's last row, the rows above stay.
TEST(ReadCoordinates, AppendsToTheTable) {
    const Rows before = {{"X", "1", "2", "3", "x"}, {"Y", "4", "5", "6", "y"}};
    const std::string threePoints = "A,1,2,3,a\r\nB,4,5,6,b\r\nC,7,8,9,c\r\n";
    struct Case {
        const char* name;
        Rows table;  // data rows before the load; none is a table with its title row only
        std::string bytes;
        Rows after;
    };
    const Case cases[] = {
        {"cleared table",
         {kEmptyRow},
         threePoints,
         {{"A", "2", "1", "3", "a"}, {"B", "5", "4", "6", "b"}, {"C", "8", "7", "9", "c"}}},
        {"the last row is replaced",
         before,
         threePoints,
         {{"X", "1", "2", "3", "x"},
          {"A", "2", "1", "3", "a"},
          {"B", "5", "4", "6", "b"},
          {"C", "8", "7", "9", "c"}}},
        {"an empty file removes the last row", before, "", {{"X", "1", "2", "3", "x"}}},
        {"a single line end is an empty point",
         before,
         "\r\n",
         {{"X", "1", "2", "3", "x"}, kEmptyRow}},
        {"a table without data rows keeps its title row",
         {},
         "A,1,2,3,a",
         {{"A", "2", "1", "3", "a"}}},
        {"an empty file never removes the title row", {}, "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TextGrid coordinates = CoordiWith(c.table);
        EXPECT_TRUE(ReadCoordinates(c.bytes, coordinates));
        EXPECT_EQ(DataRows(coordinates), c.after);
        EXPECT_EQ(coordinates.Cell(0, 0), kCoordinateTitles[0]);
    }

    // Loading the same three points twice into a cleared table gives five rows.
    TextGrid coordinates = NewCoordinateTable();
    ReadCoordinates(threePoints, coordinates);
    ReadCoordinates(threePoints, coordinates);
    EXPECT_EQ(coordinates.RowCount(), 6);
    EXPECT_EQ(coordinates.Cell(0, 3), "A");
}

TEST(ReadCoordinates, CancellingOrAMissingFileLeavesTheTableAsItWas) {
    const Rows before = {{"X", "1", "2", "3", "x"}, {"Y", "4", "5", "6", "y"}};
    std::string bytes;
    for (int i = 0; i < 10000; ++i) {
        bytes += "P" + std::to_string(i) + ",1,2,3,d\r\n";
    }
    TextGrid coordinates = CoordiWith(before);
    EXPECT_FALSE(
        ReadCoordinates(bytes, coordinates, [](double fraction) { return fraction < 0.5; }));
    EXPECT_EQ(DataRows(coordinates), before);

    testsupport::TempDir dir;
    const std::string missing = dir.File("missing.asp");
    try {
        LoadCoordinates(missing, coordinates);
        ADD_FAILURE() << "no error";
    } catch (const platform::FileError& e) {
        EXPECT_EQ(e.what(), "Cannot open file " + missing);
    }
    EXPECT_EQ(DataRows(coordinates), before);
}

TEST(SaveCoordinates, WritesEastBeforeNorthAndReadsBackTheSameRows) {
    const Rows rows = {
        {"P1", "5", "7", "2", "pillar"},
        {"P2", "2", "1", "3", "north,wall"},
        {"", "", "", "", ""},
        {"Q\xE8", "-1.5", "0.25", "", "chiesa di S. Nicol\xF2"},
    };
    const TextGrid coordinates = CoordiWith(rows);
    EXPECT_EQ(CoordinatesText(coordinates),
              "P1,7,5,2,pillar\r\nP2,1,2,3,north,wall\r\n,,,,\r\nQ\xE8,0.25,-1.5,,"
              "chiesa di S. Nicol\xF2\r\n");

    testsupport::TempDir dir;
    const std::string path = dir.File("punti.asp");
    SaveCoordinates(path, coordinates);
    TextGrid loaded = NewCoordinateTable();
    ASSERT_TRUE(LoadCoordinates(path, loaded));
    EXPECT_EQ(DataRows(loaded), rows);

    // A table without data rows gives an empty file.
    SaveCoordinates(path, CoordiWith({}));
    EXPECT_EQ(testsupport::ReadBytes(path), "");
}

// A comma before the description would read back as one field more: the row is refused with its
// name or its cell, before the file is touched; the description takes commas back whole.
TEST(SaveCoordinates, ACommaThatWouldNotReadBackIsRefusedAndTheOldFileStays) {
    const struct {
        const char* name;
        Rows rows;
        Fault code;
        std::string message;
    } cases[] = {
        {"a name",
         {{"P1", "5", "7", "2", "pillar"}, {"CAMPANILE, CROCE", "5", "7", "2", ""}},
         Fault::CommaInName,
         "Il nome 'CAMPANILE, CROCE' (riga 2) contiene una virgola: i file di punti noti e di "
         "coordinate separano i campi con la virgola e lo rileggerebbero diviso in due. Togli la "
         "virgola dal nome!!"},
        {"an east with a decimal comma",
         {{"P1", "5", "7,25", "2", "pillar"}},
         Fault::CommaInField,
         "La riga 1, colonna \"Y/E\" ('7,25') contiene una virgola: i file di punti noti e di "
         "coordinate separano i campi con la virgola e lo rileggerebbero diviso in due. Scrivi i "
         "decimali con il punto!!"},
        {"a height", {{"P1", "5", "7", "2,5", ""}}, Fault::CommaInField, ""},
        {"a north", {{"P1", "5,1", "7", "2", ""}}, Fault::CommaInField, ""},
    };
    testsupport::TempDir dir;
    const std::string path = dir.File("punti.asp");
    const std::string old = "OLD,1,2,3,\r\n";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::WriteBytes(path, old);
        try {
            SaveCoordinates(path, CoordiWith(c.rows));
            ADD_FAILURE() << "no error";
        } catch (const SurveyError& e) {
            EXPECT_EQ(e.Code(), c.code);
            if (!c.message.empty()) {
                EXPECT_EQ(e.what(), c.message);
            }
        }
        EXPECT_EQ(testsupport::ReadBytes(path), old);
    }
}

TEST(SaveCoordinates, AFolderThatDoesNotExistIsACreateError) {
    testsupport::TempDir dir;
    const std::string path = dir.File("nowhere/punti.asp");
    try {
        SaveCoordinates(path, CoordiWith({{"P1", "5", "7", "2", "pillar"}}));
        ADD_FAILURE() << "no error";
    } catch (const platform::FileError& e) {
        EXPECT_EQ(e.what(), "Cannot create file " + path);
    }
    EXPECT_FALSE(testsupport::FileExists(path));
}

}  // namespace
}  // namespace ortix
