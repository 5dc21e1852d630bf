// The Pregeo reader: set-ups from type 1 records, the short and long forms of type 2, GPS
// records skipped and counted.

#include "ortix/fieldbook/pregeo_field_book.h"

#include "ortix/model/errors.h"
#include "tests/ortix/fieldbook/book_fixtures.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace ortix {
namespace {

using testsupport::FixtureBytes;
using testsupport::ReadBook;

constexpr double kTol = 1e-12;

// setups.dat, record by record: a GPS base (line 3) and two GPS vectors (lines 5 and 6), never
// read as readings; station 100 (line 7) with three long records, the last with no target
// height and a note; station 200 (line 11) without an instrument height, with two short
// records; a type 5 record ends the run, so the short record after it (line 15) forms a set-up
// without a station.
TEST(PregeoFieldBook, SetupsAndBothFormsOfSight) {
    const FieldBookFile file = ReadBook(ReadPregeoFieldBook, FixtureBytes("pregeo/setups.dat"));
    const FieldBook& book = file.Book();
    EXPECT_EQ(book.skippedRecords, 2u);
    ASSERT_EQ(book.setups.size(), 4u);

    const StationSetup& base = book.setups[0];
    EXPECT_EQ(base.station, "1000");
    EXPECT_EQ(base.line, 3u);
    EXPECT_FALSE(base.instrumentHeight);  // a vector, not a height
    EXPECT_TRUE(base.sights.empty());

    const StationSetup& s100 = book.setups[1];
    EXPECT_EQ(s100.station, "100");
    EXPECT_EQ(s100.line, 7u);
    ASSERT_TRUE(s100.instrumentHeight);
    EXPECT_NEAR(*s100.instrumentHeight, 1.624, kTol);
    ASSERT_EQ(s100.sights.size(), 3u);
    const struct {
        const char* point;
        size_t line;
        double horizontal, zenith, slope;
        std::optional<double> target;
        const char* code;
    } long100[] = {
        {"1200", 8, 84.3936, 75.3981, 60.592, 1.532, ""},
        {"1100", 9, 42.8786, 68.3186, 54.768, 1.532, ""},
        {"1300", 10, 120.5, 101.25, 33.1, std::nullopt, "spigolo"},
    };
    for (size_t i = 0; i < 3; ++i) {
        const Reading& s = s100.sights[i];
        SCOPED_TRACE(long100[i].point);
        EXPECT_EQ(s.point, long100[i].point);
        EXPECT_EQ(s.line, long100[i].line);
        EXPECT_EQ(s.source, ReadingSource::PregeoLong);
        EXPECT_NEAR(*s.horizontal, long100[i].horizontal, kTol);
        EXPECT_NEAR(*s.zenith, long100[i].zenith, kTol);
        EXPECT_NEAR(*s.slopeDistance, long100[i].slope, kTol);
        EXPECT_FALSE(s.horizontalDistance);
        EXPECT_EQ(s.targetHeight, Recorded(long100[i].target));  // both from the same text
        EXPECT_EQ(s.code, long100[i].code);
    }

    // The short form: a horizontal distance and no zenith.
    const StationSetup& s200 = book.setups[2];
    EXPECT_EQ(s200.station, "200");
    EXPECT_FALSE(s200.instrumentHeight);
    ASSERT_EQ(s200.sights.size(), 2u);
    const Reading& p100 = s200.sights[0];
    EXPECT_EQ(p100.point, "100");
    EXPECT_EQ(p100.source, ReadingSource::PregeoShort);
    EXPECT_NEAR(*p100.horizontal, 210.0, kTol);
    EXPECT_FALSE(p100.zenith);
    EXPECT_FALSE(p100.slopeDistance);
    EXPECT_NEAR(*p100.horizontalDistance, 45.12, kTol);
    EXPECT_EQ(p100.zenithText, "100.0000");
    EXPECT_EQ(p100.slopeText, "45.120");

    const StationSetup& unnamed = book.setups[3];
    EXPECT_EQ(unnamed.station, "");
    EXPECT_EQ(unnamed.line, 15u);
    ASSERT_EQ(unnamed.sights.size(), 1u);
    EXPECT_EQ(unnamed.sights[0].point, "400");
}

TEST(PregeoFieldBook, ANumberThatIsNoneIsNamed) {
    const struct {
        const char* name;
        std::string record;
        std::string message;
    } cases[] = {
        {"zenith of a long record", "2|A|10.0|9x|20.0|1.5|",
         "Riga 2 del libretto, lettura zenitale: '9x' non \xE8 un numero!!"},
        {"horizontal reading", "2|A|10.5x|20.0|",
         "Riga 2 del libretto, lettura azimutale: '10.5x' non \xE8 un numero!!"},
        {"distance of a short record", "2|A|10.5|20 m|",
         "Riga 2 del libretto, distanza: '20 m' non \xE8 un numero!!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string bytes = "1|S1|1.5|\r\n" + c.record + "\r\n";
        auto held = std::make_unique<const std::string>(bytes);
        try {
            ReadPregeoFieldBook(platform::SplitLineViews(*held));
            ADD_FAILURE() << "no error";
        } catch (const SurveyError& e) {
            EXPECT_EQ(e.Code(), Fault::Conversion);
            EXPECT_EQ(e.what(), c.message);
        }
    }
    // Fields that may be blank are not recorded: the horizontal reading, the distance, the target
    // height; a non-numeric instrument height is none.
    const FieldBookFile file = ReadBook(ReadPregeoFieldBook, "1|S1|chiodo|\r\n2|A|||\r\n");
    const StationSetup& setup = file.Book().setups.at(0);
    EXPECT_FALSE(setup.instrumentHeight);
    ASSERT_EQ(setup.sights.size(), 1u);
    EXPECT_FALSE(setup.sights[0].horizontal);
    EXPECT_FALSE(setup.sights[0].horizontalDistance);
}

}  // namespace
}  // namespace ortix
