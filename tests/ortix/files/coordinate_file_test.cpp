/*
 * Checks the comma-separated coordinate list. ReadCoordinates parses lines of name, east, north,
 * height and description and appends them to a five-column table that stores north before east.
 * LoadCoordinates reads a file into that table, and CoordinatesText and SaveCoordinates write it
 * back with east first again. A bad line, a cancelled progress callback or a missing file leaves
 * the table as it was. SaveCoordinates refuses commas that would not read back, before it touches
 * the file. HoldsCoordinates, FindCoordinateConflicts and CoordinateConflictsMessage look for any
 * text in the table and for names whose rows disagree.
 */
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
    // Fills a new coordinate table with the given data rows under its title row; an empty list
    // leaves only the title row.
    return testsupport::WithDataRows(NewCoordinateTable(), rows);
}

// Five empty cells: the one data row of a cleared table, and also what an empty line reads as.
const std::vector<std::string> kEmptyRow(5, "");

TEST(ReadCoordinates, SplitsEachLineIntoNameEastNorthHeightAndDescription) {
    TextGrid coordinates = NewCoordinateTable();
    // The same reader takes CRLF line ends here and bare CR line ends below.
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
    // Reading leaves the title row exactly as NewCoordinateTable made it.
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

// The points go after the table's rows and never overwrite one: only an empty last row (the one
// row of a cleared table) gives its place to the first point.
TEST(ReadCoordinates, AppendsToTheTableWithoutOverwritingARow) {
    const Rows before = {{"X", "1", "2", "3", "x"}, {"Y", "4", "5", "6", "y"}};
    const std::string threePoints = "A,1,2,3,a\r\nB,4,5,6,b\r\nC,7,8,9,c\r\n";
    // The expected rows swap the file's second and third fields: "A,1,2,3,a" has east 1 and north
    // 2, stored as north 2 then east 1.
    const Rows abc = {
        {"A", "2", "1", "3", "a"}, {"B", "5", "4", "6", "b"}, {"C", "8", "7", "9", "c"}};
    struct Case {
        const char* name;
        Rows table;  // data rows before the load; none is a table with its title row only
        std::string bytes;
        Rows after;
    };
    const Case cases[] = {
        {"cleared table", {kEmptyRow}, threePoints, abc},
        {"the rows of the table stay, the last one too",
         before,
         threePoints,
         {before[0], before[1], abc[0], abc[1], abc[2]}},
        {"an empty last row after others gives its place",
         {before[0], kEmptyRow},
         threePoints,
         {before[0], abc[0], abc[1], abc[2]}},
        {"an empty row above the last stays",
         {kEmptyRow, before[0]},
         "A,1,2,3,a",
         {kEmptyRow, before[0], abc[0]}},
        {"a last row with only a description is kept",
         {{"", "", "", "", "nota"}},
         "A,1,2,3,a",
         {{"", "", "", "", "nota"}, abc[0]}},
        {"an empty file changes nothing", before, "", before},
        {"a single line end is an empty point", before, "\r\n", {before[0], before[1], kEmptyRow}},
        {"a table without data rows keeps its title row", {}, "A,1,2,3,a", {abc[0]}},
        {"an empty file never removes the title row", {}, "", {}},
    };
    // A cleared table holds one empty row, which the first point takes, so three points give three
    // rows, not four.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TextGrid coordinates = CoordiWith(c.table);
        EXPECT_TRUE(ReadCoordinates(c.bytes, coordinates));
        EXPECT_EQ(DataRows(coordinates), c.after);
        // Whatever the load, row 0 keeps its first title.
        EXPECT_EQ(coordinates.Cell(0, 0), kCoordinateTitles[0]);
    }

    // Loading the same three points twice into a cleared table gives six rows, the first three
    // as they were.
    TextGrid coordinates = NewCoordinateTable();
    // The second load finds a last row with text, so it appends after it instead of reusing it.
    ReadCoordinates(threePoints, coordinates);
    ReadCoordinates(threePoints, coordinates);
    EXPECT_EQ(DataRows(coordinates), (Rows{abc[0], abc[1], abc[2], abc[0], abc[1], abc[2]}));
}

// A file that is no coordinate list (a field book chosen by mistake, a header line) is refused at
// its first line that is not a point, naming the line, the field and its text; the table stays
// as it was. Fields left empty, blanks around a number and exponents are points.
TEST(ReadCoordinates, AFileOfAnotherKindIsRefusedAtItsFirstBadLine) {
    const Rows before = {{"X", "1", "2", "3", "x"}};
    // A case with an empty message must read; any other must throw exactly that message. Lines
    // count from 1, and a line without a comma repeats its one field into the east, so the whole
    // line is named as the east.
    const struct {
        const char* name;
        std::string bytes;
        std::string message;  // empty: read
    } cases[] = {
        {"an SDR book", "00NMSDR33 V04-04.34    11-Dic-26 09:12  221111\r\n02TP  100  5123.400\r\n",
         "Il file non \xE8 un elenco di coordinate: alla riga 1 l'est '00NMSDR33 V04-04.34    "
         "11-Dic-26 09:12  221111' non \xE8 un numero (ogni riga: punto, est, nord, quota, "
         "descrizione)!!"},
        {"a GSI book", "110001+0000A100 21.102+35000000 22.102+10000000\r\n",
         "Il file non \xE8 un elenco di coordinate: alla riga 1 l'est '110001+0000A100 "
         "21.102+35000000 "
         "22.102+10000000' non \xE8 un numero (ogni riga: punto, est, nord, quota, descrizione)!!"},
        {"a Pregeo book", "0|M|S1|\r\n",
         "Il file non \xE8 un elenco di coordinate: alla riga 1 l'est '0|M|S1|' non \xE8 un numero "
         "(ogni riga: punto, est, nord, quota, descrizione)!!"},
        {"a header line", "Punto,Est,Nord,Quota,Descrizione\r\nA,1,2,3,a\r\n",
         "Il file non \xE8 un elenco di coordinate: alla riga 1 l'est 'Est' non \xE8 un numero "
         "(ogni "
         "riga: punto, est, nord, quota, descrizione)!!"},
        {"a bad north on line 3", "A,1,2,3,a\nB,4,5,6,b\nC,7,nord?,9,c\n",
         "Il file non \xE8 un elenco di coordinate: alla riga 3 il nord 'nord?' non \xE8 un numero "
         "(ogni riga: punto, est, nord, quota, descrizione)!!"},
        {"a bad height", "A,1,2,alta,a\r",
         "Il file non \xE8 un elenco di coordinate: alla riga 1 la quota 'alta' non \xE8 un numero "
         "(ogni riga: punto, est, nord, quota, descrizione)!!"},
        {"empty fields, blanks and exponents", "A,,,,\nB, 1.5 ,\t2e3, ,b\n,,,,\n", ""},
        {"signs, bare points and short lines", "A,+.5,-7.,1e-3,a\nB,1,2\nC,3\n", ""},
        {"digits that run on into letters", "A,12a,2,3,a\n",
         "Il file non \xE8 un elenco di coordinate: alla riga 1 l'est '12a' non \xE8 un numero "
         "(ogni riga: punto, est, nord, quota, descrizione)!!"},
        {"a second decimal point", "A,1,5.5.5,3,a\n",
         "Il file non \xE8 un elenco di coordinate: alla riga 1 il nord '5.5.5' non \xE8 un "
         "numero (ogni riga: punto, est, nord, quota, descrizione)!!"},
        {"a height beyond the largest number", "A,1,2,1e999,a\n",
         "Il file non \xE8 un elenco di coordinate: alla riga 1 la quota '1e999' non \xE8 un "
         "numero (ogni riga: punto, est, nord, quota, descrizione)!!"},
        {"a sign alone at the end of a short line", "A,1,-\n",
         "Il file non \xE8 un elenco di coordinate: alla riga 1 il nord '-' non \xE8 un numero "
         "(ogni riga: punto, est, nord, quota, descrizione)!!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TextGrid coordinates = CoordiWith(before);
        try {
            // Reading must add rows: the title row and the one old row make 2, so any point pushes
            // the count above 2.
            EXPECT_TRUE(ReadCoordinates(c.bytes, coordinates));
            EXPECT_EQ(c.message, "");
            EXPECT_GT(coordinates.RowCount(), 2);
        } catch (const SurveyError& e) {
            // A refusal leaves every old row in place, as the check below shows.
            EXPECT_EQ(e.Code(), Fault::MalformedRecord);
            EXPECT_EQ(e.what(), c.message);
            EXPECT_EQ(DataRows(coordinates), before);
        }
    }

    // Loaded from a file, the message names it.
    testsupport::TempDir dir;
    const std::string path = dir.File("rilievo.asp");
    // The second line uses semicolons and has no comma, so its whole text fails as the east.
    testsupport::WriteBytes(path, "A,1,2,3,a\r\nB;4;5;6\r\n");
    TextGrid coordinates = CoordiWith(before);
    try {
        LoadCoordinates(path, coordinates);
        ADD_FAILURE() << "no error";
    } catch (const SurveyError& e) {
        // Read from a path, the message names only the file name, not its folder, and the line
        // number still counts from 1.
        EXPECT_EQ(std::string(e.what()),
                  "Il file rilievo.asp non \xE8 un elenco di coordinate: alla riga 2 l'est "
                  "'B;4;5;6' non \xE8 un numero (ogni riga: punto, est, nord, quota, "
                  "descrizione)!!");
    }
    EXPECT_EQ(DataRows(coordinates), before);
}

TEST(HoldsCoordinates, AnyTextInADataRow) {
    // No data rows, or only empty ones, hold nothing; a lone description or a lone name is enough.
    EXPECT_FALSE(HoldsCoordinates(CoordiWith({})));
    EXPECT_FALSE(HoldsCoordinates(CoordiWith({kEmptyRow, kEmptyRow})));
    EXPECT_TRUE(HoldsCoordinates(CoordiWith({kEmptyRow, {"", "", "", "", "nota"}})));
    EXPECT_TRUE(HoldsCoordinates(CoordiWith({{"A", "", "", "", ""}})));
}

// One name with two different points is named with every row it stands in; the same point
// written twice, as "100" and "100.000", or once without its height, is no conflict.
TEST(FindCoordinateConflicts, NamesEveryRowOfANameWhoseRowsDisagree) {
    // Rows are numbered from 1 over the data rows. Numbers are compared by value, and a missing
    // height matches any height, but two given heights must agree. Names must match exactly,
    // unnamed rows are skipped, and a text that is no number disagrees with a number.
    const struct {
        const char* name;
        Rows rows;
        std::vector<CoordinateConflict> conflicts;
    } cases[] = {
        {"no name twice", {{"A", "1", "2", "", ""}, {"B", "1", "2", "", ""}}, {}},
        {"the same numbers written otherwise",
         {{"A", "100", "2", "5", ""}, {"A", "100.000", "2.0", "5.00", "altra lista"}},
         {}},
        {"a height given in one row only",
         {{"A", "1", "2", "", ""}, {"A", "1", "2", "7.5", ""}},
         {}},
        {"another north",
         {{"A", "1", "2", "", ""}, {"B", "3", "4", "", ""}, {"A", "1.001", "2", "", ""}},
         {{"A", {1, 3}}}},
        {"another east", {{"A", "1", "2", "", ""}, {"A", "1", "2.5", "", ""}}, {{"A", {1, 2}}}},
        {"another height", {{"A", "1", "2", "7", ""}, {"A", "1", "2", "8", ""}}, {{"A", {1, 2}}}},
        {"heights that disagree only with each other",
         {{"A", "1", "2", "", ""}, {"A", "1", "2", "7", ""}, {"A", "1", "2", "8", ""}},
         {{"A", {1, 2, 3}}}},
        {"two names, in the order of their first rows",
         {{"B", "1", "2", "", ""},
          {"A", "1", "2", "", ""},
          {"A", "9", "2", "", ""},
          {"B", "1", "3", "", ""}},
         {{"B", {1, 4}}, {"A", {2, 3}}}},
        {"names compared exactly",
         {{"A", "1", "2", "", ""}, {"a", "5", "6", "", ""}, {"A ", "7", "8", "", ""}},
         {}},
        {"rows without a name are no point", {{"", "1", "2", "", ""}, {"", "5", "6", "", ""}}, {}},
        {"a text that is no number against a number",
         {{"A", "1", "2", "", ""}, {"A", "uno", "2", "", ""}},
         {{"A", {1, 2}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each found conflict must match in name and row list, in the order of the names' first
        // rows.
        const std::vector<CoordinateConflict> found = FindCoordinateConflicts(CoordiWith(c.rows));
        ASSERT_EQ(found.size(), c.conflicts.size());
        for (size_t i = 0; i < found.size(); ++i) {
            EXPECT_EQ(found[i].name, c.conflicts[i].name);
            EXPECT_EQ(found[i].rows, c.conflicts[i].rows);
        }
    }
}

TEST(CoordinateConflictsMessage, ListsTheNamesWithTheirRows) {
    // Row lists join their last two numbers with " e ". The second argument caps how many names
    // are listed, and the rest are only counted: one more gives "un altro nome", two more give
    // "altri 2 nomi".
    const std::vector<CoordinateConflict> two = {{"A", {1, 3, 4}}, {"B", {2, 5}}};
    EXPECT_EQ(CoordinateConflictsMessage(two),
              "Lo stesso nome ha coordinate diverse: A (righe 1, 3 e 4), B (righe 2 e 5).");
    EXPECT_EQ(CoordinateConflictsMessage(two, 1),
              "Lo stesso nome ha coordinate diverse: A (righe 1, 3 e 4). E un altro nome.");
    const std::vector<CoordinateConflict> three = {{"A", {1, 2}}, {"B", {3, 4}}, {"C", {5, 6}}};
    EXPECT_EQ(CoordinateConflictsMessage(three, 1),
              "Lo stesso nome ha coordinate diverse: A (righe 1 e 2). E altri 2 nomi.");
    // An empty list gives an empty text, not the heading alone.
    EXPECT_EQ(CoordinateConflictsMessage({}), "");
}

TEST(ReadCoordinates, CancellingOrAMissingFileLeavesTheTableAsItWas) {
    const Rows before = {{"X", "1", "2", "3", "x"}, {"Y", "4", "5", "6", "y"}};
    std::string bytes;
    for (int i = 0; i < 10000; ++i) {
        bytes += "P" + std::to_string(i) + ",1,2,3,d\r\n";
    }
    TextGrid coordinates = CoordiWith(before);
    // The callback returns true below half and false from half on, so reading stops partway;
    // ReadCoordinates returns false and the table keeps only its old rows.
    EXPECT_FALSE(
        ReadCoordinates(bytes, coordinates, [](double fraction) { return fraction < 0.5; }));
    EXPECT_EQ(DataRows(coordinates), before);

    testsupport::TempDir dir;
    const std::string missing = dir.File("missing.asp");
    try {
        // A missing file raises FileError before any row is read, and the rows stay as they were.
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
    // Each row becomes name, east, north, height and description with CRLF: P1, stored with north
    // 5 and east 7, is written "P1,7,5,2,pillar". An empty row gives four commas, the
    // description's comma stays, and the bytes above 0x7F pass through unchanged.
    EXPECT_EQ(CoordinatesText(coordinates),
              "P1,7,5,2,pillar\r\nP2,1,2,3,north,wall\r\n,,,,\r\nQ\xE8,0.25,-1.5,,"
              "chiesa di S. Nicol\xF2\r\n");

    testsupport::TempDir dir;
    const std::string path = dir.File("punti.asp");
    // Reading swaps east and north back, so the rows read back equal the saved ones, the empty row
    // included.
    SaveCoordinates(path, coordinates);
    TextGrid loaded = NewCoordinateTable();
    ASSERT_TRUE(LoadCoordinates(path, loaded));
    EXPECT_EQ(DataRows(loaded), rows);

    // A table without data rows gives an empty file.
    SaveCoordinates(path, CoordiWith({}));
    // Saving an empty table still rewrites the file, leaving it with no bytes.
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
        // The old file is written again before each case, so each check sees whether this case's
        // save touched it.
        testsupport::WriteBytes(path, old);
        try {
            SaveCoordinates(path, CoordiWith(c.rows));
            ADD_FAILURE() << "no error";
        } catch (const SurveyError& e) {
            EXPECT_EQ(e.Code(), c.code);
            // Only the first two cases check the message; the last two check the code alone.
            if (!c.message.empty()) {
                EXPECT_EQ(e.what(), c.message);
            }
        }
        // A refused save leaves the earlier file byte for byte.
        EXPECT_EQ(testsupport::ReadBytes(path), old);
    }
}

TEST(SaveCoordinates, AFolderThatDoesNotExistIsACreateError) {
    testsupport::TempDir dir;
    // The folder nowhere does not exist, so creating the file fails and no file is left.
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
