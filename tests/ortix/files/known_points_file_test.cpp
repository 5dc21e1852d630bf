/*
 * Tests the known-points file: comma-separated text whose first line is the station (name, north,
 * east) and whose other lines are points of six fields. ParseKnownPoints fills a StationInput and
 * a table with the texts as written. ParseKnownPointsSurvey reads the same bytes straight into a
 * Survey, which must match ReadSurvey of that table bit for bit, also when the bytes are split
 * into pieces read side by side. WithStationCoordinates rewrites the station line alone.
 * LoadKnownPoints and SaveKnownPoints go through files, and on failure they leave table, station
 * and file as they were.
 */
#include "ortix/files/known_points_file.h"

#include "ortix/adjustment/adjustment_texts.h"
#include "ortix/adjustment/observations.h"
#include "ortix/model/errors.h"
#include "ortix/model/program_texts.h"
#include "ortix/model/tables.h"
#include "platform/errors.h"
#include "tests/ortix/files/grid_rows.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace ortix {
namespace {

using Row = std::vector<std::string>;

std::vector<Row> DataRows(const platform::TextGrid& t) {
    std::vector<Row> rows;
    for (int r = 1; r < t.RowCount(); ++r) {
        rows.emplace_back(t.Row(r).begin(), t.Row(r).end());
    }
    return rows;
}

// A table of ten data rows and three edits, as a user may have them before a load.
platform::TextGrid TenRows() {
    // Title row plus ten rows filled "x1" to "x10", so any row a load keeps or drops shows.
    platform::TextGrid t = NewKnownPointTable();
    t.SetRowCount(11);
    for (int r = 1; r <= 10; ++r) {
        t.FillRow(r, "x" + std::to_string(r));
    }
    return t;
}

TEST(ParseKnownPoints, FieldsLinesAndRows) {
    const struct {
        const char* name;
        std::string bytes;
        StationInput station;
        std::vector<Row> rows;
    } cases[] = {
        {"CR LF",
         "S1,100.5,200.25\r\nA,1,2,3,4,5\r\nB,6,7,8,9,10\r\n",
         {"S1", "100.5", "200.25"},
         {{"A", "1", "2", "3", "4", "5"}, {"B", "6", "7", "8", "9", "10"}}},
        {"LF, CR and a last line without an end",
         "S1,1,2\nA,1,2,3,4,5\rB,6,7,8,9,10",
         {"S1", "1", "2"},
         {{"A", "1", "2", "3", "4", "5"}, {"B", "6", "7", "8", "9", "10"}}},
        {"missing fields repeat the last one",
         "S1,50.5\r\nA,1,2\r\n",
         {"S1", "50.5", "50.5"},
         {{"A", "1", "2", "2", "2", "2"}}},
        {"a name alone fills all three edits",
         "S1\r\nA,1,2,3,4,5\r\n",
         {"S1", "S1", "S1"},
         {{"A", "1", "2", "3", "4", "5"}}},
        {"extra fields stay in the last column",
         "S1,1,2,3\r\nA,1,2,3,4,5,6\r\n",
         {"S1", "1", "2,3"},
         {{"A", "1", "2", "3", "4", "5,6"}}},
        {"texts are kept as they are",
         "  S 1 , 1.0 ,x\r\n P ,,12,5,0.00,\r\n",
         {"  S 1 ", " 1.0 ", "x"},
         {{" P ", "", "12", "5", "0.00", ""}}},
        {"an empty line is a row of empty cells",
         "S1,1,2\r\nA,1,2,3,4,5\r\n\r\nB,6,7,8,9,10\r\n",
         {"S1", "1", "2"},
         {{"A", "1", "2", "3", "4", "5"},
          {"", "", "", "", "", ""},
          {"B", "6", "7", "8", "9", "10"}}},
        {"two line ends at the end add an empty row",
         "S1,1,2\r\nA,1,2,3,4,5\r\n\r\n",
         {"S1", "1", "2"},
         {{"A", "1", "2", "3", "4", "5"}, {"", "", "", "", "", ""}}},
        {"Windows-1252 bytes pass untouched",
         "CITT\xC0,1,2\r\nCAMPANILE S. MARIA \xB0,1,2,3,4,5\r\n",
         {"CITT\xC0", "1", "2"},
         {{"CAMPANILE S. MARIA \xB0", "1", "2", "3", "4", "5"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The edits start as "old", so each case proves the parse sets all three.
        StationInput station{"old", "old", "old"};
        platform::TextGrid t = TenRows();
        // The table is replaced as a whole: none of the ten old rows survives once the file has
        // point lines.
        ParseKnownPoints(c.bytes, station, t);
        EXPECT_EQ(station.name, c.station.name);
        EXPECT_EQ(station.north, c.station.north);
        EXPECT_EQ(station.east, c.station.east);
        // Short lines are padded with their last field: "A,1,2" gives 2 in columns 3 to 6. Extra
        // fields stay joined, commas included, in the last column.
        EXPECT_EQ(DataRows(t), c.rows);
        EXPECT_EQ(t.Cell(0, 0), kKnownPointTitles[0]);
    }
}

// The survey read straight from the bytes, its numbers taken as the fields are found, against
// the survey of the table the same bytes load into (each cell converted on its own): the same
// numbers bit for bit, or the same error. The lines mix what is read on the way with what is
// not: blanks, exponents, a sign alone, 20 digits, short lines, a comma in the side's field.
TEST(ParseKnownPointsSurvey, TheNumbersOfTheTableItStandsFor) {
    const struct {
        const char* name;
        std::string lines;
    } cases[] = {
        {"plain",
         "P1,100.5,-200.25,12.3456,0.00,150.5\r\nP2,0,0,399.9999,199.5,0\r\n"
         "P3,-0,+7.,.5,0.00,1234567890123.5\r\n"},
        {"blanks and exponents", "P1, 100.5,200\t,1e2,0,5E-1\r\nP2,1.5e1,2,3,4 ,5\r\n"},
        {"more digits than the quick form",
         "P1,12345678901234567890,2,3,4,5\r\n"
         "P2,1.000000000000000000001,2,3,4,9007199254740993\r\n"},
        {"short lines", "P1,100,200\r\nP2,300\r\nP3,400,500,10,20\r\n"},
        {"a comma in the side", "P1,100,200,1,2,3,4\r\n"},
        {"a sign alone", "P1,100,-,1,2,3\r\n"},
        {"a letter after the digits", "P1,100,200,1x,2,3\r\n"},
        {"a side out of its limits", "P1,100,200,1,2,-3\r\n"},
        {"a line with no comma", "P1\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case gets the same station line, so only the point lines differ.
        const std::string bytes = "S1,1000,2000\r\n" + c.lines;
        std::string tableError;
        Survey fromTable;
        try {
            StationInput station;
            platform::TextGrid table = NewKnownPointTable();
            ParseKnownPoints(bytes, station, table);
            // ReadSurvey converts each cell on its own; this is the reference for the direct read.
            fromTable = ReadSurvey(table);
        } catch (const SurveyError& e) {
            tableError = e.what();
        }
        std::string directError;
        Survey direct;
        try {
            StationInput station;
            direct = ParseKnownPointsSurvey(bytes, station);
            // The direct read also fills the station texts.
            EXPECT_EQ(station.north, "1000");
        } catch (const SurveyError& e) {
            directError = e.what();
        }
        // Both reads must fail with the same text, or neither.
        EXPECT_EQ(directError, tableError);
        ASSERT_EQ(direct.points.size(), fromTable.points.size());
        for (size_t i = 0; i < direct.points.size(); ++i) {
            EXPECT_EQ(direct.points[i].name, fromTable.points[i].name);
            // memcmp over the 8 bytes compares the doubles bit for bit, so a different rounding of
            // a long number or a different sign of zero would show, which == would miss for zeros.
            EXPECT_EQ(std::memcmp(&direct.points[i].north, &fromTable.points[i].north, 8), 0);
            EXPECT_EQ(std::memcmp(&direct.points[i].east, &fromTable.points[i].east, 8), 0);
        }
        ASSERT_EQ(direct.observations.size(), fromTable.observations.size());
        for (size_t i = 0; i < direct.observations.size(); ++i) {
            EXPECT_EQ(direct.observations[i].kind, fromTable.observations[i].kind);
            EXPECT_EQ(direct.observations[i].point, fromTable.observations[i].point);
            EXPECT_EQ(
                std::memcmp(&direct.observations[i].value, &fromTable.observations[i].value, 8), 0);
        }
    }
}

// The point lines cut into pieces read side by side, the pieces as small as a byte so that the
// cuts fall everywhere (inside a line, after a CR, between the CR and the LF of a pair): the
// same survey, bit for bit and in the same order, and the same failure as one piece read alone,
// for every number of pieces.
TEST(ParseKnownPointsSurvey, PiecesReadSideBySideAsOne) {
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"CR LF",
         "S1,1000,2000\r\nA,1,2,3,0,5\r\nB,1.5,2.5,0,4,0\r\nC,7,8,9,10,11\r\n"
         "D,-1,-2,0,0,0\r\nE,1e3,2,300,0,1\r\n"},
        {"LF, no final line end", "S1,1000,2000\nA,1,2,3,0,5\nB,1.5,2.5,0,4,0\nC,7,8,9\nD,1,2"},
        {"lone CR and mixed ends",
         "S1,1000,2000\rA,1,2,3,0,5\rB,3,4,0,4,0\r\nC,5,6,1,2,3\n"
         "D,7,8,0,0,9\r\rE,1,1,1,1,1\r\n"},
        {"no point line", "S1,1000,2000\r\n"},
        {"only the station, no line end", "S1,1000,2000"},
        {"an empty line late",
         "S1,1000,2000\r\nA,1,2,3,0,5\r\nB,1,2,3,0,5\r\nC,1,2,3,0,5\r\n"
         "D,1,2,3,0,5\r\n\r\nE,1,2,3,0,5\r\n"},
        {"a failure in the last line",
         "S1,1000,2000\nA,1,2,3,0,5\nB,1,2,3,0,5\nC,1,2,3,0,5\n"
         "D,1,2,3,0,5\nE,1,2,3,0,-5\n"},
        {"two failures: the earlier one",
         "S1,1000,2000\r\nA,1,2,3,0,5\r\nB,1,x,3,0,5\r\nC,1,2,3,0,5\r\nD,1,2,3,0,5\r\n"
         "E,1,2,3,0,5\r\nF,1,2,900,0,5\r\n"},
    };
    // Returns the survey and leaves the error empty, or returns an empty survey with the error
    // text.
    const auto read = [](const std::string& bytes, unsigned jobs, StationInput& station,
                         std::string& error) {
        error.clear();
        try {
            // jobs is the number of pieces the bytes are cut into.
            return ParseKnownPointsSurvey(bytes, station, jobs, 1);
        } catch (const SurveyError& e) {
            error = e.what();
        }
        return Survey();
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StationInput oneStation;
        std::string oneError;
        // One piece is the reference every other count must equal.
        const Survey one = read(c.bytes, 1, oneStation, oneError);
        // Up to 40 pieces, so the shorter books are cut into pieces of about a byte.
        for (unsigned jobs = 2; jobs <= 40; ++jobs) {
            SCOPED_TRACE(jobs);
            StationInput station;
            std::string error;
            const Survey pieces = read(c.bytes, jobs, station, error);
            // ASSERT stops this count at the first different error, before sizes are compared.
            ASSERT_EQ(error, oneError);
            EXPECT_EQ(station.name, oneStation.name);
            EXPECT_EQ(station.east, oneStation.east);
            ASSERT_EQ(pieces.points.size(), one.points.size());
            for (size_t i = 0; i < one.points.size(); ++i) {
                EXPECT_EQ(pieces.points[i].name, one.points[i].name);
                EXPECT_EQ(std::memcmp(&pieces.points[i].north, &one.points[i].north, 8), 0);
                EXPECT_EQ(std::memcmp(&pieces.points[i].east, &one.points[i].east, 8), 0);
            }
            ASSERT_EQ(pieces.observations.size(), one.observations.size());
            for (size_t i = 0; i < one.observations.size(); ++i) {
                EXPECT_EQ(pieces.observations[i].kind, one.observations[i].kind);
                EXPECT_EQ(pieces.observations[i].point, one.observations[i].point);
                EXPECT_EQ(std::memcmp(&pieces.observations[i].value, &one.observations[i].value, 8),
                          0);
            }
        }
    }
    // The failures name the rows of the file, counted across the pieces.
    StationInput station;
    std::string error;
    // In "an empty line late" the empty line is table row 5 (A to D are rows 1 to 4). It fails as
    // "riga 5" though it falls in a later piece.
    read(cases[5].bytes, 4, station, error);
    EXPECT_NE(error.find("riga 5,"), std::string::npos) << error;
    // B's "x" is row 2 and F's 900 is row 6; with four pieces the earlier row must still be the
    // one reported.
    read(cases[7].bytes, 4, station, error);
    EXPECT_NE(error.find("riga 2,"), std::string::npos) << error;
}

TEST(ParseKnownPoints, AFileWithoutPointLinesKeepsRowOne) {
    StationInput station;
    platform::TextGrid t = TenRows();
    ParseKnownPoints("S1,1,2\r\n", station, t);
    // With no point line the table keeps its row count down to row 1, which stays as it was ("x1"
    // in all six cells); rows 2 to 10 go.
    EXPECT_EQ(DataRows(t), (std::vector<Row>{Row(6, "x1")}));
    EXPECT_EQ(station.name, "S1");
}

TEST(WithStationCoordinates, ReplacesNorthAndEastOfLineOneAndNothingElse) {
    const struct {
        const char* name;
        std::string bytes;
        std::string updated;
    } cases[] = {
        {"CR LF", "100,5123.40,2345.70\r\nA,1,2,3,4,5\r\n",
         "100,5123.4012,2345.6987\r\nA,1,2,3,4,5\r\n"},
        {"LF, no end on the last line", "100,,\nA,1,2,3,4,5",
         "100,5123.4012,2345.6987\nA,1,2,3,4,5"},
        {"CR", "S 1,1,2\rA,1,2,3,4,5\r\r", "S 1,5123.4012,2345.6987\rA,1,2,3,4,5\r\r"},
        {"only the station line", "100,1,2", "100,5123.4012,2345.6987"},
        {"only a name and a north", "100,1\r\n", "100,5123.4012,2345.6987\r\n"},
        {"no comma: the name is the whole line", "STAZIONE\r\n",
         "STAZIONE,5123.4012,2345.6987\r\n"},
        {"empty station line", "\r\nA,1,2,3,4,5\r\n", ",5123.4012,2345.6987\r\nA,1,2,3,4,5\r\n"},
        {"code page bytes kept", "CITT\xC0,1,2\r\n\xE8,1,2,3,4,5\r\n",
         "CITT\xC0,5123.4012,2345.6987\r\n\xE8,1,2,3,4,5\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // For "100,,", the empty fields get the new texts. A line with no comma is taken whole as
        // the name and gains two fields.
        const std::string updated = WithStationCoordinates(c.bytes, "5123.4012", "2345.6987");
        EXPECT_EQ(updated, c.updated);
        // Loaded again: the new coordinates and the same known points.
        StationInput before;
        StationInput after;
        platform::TextGrid oldTable = NewKnownPointTable();
        platform::TextGrid newTable = NewKnownPointTable();
        // Parsing the old and the new bytes must give the same name and the same point rows, only
        // the coordinates differ.
        ParseKnownPoints(c.bytes, before, oldTable);
        ParseKnownPoints(updated, after, newTable);
        EXPECT_EQ(after.name, before.name);
        EXPECT_EQ(after.north, "5123.4012");
        EXPECT_EQ(after.east, "2345.6987");
        EXPECT_EQ(DataRows(newTable), DataRows(oldTable));
    }
    try {
        // Empty bytes have no station line to rewrite: EmptyFile.
        WithStationCoordinates("", "1", "2");
        ADD_FAILURE() << "no error";
    } catch (const SurveyError& e) {
        EXPECT_EQ(e.Code(), Fault::EmptyFile);
    }
}

// A line 1 of more than three fields holds a name written with its comma (or is no station's
// line): cut at its first comma it would change the name without a word, so it is refused.
TEST(WithStationCoordinates, ALineOneOfMoreThanThreeFieldsIsRefused) {
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"a station named 1,0", "1,0,100,200\r\nA,1,2,3,4,5\r\n"},
        {"a name with a comma and a blank", "CAMPANILE, CROCE,1,2\n"},
        {"an empty fourth field", "100,1,2,\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            WithStationCoordinates(c.bytes, "5123.4012", "2345.6987");
            ADD_FAILURE() << "no error";
        } catch (const SurveyError& e) {
            EXPECT_EQ(e.Code(), Fault::CommaInName);
            const std::string line1 = c.bytes.substr(0, c.bytes.find_first_of("\r\n"));
            EXPECT_NE(std::string(e.what()).find("(" + line1 + ")"), std::string::npos) << e.what();
        }
    }
}

TEST(LoadKnownPoints, AFailedLoadChangesNothing) {
    testsupport::TempDir dir;
    testsupport::WriteBytes(dir.File("vuoto.not"), "");
    const struct {
        const char* name;
        std::string path;
        std::string message;
    } cases[] = {
        {"empty file", dir.File("vuoto.not"), "Il file di punti noti vuoto.not \xE8 vuoto!!"},
        {"missing file", dir.File("manca.not"), "Cannot open file " + dir.File("manca.not")},
        {"a folder", dir.Path(), "Cannot open file " + dir.Path()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Preset edits show that a failed load leaves the station untouched too.
        StationInput station{"S", "1", "2"};
        platform::TextGrid t = TenRows();
        try {
            LoadKnownPoints(c.path, station, t);
            ADD_FAILURE() << "no error";
        } catch (const platform::Error& e) {
            // An empty file is named by its name alone, while a missing file or a folder is quoted
            // with the full path.
            EXPECT_EQ(e.what(), c.message);
        }
        EXPECT_EQ(DataRows(t), DataRows(TenRows()));
        EXPECT_EQ(station.name, "S");
        EXPECT_EQ(station.north, "1");
        EXPECT_EQ(station.east, "2");
    }
}

TEST(SaveKnownPoints, WritesTheTextsAsTheyAreAndReadsBackTheSame) {
    testsupport::TempDir dir;
    const StationInput station{"STAZ 1", "4821.30", "1597.25"};
    platform::TextGrid t = NewKnownPointTable();
    t.SetRowCount(4);
    const std::vector<Row> rows = {{"TRIG 45", "5402.118", "2210.604", "388.8577", "0.00", ""},
                                   {"", "0.00", "0.00", "0.00", "0.00", "0.00"},
                                   {"CITT\xC0 ALTA", " 1.5", "2", "3", "4", "5"}};
    for (int r = 1; r <= 3; ++r) {
        for (int c = 0; c < 6; ++c) {
            t.SetCell(c, r, rows[static_cast<size_t>(r - 1)][static_cast<size_t>(c)]);
        }
    }
    const std::string path = dir.File("stazione.not");
    // Each line ends with CR LF and every cell is written as typed. An empty last cell leaves the
    // line ending in a comma.
    SaveKnownPoints(path, station, t);
    EXPECT_EQ(testsupport::ReadBytes(path),
              "STAZ 1,4821.30,1597.25\r\n"
              "TRIG 45,5402.118,2210.604,388.8577,0.00,\r\n"
              ",0.00,0.00,0.00,0.00,0.00\r\n"
              "CITT\xC0 ALTA, 1.5,2,3,4,5\r\n");

    StationInput back;
    platform::TextGrid loaded = TenRows();
    // Loading back into TenRows gives exactly the three written rows: the old ten are replaced.
    LoadKnownPoints(path, back, loaded);
    EXPECT_EQ(back.name, "STAZ 1");
    EXPECT_EQ(back.north, "4821.30");
    EXPECT_EQ(back.east, "1597.25");
    EXPECT_EQ(DataRows(loaded), rows);
}

// The file separates its fields by commas: a comma in any field but the last of its line would
// read back as one field more. Such a table is refused before the file is touched, with the name
// (or the cell) and its row; commas where the line takes them back whole stay.
TEST(SaveKnownPoints, ACommaThatWouldNotReadBackIsRefusedAndTheOldFileStays) {
    // Any field but the last of a line, including the station's name and north, is refused if it
    // holds a comma, because the reader joins only the extra fields into the last column.
    const Row good = {"A", "1", "2", "3", "4", "5"};
    const struct {
        const char* name;
        StationInput station;
        std::vector<Row> rows;
        Fault code;
        std::string message;
    } cases[] = {
        {"a point's name",
         {"S1", "1", "2"},
         {good, good, {"CAMPANILE, CROCE", "1", "2", "3", "4", "5"}},
         Fault::CommaInName,
         "Il nome 'CAMPANILE, CROCE' (riga 3) contiene una virgola: i file di punti noti e di "
         "coordinate separano i campi con la virgola e lo rileggerebbero diviso in due. Togli la "
         "virgola dal nome!!"},
        {"the station's name",
         {"1,0", "1", "2"},
         {good},
         Fault::CommaInName,
         "Il nome della stazione '1,0' contiene una virgola: i file di punti noti e di "
         "coordinate separano i campi con la virgola e lo rileggerebbero diviso in due. Togli la "
         "virgola dal nome!!"},
        {"a north with a decimal comma",
         {"S1", "1", "2"},
         {good, {"B", "1,5", "2", "3", "4", "5"}},
         Fault::CommaInField,
         "La riga 2, colonna \"X / N\" ('1,5') contiene una virgola: i file di punti noti e di "
         "coordinate separano i campi con la virgola e lo rileggerebbero diviso in due. Scrivi i "
         "decimali con il punto!!"},
        {"an exterior bearing",
         {"S1", "1", "2"},
         {{"B", "1", "2", "3", "4,5", "5"}},
         Fault::CommaInField,
         "La riga 1, colonna \"Anom. Est.\" ('4,5') contiene una virgola: i file di punti noti "
         "e di coordinate separano i campi con la virgola e lo rileggerebbero diviso in due. "
         "Scrivi i decimali con il punto!!"},
        {"the station's north",
         {"S1", "4821,30", "2"},
         {good},
         Fault::CommaInField,
         "La riga 0, colonna \"X/N provvisorie\" ('4821,30') contiene una virgola: i file di "
         "punti noti e di coordinate separano i campi con la virgola e lo rileggerebbero diviso "
         "in due. Scrivi i decimali con il punto!!"},
    };
    testsupport::TempDir dir;
    const std::string path = dir.File("stazione.not");
    const std::string old = "OLD,1,2\r\nA,1,2,3,4,5\r\n";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The old file is written again before each case, so its bytes after the refused save
        // prove it was not touched.
        testsupport::WriteBytes(path, old);
        const platform::TextGrid table = testsupport::WithDataRows(NewKnownPointTable(), c.rows);
        try {
            SaveKnownPoints(path, c.station, table);
            ADD_FAILURE() << "no error";
        } catch (const SurveyError& e) {
            EXPECT_EQ(e.Code(), c.code);
            // Table rows count from 1; the station's fields are reported as row 0.
            EXPECT_EQ(e.what(), c.message);
        }
        EXPECT_EQ(testsupport::ReadBytes(path), old);
    }
}

// Whatever the writer accepts reads back to the same station and table: commas at the ends of
// the lines included.
TEST(SaveKnownPoints, WhatIsWrittenReadsBackToTheSameTable) {
    const struct {
        const char* name;
        StationInput station;
        std::vector<Row> rows;
    } cases[] = {
        {"plain", {"S1", "1", "2"}, {{"A", "1", "2", "3", "4", "5"}}},
        {"a side with a comma", {"S1", "1", "2"}, {{"A", "1", "2", "3", "4", "5,6"}}},
        {"a station east with commas", {"S1", "1", "2,3,4"}, {{"A", "1", "2", "3", "4", "5"}}},
        {"empty cells and blanks",
         {" S ", "", ""},
         {{"", "", "", "", "", ""}, {" P 1 ", " 1", "2 ", "", "0.00", " "}}},
        {"Windows-1252 names",
         {"CITT\xC0", "1", "2"},
         {{"\xE8 PUNTO \xB0", "1", "2", "3", "4", "5"}}},
    };
    testsupport::TempDir dir;
    const std::string path = dir.File("stazione.not");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const platform::TextGrid table = testsupport::WithDataRows(NewKnownPointTable(), c.rows);
        SaveKnownPoints(path, c.station, table);
        StationInput back;
        platform::TextGrid loaded = TenRows();
        LoadKnownPoints(path, back, loaded);
        EXPECT_EQ(back.name, c.station.name);
        EXPECT_EQ(back.north, c.station.north);
        EXPECT_EQ(back.east, c.station.east);
        EXPECT_EQ(DataRows(loaded), c.rows);
    }
}

TEST(SaveKnownPoints, AFailedSaveLeavesNoFile) {
    testsupport::TempDir dir;
    const std::string path = dir.File("manca/stazione.not");
    // The folder of the path does not exist, so opening fails with FileError and no file appears.
    EXPECT_THROW(SaveKnownPoints(path, {"S", "1", "2"}, NewKnownPointTable()), platform::FileError);
    EXPECT_FALSE(testsupport::FileExists(path));
}

}  // namespace
}  // namespace ortix
