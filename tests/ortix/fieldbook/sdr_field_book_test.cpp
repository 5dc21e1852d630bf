// The SDR reader: the fields of the records at their positions, the set-ups that "02" records
// and a change of station open, the target height of "03" records, and the order of coordinates
// the header gives.

#include "ortix/fieldbook/sdr_field_book.h"

#include "ortix/model/errors.h"
#include "tests/ortix/fieldbook/book_fixtures.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace ortix {
namespace {

using testsupport::FixtureBytes;
using testsupport::ReadBook;

constexpr double kLengthTol = 1e-9;

// An SDR33 record of 16-character fields after its four-character code.
std::string Record(const std::string& code, const std::vector<std::string>& fields) {
    std::string r = code;
    for (const std::string& field : fields) {
        r += field + std::string(16 - field.size(), ' ');
    }
    return r;
}

// An SDR33 observation record: each field padded to 16 characters, names left-justified.
std::string Record33(const std::string& station, const std::string& target,
                     const std::string& slope, const std::string& zenith,
                     const std::string& horizontal, const std::string& description = "") {
    return Record("09F1", {station, target, slope, zenith, horizontal, description});
}

// An SDR33 header in gon with the order of coordinates at character 45.
std::string Header33(char coordinateOrder) {
    std::string h = "00NMSDR33 V04-04.34    12-Mar-24 09:41";
    h.resize(40, ' ');
    return h + "2111" + coordinateOrder + "1";
}

TEST(SdrFieldReaders, TakeTheFieldsAtTheirPositionsTrimmed) {
    struct Case {
        const char* name;
        std::string record;
        std::string version;
        std::vector<std::string> fields;  // station, target, slope, zenith, horizontal, description
    };
    const Case cases[] = {
        {"version 20",
         "09F1S1  P1      12.345  100.0000   50.0000kerb            ",
         "20",
         {"S1", "P1", "12.345", "100.0000", "50.0000", "kerb"}},
        {"version 20, full fields",
         "09F100011001153.55000090.3611111104.975000FIT-TEST-LONG-16",
         "20",
         {"0001", "1001", "153.550000", "90.3611111", "104.975000", "FIT-TEST-LONG-16"}},
        {"version 20, blank distance",
         "09F100011001          90.2166666114.030555",
         "20",
         {"0001", "1001", "0.00", "90.2166666", "114.030555", ""}},
        {"version 33, right-justified names",
         Record33("           STLEV", "          KRYSHA", "79.32300000", "122.85694444",
                  "212.36416667", "spigolo"),
         "33",
         {"STLEV", "KRYSHA", "79.32300000", "122.85694444", "212.36416667", "spigolo"}},
        {"version 33, blank distance",
         Record33("S1", "C", "", "101.2345", "300.1000"),
         "33",
         {"S1", "C", "0.00", "101.2345", "300.1000", ""}},
        // Only a whole field of blanks is an angle-only sight; a record cut short inside the
        // distance field has no distance.
        {"version 33, record ends in the distance field",
         "09F1S1              C       ",
         "33",
         {"S1", "C", "", "", "", ""}},
        {"version 33, record ends after the station", "09F1S1", "33", {"S1", "", "", "", "", ""}},
        {"other version", Record33("S1", "A", "1", "2", "3", "d"), "30", {"", "", "", "", "", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<std::string> fields = {
            std::string(SdrStationName(c.record, c.version)),
            std::string(SdrTargetName(c.record, c.version)),
            std::string(SdrSlopeDistance(c.record, c.version)),
            std::string(SdrZenithReading(c.record, c.version)),
            std::string(SdrHorizontalReading(c.record, c.version)),
            std::string(SdrDescription(c.record, c.version)),
        };
        EXPECT_EQ(fields, c.fields);
    }
}

// What a set-up must hold; nullopt: not recorded.
struct ExpectedSetup {
    std::string station;
    size_t line;
    std::optional<double> north, east, height, instrumentHeight;
    size_t sights;
    std::optional<double> targetHeight;  // of its sights, all alike
    bool sameTargetHeight = true;        // false: the sights' target heights are checked apart
};

void ExpectSetups(const FieldBook& book, const std::vector<ExpectedSetup>& expected) {
    ASSERT_EQ(book.setups.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        const StationSetup& s = book.setups[i];
        const ExpectedSetup& e = expected[i];
        SCOPED_TRACE("set-up " + std::to_string(i + 1) + " " + e.station);
        EXPECT_EQ(s.station, e.station);
        EXPECT_EQ(s.line, e.line);
        for (const auto& [actual, wanted] :
             {std::pair{s.north, e.north}, std::pair{s.east, e.east}, std::pair{s.height, e.height},
              std::pair{s.instrumentHeight, e.instrumentHeight}}) {
            ASSERT_EQ(actual.has_value(), wanted.has_value());
            if (wanted) {
                EXPECT_NEAR(*actual, *wanted, kLengthTol);
            }
        }
        EXPECT_EQ(s.sights.size(), e.sights);
        for (const Reading& sight : s.sights) {
            if (!e.sameTargetHeight) {
                break;
            }
            ASSERT_EQ(sight.targetHeight.has_value(), e.targetHeight.has_value());
            if (e.targetHeight) {
                EXPECT_NEAR(*sight.targetHeight, *e.targetHeight, kLengthTol);
            }
        }
    }
}

// Records read by hand: "02" station, north, east, height, instrument height (east first when
// the header's character 45 is "2"); "03" the target height for the sights after it; a "09"
// record of another station opens a set-up of that station.
TEST(SdrFieldBook, SetupsWithTheirHeightsAndCoordinates) {
    const std::string stations33 = FixtureBytes("sdr/stations-33.sdr");
    // stations-33.sdr: east first (header "212121"); the set-ups of s1 and of S1 again come from
    // "09" records alone.
    ExpectSetups(
        ReadBook(ReadSdrFieldBook, stations33).Book(),
        {{"S1", 5, 2000.0, 1000.0, 100.0, 1.55, 3, std::nullopt},
         {"S2", 10, 2100.0, 1100.0, 101.0, 1.6, 1, std::nullopt},
         {"s1", 12, std::nullopt, std::nullopt, std::nullopt, std::nullopt, 1, std::nullopt},
         {"S1", 13, std::nullopt, std::nullopt, std::nullopt, std::nullopt, 1, std::nullopt}});
    // The same records with north first, and a target height before the first sight and another
    // one (blank: not recorded) after it.
    std::string lines = Header33('1') + "\r\n" +
                        Record("02TP", {"S1", "1000.000", "2000.000", "", "1.550"}) + "\r\n" +
                        Record("03NM", {"1.700"}) + "\r\n" +
                        Record("09F1", {"S1", "A", "10.000", "100.0000", "1.0000"}) + "\r\n" +
                        Record("03NM", {""}) + "\r\n" +
                        Record("09F1", {"S1", "B", "10.000", "100.0000", "2.0000"}) + "\r\n";
    const FieldBookFile file = ReadBook(ReadSdrFieldBook, lines);
    ExpectSetups(file.Book(),
                 {{"S1", 2, 1000.0, 2000.0, std::nullopt, 1.55, 2, std::nullopt, false}});
    EXPECT_NEAR(*file.Book().setups[0].sights[0].targetHeight, 1.7, kLengthTol);
    EXPECT_FALSE(file.Book().setups[0].sights[1].targetHeight);
}

TEST(SdrFieldBook, RealBooksGiveTheirSetups) {
    const std::string dir = testsupport::RealFixturesDir();
    if (dir.empty()) {
        GTEST_SKIP() << "no shared fixtures";
    }
    const struct {
        const char* file;
        std::vector<ExpectedSetup> setups;
    } cases[] = {
        // Header "111121": east first. The target height record holds 0.
        {"sdr33-degrees-crlf.sdr", {{"STLEV", 13, 15102.106, 6594.363, 163.403, 0.9, 14, 0.0}}},
        // Header "113121" ("Coord Order: ENZ" in its notes).
        {"sdr33-stx-lf.sdr", {{"202", 35, -2.422, 4.773, 0.044, 0.0, 17, 0.0}}},
        // SDR20, header "113111": north first, 10-character fields; station 0001 twice.
        {"sdr20-degrees.sdr",
         {{"0001", 10, 0.0, 0.0, 0.0, 1.595, 27, 1.474},
          {"0002", 44, 69.303, 137.031, 0.717, 1.685, 26, 1.474},
          {"0001", 74, 0.0, 0.0, 0.0, 1.571, 8, 1.474},
          {"0003", 86, -14.792, -168.036, -1.154, 1.566, 10, 1.474},
          {"0004", 101, -2.0, -307.399, -1.727, 1.601, 8, 1.474}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const FieldBookFile file =
            ReadBook(ReadSdrFieldBook, platform::ReadFileBytes(dir + "/" + c.file));
        ExpectSetups(file.Book(), c.setups);
    }
}

TEST(SdrFieldBook, ANumberOfAStationOrTargetRecordThatIsNoneIsNamed) {
    const struct {
        const char* name;
        std::string record;
        std::string message;
    } cases[] = {
        {"instrument height", Record("02TP", {"S1", "1000", "2000", "100", "1,55"}),
         "Riga 2 del libretto, altezza strumentale: '1,55' non \xE8 un numero!!"},
        {"north (east first)", Record("02TP", {"S1", "1000", "2000 m", "100", "1.55"}),
         "Riga 2 del libretto, nord: '2000 m' non \xE8 un numero!!"},
        {"target height", Record("03NM", {"1.5a"}),
         "Riga 2 del libretto, altezza del prisma: '1.5a' non \xE8 un numero!!"},
        {"horizontal reading in gon", Record("09F1", {"S1", "A", "10.000", "100.0000", "12?30"}),
         "Riga 2 del libretto, lettura azimutale: '12?30' non \xE8 un numero!!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string bytes = Header33('2') + "\r\n" + c.record + "\r\n";
        auto held = std::make_unique<const std::string>(bytes);
        try {
            ReadSdrFieldBook(platform::SplitLineViews(*held));
            ADD_FAILURE() << "no error";
        } catch (const SurveyError& e) {
            EXPECT_EQ(e.Code(), Fault::Conversion);
            EXPECT_EQ(e.what(), c.message);
        }
    }
}

}  // namespace
}  // namespace ortix
