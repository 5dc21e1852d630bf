/*
 * Tests the field-book import. ReadFieldBook takes raw bytes, an extension that picks the reader
 * (SDR, Pregeo .dat or GSI), a station name, a table, an optional progress callback and an
 * optional set-up number. It replaces the table's data rows with that set-up's readings as text
 * and keeps the title row. The tests build SDR33 text with Header33 and Record33 or load fixtures,
 * then compare whole tables through DataRows. Each failing or cancelled import starts from
 * FilledReadings and must leave those rows as they were. LoadFieldBook and LoadFieldBookFile read
 * the bytes from disk and take the reader from FileExtension.
 */
#include "ortix/files/field_book.h"

#include "ortix/files/formats.h"
#include "ortix/model/errors.h"
#include "ortix/model/tables.h"
#include "platform/errors.h"
#include "platform/textfile.h"
#include "tests/ortix/files/grid_rows.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace ortix {
namespace {

using platform::TextGrid;
using testsupport::DataRows;
using testsupport::Rows;

// A table that a failed or cancelled import must leave exactly as it was.
TextGrid FilledReadings() {
    // NewReadingTable gives the title row; SetRowCount(3) adds rows 1 and 2. They get distinct
    // texts, so any overwrite or removal shows in a comparison.
    TextGrid readings = NewReadingTable();
    readings.SetRowCount(3);
    readings.FillRow(1, "old");
    readings.FillRow(2, "older");
    return readings;
}

std::string Fixture(const std::string& name) {
    // Names are relative to the fixtures folder, because TestDataFile prefixes the absolute data
    // directory.
    return platform::ReadFileBytes(testsupport::TestDataFile(name));
}

// An SDR33 observation record: each field padded to 16 characters, names left-justified.
std::string Record33(const std::string& station, const std::string& target,
                     const std::string& slope, const std::string& zenith,
                     const std::string& horizontal, const std::string& description = "") {
    // The record starts with its code; the "other record codes" case swaps the first two
    // characters for "08" to get a line the reader must skip.
    std::string r = "09F1";
    for (const std::string& field : {station, target, slope, zenith, horizontal, description}) {
        // Every field must be at most 16 characters, since the pad length is the unsigned value 16
        // - field.size().
        r += field + std::string(16 - field.size(), ' ');
    }
    return r;
}

// An SDR33 header with the version and the angle-unit code at character 41.
std::string Header33(char angleUnit) {
    // Characters 8-9 of this line read "33"; the "other version" case swaps the first nine
    // characters for "00NMSDR30" and gets no readings.
    std::string h = "00NMSDR33 V04-04.34    12-Mar-24 09:41";
    // resize pads or cuts the text to exactly 40 characters, so the unit code appended next is
    // always character 41.
    h.resize(40, ' ');
    return h + angleUnit + "12121";
}

// The set-ups of stations-33.sdr: 1 S1 (line 5: A, B, C), 2 S2 (line 10: A), 3 s1 (line 12: X,
// a record of another station opens a set-up) and 4 S1 (line 13: D, S1 again).
TEST(ReadFieldBook, Sdr33GivesTheReadingsOfOneSetupInFileOrder) {
    const std::string bytes = Fixture("sdr/stations-33.sdr");
    TextGrid readings = FilledReadings();
    // Set-ups are numbered in file order across all stations, starting at 1. Number 1 here picks
    // the first S1 block only, without asking.
    ASSERT_TRUE(ReadFieldBook(bytes, ".sdr", "S1", readings, {}, 1));
    // 25.5 x sin(100 gon); 100 x sin(99.5 gon) = 99.99692; blank distance. No target height.
    EXPECT_EQ(DataRows(readings),
              (Rows{
                  {"A", "12.3456", "100.0000", "25.500", "25.500", "pillar", ""},
                  {"B", "150.0000", "99.5000", "100.000", "99.997", "", ""},
                  {"C", "300.1000", "101.2345", "0.00", "0.000", "angle only", ""},
              }));
    // The import rewrites only the data rows: row 0 must still equal kReadingTitles.
    EXPECT_EQ(testsupport::TitleRow(readings),
              std::vector<std::string>(kReadingTitles.begin(), kReadingTitles.end()));

    // 50 x sin(50 gon) = 35.35534.
    ASSERT_TRUE(ReadFieldBook(bytes, ".sdr", "S1", readings, {}, 4));
    EXPECT_EQ(DataRows(readings),
              (Rows{{"D", "399.9999", "50.0000", "50.000", "35.355", "roof", ""}}));

    // S2 has a single set-up, so no number is needed and the default reads it.
    ASSERT_TRUE(ReadFieldBook(bytes, ".sdr", "S2", readings));
    EXPECT_EQ(DataRows(readings), (Rows{{"A", "42.0000", "100.0000", "80.000", "80.000", "", ""}}));

    // S1 was set up twice: the circle was turned in between, so its readings are never merged.
    readings = FilledReadings();
    try {
        // Without a number and with two S1 set-ups, the reader refuses to choose. Its message
        // lists each set-up with its number, instrument height or "not recorded", reading count
        // and first and last target.
        ReadFieldBook(bytes, ".sdr", "S1", readings);
        ADD_FAILURE() << "no error";
    } catch (const SurveyError& e) {
        EXPECT_EQ(e.Code(), Fault::SeveralSetups);
        EXPECT_STREQ(e.what(),
                     "La stazione S1 ha 2 stazionamenti nel libretto: scegli quale usare.\n"
                     "  1: S1, altezza strumentale 1.550, 3 letture, da A a C\n"
                     "  4: S1, altezza strumentale non registrata, 1 lettura, da D a D");
    }
    // The throw happens before the table is written, so the filled rows survive.
    EXPECT_EQ(DataRows(readings), DataRows(FilledReadings()));
}

// The set-ups of stations-20.sdr: 1 S1 (P1, P2), 2 S2 (P1) and 3 S1 (P3), opened by the station
// of the "09" records.
TEST(ReadFieldBook, Sdr20GivesTheReadingsOfOneSetup) {
    const std::string bytes = Fixture("sdr/stations-20.sdr");
    TextGrid readings = FilledReadings();
    ASSERT_TRUE(ReadFieldBook(bytes, ".sdr", "S1", readings, {}, 1));
    // The "08" record of P3 is no observation.
    EXPECT_EQ(DataRows(readings),
              (Rows{
                  {"P1", "50.0000", "100.0000", "12.345", "12.345", "kerb", ""},
                  {"P2", "120.5000", "97.5000", "0.00", "0.000", "angle only", ""},
              }));
    // 20 x sin(90 gon) = 19.75377.
    ASSERT_TRUE(ReadFieldBook(bytes, ".sdr", "S1", readings, {}, 3));
    EXPECT_EQ(DataRows(readings),
              (Rows{{"P3", "250.0000", "90.0000", "20.000", "19.754", "", ""}}));
    // S1 has set-ups 1 and 3 here, so leaving the number out throws as in the SDR33 book.
    EXPECT_THROW(ReadFieldBook(bytes, ".sdr", "S1", readings), SurveyError);
}

// Angles in degrees or mils come out as gon with eight decimals, while gon values are copied as
// written, with four decimals in these files.
TEST(ReadFieldBook, SdrAnglesInDegreesOrMilsAreConvertedToGon) {
    TextGrid readings = FilledReadings();
    // A lone STX line before the header, LF line ends, degrees (character 41 "1").
    ASSERT_TRUE(ReadFieldBook(Fixture("sdr/degrees-stx-lf.sdr"), ".sdr", "ST", readings));
    // 359.99944444 deg x 400 / 360 = 399.99938271 gon; 20 x sin(45 deg) = 14.14214.
    EXPECT_EQ(DataRows(readings),
              (Rows{
                  {"T1", "200.00000000", "100.00000000", "10.000", "10.000", "", ""},
                  {"T2", "399.99938271", "50.00000000", "20.000", "14.142", "", ""},
                  {"T3", "0.00000000", "90.00000000", "0.00", "0.000", "", ""},
              }));

    // Mils: 6400 to the circle.
    const std::string mils =
        Header33('3') + "\r\n" + Record33("ST", "M1", "10.000", "1600", "3200") + "\r\n";
    // Mils: 1600 x 400 / 6400 = 100 gon zenith and 3200 x 400 / 6400 = 200 gon horizontal; with
    // zenith 100 the horizontal distance equals the slope, 10.000.
    ASSERT_TRUE(ReadFieldBook(mils, ".sdr", "ST", readings));
    EXPECT_EQ(DataRows(readings),
              (Rows{{"M1", "200.00000000", "100.00000000", "10.000", "10.000", "", ""}}));
}

TEST(ReadFieldBook, SdrCasesThatEndNormally) {
    const std::string record = Record33("S1", "A", "10.000", "100.0000", "5.0000");
    // In gon the angle and slope texts are copied as typed; only the horizontal distance is
    // computed, with three decimals.
    const Rows oneReading = {{"A", "5.0000", "100.0000", "10.000", "10.000", "", ""}};
    struct Case {
        const char* name;
        std::string bytes;
        std::string extension;
        std::string station;
        Rows rows;
    };
    // Every case here returns true, also when no reading is found or the file is not an SDR book;
    // only the rows differ.
    const Case cases[] = {
        {"gon header", Header33('2') + "\r\n" + record, ".sdr", "S1", oneReading},
        {"blank angle unit means gon", Header33(' ') + "\r\n" + record, ".sdr", "S1", oneReading},
        {"extension in any case", Header33('2') + "\r\n" + record, ".Sdr", "S1", oneReading},
        {"STX byte in front of the header", "\x02" + Header33('2') + "\r\n" + record, ".SDR", "S1",
         oneReading},
        {"station not in the book", Header33('2') + "\r\n" + record, ".sdr", "S9", {}},
        {"a trailing blank in the station typed never matches",
         Header33('2') + "\r\n" + record,
         ".sdr",
         "S1 ",
         {}},
        {"station names are case-sensitive", Header33('2') + "\r\n" + record, ".sdr", "s1", {}},
        {"other version",
         "00NMSDR30" + Header33('2').substr(9) + "\r\n" + record,
         ".sdr",
         "S1",
         {}},
        // Without a "00" line the header is line 1, here a record whose characters 8-9 read "33".
        {"line 1 is never a record",
         Record33("ABC33", "A", "1", "100", "2") + "\r\n" + Record33("ABC33", "B", "1", "100", "3"),
         ".sdr",
         "ABC33",
         {{"B", "3", "100", "1", "1.000", "", ""}}},
        {"only a header", Header33('2'), ".sdr", "S1", {}},
        {"other record codes", Header33('2') + "\r\n08" + record.substr(2), ".sdr", "S1", {}},
        {"other extension keeps one empty data row",
         Header33('2') + "\r\n" + record,
         ".txt",
         "S1",
         {{"", "", "", "", "", "", ""}}},
    };
    // Each case starts from the filled table, so an empty expectation proves the old rows were
    // removed.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TextGrid readings = FilledReadings();
        EXPECT_TRUE(ReadFieldBook(c.bytes, c.extension, c.station, readings));
        EXPECT_EQ(DataRows(readings), c.rows);
        // Even the unknown ".txt" extension, which leaves one empty data row, keeps the title row.
        EXPECT_EQ(readings.Cell(0, 0), kReadingTitles[0]);
    }
}

// A failed import leaves the table as it was, readings read before the fault included, and the
// error quotes the text at fault.
TEST(ReadFieldBook, ErrorsLeaveTheTableAsItWas) {
    const std::string good = Record33("S1", "A", "10.000", "100.0000", "5.0000");
    struct Case {
        const char* name;
        std::string bytes;
        std::string extension;
        std::string station;
        std::string message;
        // Zero leaves the set-up unchosen, as in a call without a number.
        int setup = 0;
    };
    const Case cases[] = {
        {"empty station", Header33('2') + "\r\n" + good, ".sdr", "",
         "Inserisci il nome della Stazione!!"},
        {"a set-up the book does not have", Header33('2') + "\r\n" + good, ".sdr", "S1",
         "Il libretto ha 1 stazionamento: il numero 2 non c'\xE8!!", 2},
        {"a set-up of another station", Header33('2') + "\r\n" + good, ".sdr", "S2",
         "Lo stazionamento 1 \xE8 della stazione S1, non di S2!!", 1},
        {"a GSI word with a letter in its number",
         "110001+00000100 21.102+11545200 22.102+09X85300 \r\n", ".gsi", "S1",
         "Riga 1 del libretto, parola '22.102+09X85300': dati non numerici!!"},
        {"empty SDR file", "", ".sdr", "S1", "Il libretto \xE8 vuoto!!"},
        {"bad zenith after a good reading",
         Header33('2') + "\r\n" + good + "\r\n" + Record33("S1", "B", "10", "99,5", "1"), ".sdr",
         "S1", "Riga 3 del libretto, lettura zenitale: '99,5' non \xE8 un numero!!"},
        {"blank zenith", Header33('2') + "\r\n" + Record33("S1", "B", "10", "", "1"), ".sdr", "S1",
         "Riga 2 del libretto, lettura zenitale: '' non \xE8 un numero!!"},
        {"bad distance", Header33('2') + "\r\n" + Record33("S1", "B", "10 m", "100", "1"), ".sdr",
         "S1", "Riga 2 del libretto, distanza inclinata: '10 m' non \xE8 un numero!!"},
        {"bad horizontal reading in degrees",
         Header33('1') + "\r\n" + Record33("S1", "B", "10", "90", "12?30"), ".sdr", "S1",
         "Riga 2 del libretto, lettura azimutale: '12?30' non \xE8 un numero!!"},
        {"unknown angle unit", Header33('7') + "\r\n" + good, ".sdr", "S1",
         "Unit\xE0 angolare del libretto non riconosciuta (7)!!"},
        {"Pregeo long record with a bad zenith", "1|S1|1.5|\r\n2|A|10.0|9x|20.0|1.5|\r\n", ".dat",
         "S1", "Riga 2 del libretto, lettura zenitale: '9x' non \xE8 un numero!!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TextGrid readings = FilledReadings();
        try {
            // The progress argument is empty, so only the set-up number changes between calls.
            ReadFieldBook(c.bytes, c.extension, c.station, readings, {}, c.setup);
            ADD_FAILURE() << "no error";
        } catch (const platform::Error& e) {
            EXPECT_EQ(e.what(), c.message);
        }
        // In "bad zenith after a good reading" A was already parsed, yet none of it reaches the
        // table: rows are written only after the whole set-up is read.
        EXPECT_EQ(DataRows(readings), DataRows(FilledReadings()));
    }
}

// Runs the call and returns the fault code of the SurveyError it throws. If nothing is thrown, it
// records a test failure and returns MissingData.
Fault FaultOf(const std::function<void()>& run) {
    try {
        run();
    } catch (const SurveyError& e) {
        return e.Code();
    }
    ADD_FAILURE() << "no SurveyError";
    return Fault::MissingData;
}

TEST(ReadFieldBook, ErrorKinds) {
    TextGrid readings = FilledReadings();
    EXPECT_EQ(FaultOf([&] { ReadFieldBook("", ".sdr", "S1", readings); }), Fault::EmptyFile);
    // Empty bytes and an empty station give MissingStation, not EmptyFile: the station is checked
    // before the file content.
    EXPECT_EQ(FaultOf([&] { ReadFieldBook("", ".sdr", "", readings); }), Fault::MissingStation);
    // A lone header with an unknown unit code already fails; no record is needed.
    EXPECT_EQ(FaultOf([&] { ReadFieldBook(Header33('9'), ".sdr", "S1", readings); }),
              Fault::UnknownAngleUnit);
    EXPECT_EQ(FaultOf([&] {
                  ReadFieldBook(Header33('2') + "\n" + Record33("S1", "A", "x", "100", "1"), ".sdr",
                                "S1", readings);
              }),
              Fault::Conversion);
    // RequireStationName refuses only the empty name; a single blank passes.
    EXPECT_THROW(RequireStationName(""), platform::UserMessage);
    EXPECT_NO_THROW(RequireStationName(" "));
}

// The set-ups of stations.dat: 1 S1 (line 3: A, B), 2 S1 (line 6: C, D; the GPS record G is
// no reading), 3 S2 (line 10: A) and 4 S1 (line 13, no reading).
TEST(ReadFieldBook, PregeoReadsOneSetupOfTheStation) {
    const std::string bytes = Fixture("pregeo/stations.dat");
    TextGrid readings = FilledReadings();
    // A and B: short records.
    ASSERT_TRUE(ReadFieldBook(bytes, ".dat", "S1", readings, {}, 1));
    EXPECT_EQ(DataRows(readings), (Rows{
                                      {"A", "10.5000", "100.0000", "30.20", "30.20", "", ""},
                                      {"B", "20.5000", "100.0000", "40.10", "40.10", "", ""},
                                  }));
    // The second set-up of S1 follows the first right away: C and D are long records (zenith,
    // slope distance, target height, note); 50 x sin(95 gon) = 49.84587.
    ASSERT_TRUE(ReadFieldBook(bytes, ".dat", "S1", readings, {}, 2));
    EXPECT_EQ(DataRows(readings),
              (Rows{
                  {"C", "30.5000", "95.0000", "50.000", "49.846", "spigolo", "1.600"},
                  {"D", "40.5000", "100.0000", "12.000", "12.000", "", "1.600"},
              }));
    // The extension is matched in any case; S2 is set-up 3 and the only one of its station.
    ASSERT_TRUE(ReadFieldBook(bytes, ".DAT", "S2", readings));
    EXPECT_EQ(DataRows(readings), (Rows{{"A", "50.0000", "100.0000", "12.00", "12.00", "", ""}}));

    // Two set-ups of S1 have readings: one must be chosen. The one without readings is listed.
    try {
        // Set-up 4 of S1 has no readings yet still counts among the set-ups; its line in the
        // message has no first and last target.
        ReadFieldBook(bytes, ".dat", "S1", readings);
        ADD_FAILURE() << "no error";
    } catch (const SurveyError& e) {
        EXPECT_EQ(e.Code(), Fault::SeveralSetups);
        EXPECT_STREQ(e.what(),
                     "La stazione S1 ha 3 stazionamenti nel libretto: scegli quale usare.\n"
                     "  1: S1, altezza strumentale 1.500, 2 letture, da A a B\n"
                     "  2: S1, altezza strumentale 1.500, 2 letture, da C a D\n"
                     "  4: S1, altezza strumentale 1.500, 0 letture");
    }
}

// Every case reads station "S" from a .dat book. A set-up of 0 leaves the choice to the reader,
// which works because each such case has one set-up of S with readings.
TEST(ReadFieldBook, PregeoRecordCases) {
    struct Case {
        const char* name;
        std::string bytes;
        int setup;
        Rows rows;
    };
    // Any other record code ends a run of readings. That is why C, after the record 3, is not read
    // in the first case.
    const Case cases[] = {
        {"readings up to the next other record",
         "1|S|1.5\n2|A|10.5|30.2\n2|B|20.5|40.1\n3|x\n2|C|1|2\n",
         0,
         {{"A", "10.5", "100.0000", "30.2", "30.2", "", ""},
          {"B", "20.5", "100.0000", "40.1", "40.1", "", ""}}},
        {"a record of three fields repeats the last as distance",
         "1|S|\n2|A|10.5\n",
         0,
         {{"A", "10.5", "100.0000", "10.5", "10.5", "", ""}}},
        {"an empty field 5 keeps the short reading",
         "1|S|\n2|A|10.5|30.2||\n",
         0,
         {{"A", "10.5", "100.0000", "30.2", "30.2", "", ""}}},
        {"station on the last line", "1|T|\n2|A|1|2|\n1|S|1.5|", 0, {}},
        {"two blocks with another record between: the second set-up",
         "1|S|\n2|A|1|2|\n5|x|\n1|S|\n2|B|3|4|\n",
         2,
         {{"B", "3", "100.0000", "4", "4", "", ""}}},
        {"another station's readings are not read",
         "1|T|\n2|A|1|2|\n1|S|\n2|B|3|4|\n",
         0,
         {{"B", "3", "100.0000", "4", "4", "", ""}}},
        {"station names compare exactly", "1|S |\n2|A|1|2|\n1|s|\n2|B|3|4|\n", 0, {}},
        {"a GPS run is skipped",
         "1|S|4541881.33,602513.83,4424078.52|0.000|\n"
         "2|1200|-12.332,26.175,8.797|0,0,0,0,0,0|PDOP=2|0.000|\n",
         0,
         {}},
        {"empty file", "", 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TextGrid readings = FilledReadings();
        // An empty .dat book returns true with no rows, while an empty .sdr book throws EmptyFile.
        EXPECT_TRUE(ReadFieldBook(c.bytes, ".dat", "S", readings, {}, c.setup));
        EXPECT_EQ(DataRows(readings), c.rows);
    }
}

TEST(ReadFieldBook, CancellingLeavesTheTableAsItWas) {
    std::string bytes = Header33('2') + "\r\n";
    // 20000 records make the reader report progress several times before the end.
    for (int i = 0; i < 20000; ++i) {
        bytes += Record33("S1", "P" + std::to_string(i), "10.000", "100.0000", "1.0000") + "\r\n";
    }
    std::vector<double> fractions;
    // Returning false cancels. Fractions below 0.5 go on, so the read stops at the first report of
    // 0.5 or more.
    const Progress cancelHalfWay = [&](double fraction) {
        fractions.push_back(fraction);
        return fraction < 0.5;
    };
    TextGrid readings = FilledReadings();
    // A cancelled read returns false and writes nothing: the filled rows stay.
    EXPECT_FALSE(ReadFieldBook(bytes, ".sdr", "S1", readings, cancelHalfWay));
    EXPECT_EQ(DataRows(readings), DataRows(FilledReadings()));
    ASSERT_FALSE(fractions.empty());
    EXPECT_TRUE(std::is_sorted(fractions.begin(), fractions.end()));
    // The last fraction reported is the one answered false, so it lies between 0.5 and 1.
    EXPECT_GE(fractions.back(), 0.5);
    EXPECT_LE(fractions.back(), 1.0);

    int calls = 0;
    // Always true, counting the calls to prove the callback was used.
    const Progress goOn = [&](double) { return ++calls > 0; };
    EXPECT_TRUE(ReadFieldBook(bytes, ".sdr", "S1", readings, goOn));
    // The 20000 readings plus the title row.
    EXPECT_EQ(readings.RowCount(), 20001);
    EXPECT_GT(calls, 0);
}

TEST(LoadFieldBook, ChoosesTheReaderByTheFileExtension) {
    testsupport::TempDir dir;
    const std::string record = Record33("S1", "A", "10.000", "100.0000", "5.0000");
    testsupport::WriteBytes(dir.File("book.SDR"), Header33('2') + "\r\n" + record + "\r\n");
    testsupport::WriteBytes(dir.File("book.dat"), "1|S1|\r\n2|B|1|2|\r\n");
    TextGrid readings = FilledReadings();
    // LoadFieldBook reads the extension from the path, so ".SDR" in upper case still picks the SDR
    // reader.
    ASSERT_TRUE(LoadFieldBook(dir.File("book.SDR"), "S1", readings));
    EXPECT_EQ(DataRows(readings), (Rows{{"A", "5.0000", "100.0000", "10.000", "10.000", "", ""}}));
    ASSERT_TRUE(LoadFieldBook(dir.File("book.dat"), "S1", readings));
    EXPECT_EQ(DataRows(readings), (Rows{{"B", "1", "100.0000", "2", "2", "", ""}}));

    const std::string missing = dir.File("missing.sdr");
    readings = FilledReadings();
    try {
        LoadFieldBook(missing, "S1", readings);
        ADD_FAILURE() << "no error";
    } catch (const platform::FileError& e) {
        // A missing file throws FileError with the full path, before any reader runs.
        EXPECT_EQ(e.what(), "Cannot open file " + missing);
    }
    EXPECT_EQ(DataRows(readings), DataRows(FilledReadings()));
}

TEST(LoadFieldBook, AnEmptyFileIsNamedInItsMessage) {
    testsupport::TempDir dir;
    testsupport::WriteBytes(dir.File("vuoto.sdr"), "");
    TextGrid readings = FilledReadings();
    try {
        LoadFieldBook(dir.File("vuoto.sdr"), "S1", readings);
        ADD_FAILURE() << "no error";
    } catch (const SurveyError& e) {
        EXPECT_EQ(e.Code(), Fault::EmptyFile);
        // Unlike ReadFieldBook's message, this one names the file, by its name alone and not its
        // folder.
        EXPECT_STREQ(e.what(), "Il libretto vuoto.sdr \xE8 vuoto!!");
    }
    EXPECT_EQ(DataRows(readings), DataRows(FilledReadings()));
}

TEST(LoadFieldBookFile, ReadsTheWholeBookByItsExtension) {
    testsupport::TempDir dir;
    testsupport::WriteBytes(dir.File("libretto.GSI"),
                            "110001+000000S1 88..10+00001550 \r\n"
                            "110002+000000P1 21.102+10000000 22.102+10000000 \r\n");
    // LoadFieldBookFile returns the whole parsed book, every set-up and its sights, without
    // choosing a station.
    std::optional<FieldBookFile> file = LoadFieldBookFile(dir.File("libretto.GSI"));
    ASSERT_TRUE(file.has_value());
    ASSERT_EQ(file->Book().setups.size(), 1u);
    EXPECT_EQ(file->Book().setups[0].station, "S1");
    // The texts point into the bytes the file keeps, also after a move.
    const FieldBookFile moved = std::move(*file);
    EXPECT_EQ(moved.Book().setups[0].sights.at(0).point, "P1");

    testsupport::WriteBytes(dir.File("vuoto.gsi"), "");
    testsupport::WriteBytes(dir.File("libretto.txt"), "1|S|\r\n");
    const struct {
        const char* name;
        std::string path;
        Fault fault;
        std::string message;
    } cases[] = {
        {"an empty file", dir.File("vuoto.gsi"), Fault::EmptyFile,
         "Il libretto vuoto.gsi \xE8 vuoto!!"},
        {"another extension", dir.File("libretto.txt"), Fault::UnknownFormat,
         "Libretto non riconosciuto (.txt): le estensioni sono .sdr, .dat e .gsi!!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            LoadFieldBookFile(c.path);
            ADD_FAILURE() << "no error";
        } catch (const SurveyError& e) {
            EXPECT_EQ(e.Code(), c.fault);
            EXPECT_EQ(e.what(), c.message);
        }
    }
    // A missing file gives FileError rather than a SurveyError code.
    EXPECT_THROW(LoadFieldBookFile(dir.File("missing.sdr")), platform::FileError);
    // A cancelled read gives no book.
    EXPECT_FALSE(ReadFieldBookFile(std::string(20000, '\n'), ".dat", [](double) {
                     return false;
                 }).has_value());
}

TEST(FileExtension, IsTheLastDotOfTheFileName) {
    // The extension keeps its dot and its case.
    EXPECT_EQ(FileExtension("/a/b/Rilievo.SDR"), ".SDR");
    EXPECT_EQ(FileExtension("libretto.2024.dat"), ".dat");
    // Only the part after the last slash counts, so a dot in a folder name gives no extension.
    EXPECT_EQ(FileExtension("dir.d/libretto"), "");
    EXPECT_EQ(FileExtension("libretto"), "");
    // A name that starts with a dot is its own extension.
    EXPECT_EQ(FileExtension("dir.d/.nascosto"), ".nascosto");
}

}  // namespace
}  // namespace ortix
