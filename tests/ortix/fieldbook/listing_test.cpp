// The set-up listing and the JSON of the command line, read back with a strict JSON reader.

#include "ortix/fieldbook/listing.h"

#include "ortix/fieldbook/gsi_field_book.h"
#include "ortix/fieldbook/sdr_field_book.h"
#include "tests/ortix/fieldbook/book_fixtures.h"
#include "tests/tools/json_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ortix {
namespace {

using testsupport::FixtureBytes;
using testsupport::Json;
using testsupport::JsonReader;
using testsupport::ReadBook;

// setups-gsi8.gsi: set-up 1 without a station (line 1, A100), S1 (line 2, 1.550, P1 and P2), S2
// (line 7, 1.600, no sight), S3 (line 8, 1.700, P1 and P4).
TEST(SetupListing, OneLinePerSetup) {
    // If the reader returns no book, ReadBook records a test failure and hands on an empty book,
    // so the checks below then fail on counts.
    const FieldBookFile file = ReadBook(ReadGsiFieldBook, FixtureBytes("gsi/setups-gsi8.gsi"));
    const std::vector<SetupSummary> setups = SummariseSetups(file.Book());
    // Each set-up gets one tab-separated line, in the order of the JSON keys below without flags:
    // number, station, instrument height to three decimals, sights, points, first line. An unnamed
    // set-up without a height leaves both of those columns empty.
    EXPECT_EQ(SetupListing(setups),
              "1\t\t\t1\t1\t1\n"
              "2\tS1\t1.550\t2\t2\t2\n"
              "3\tS2\t1.600\t0\t0\t7\n"
              "4\tS3\t1.700\t2\t2\t8\n");
    EXPECT_EQ(setups[1].firstPoint, "P1");
    EXPECT_EQ(setups[1].lastPoint, "P2");
    // A set-up without sights has empty first and last point names.
    EXPECT_EQ(setups[2].firstPoint, "");

    const Json json = JsonReader::Parse(SetupListJson(setups));
    ASSERT_EQ(json.type, Json::Type::Array);
    ASSERT_EQ(json.items.size(), 4u);
    const std::vector<std::string> keys = {
        "setup", "station", "instrument_height", "sights", "points", "line", "flags"};
    for (const Json& item : json.items) {
        // Keys are compared as ordered vectors, so the key order of each object is part of what is
        // checked.
        EXPECT_EQ(item.Keys(), keys);
    }
    EXPECT_EQ(json.items[0]["setup"].number, 1);
    // A missing station or height becomes JSON null, not an empty string or zero.
    EXPECT_EQ(json.items[0]["station"].type, Json::Type::Null);
    EXPECT_EQ(json.items[0]["instrument_height"].type, Json::Type::Null);
    EXPECT_EQ(json.items[1]["station"].text, "S1");
    EXPECT_EQ(json.items[1]["instrument_height"].number, 1.55);
    EXPECT_EQ(json.items[3]["line"].number, 8);
    EXPECT_EQ(json.items[3]["points"].number, 2);
    EXPECT_EQ(json.items[3]["flags"].number, 0);
    // An empty list still gives a valid JSON array.
    EXPECT_EQ(SetupListJson({}), "[]");
}

// faces-rounds-33.sdr (see reduction_test.cpp): set-up 2 of S1 with C flagged; the sights and
// points of both set-ups, and the flags counted.
TEST(ReductionJson, TheReducedSetupInFullPrecision) {
    const FieldBookFile file = ReadBook(ReadSdrFieldBook, FixtureBytes("sdr/faces-rounds-33.sdr"));
    const std::vector<SetupSummary> setups = SummariseSetups(file.Book());
    EXPECT_EQ(SetupListing(setups), "1\tS1\t1.550\t12\t3\t3\n2\tS1\t1.480\t7\t4\t18\n");
    EXPECT_EQ(setups[1].flagged, 1u);

    const ReducedSetup reduced = ReduceSetup(file.Book().setups[1]);
    // The set-up number is given by the caller: 2 here, for index 1.
    const Json json = JsonReader::Parse(ReductionJson(2, reduced));
    EXPECT_EQ(json.Keys(), (std::vector<std::string>{"setup", "station", "instrument_height",
                                                     "collimation_cc", "index_cc", "points"}));
    EXPECT_EQ(json["setup"].number, 2);
    EXPECT_EQ(json["station"].text, "S1");
    // Full precision: the numbers read back as the very doubles of the reduction.
    EXPECT_EQ(json["instrument_height"].number, *reduced.instrumentHeight);
    EXPECT_EQ(json["collimation_cc"].number, *reduced.collimationCc);
    EXPECT_EQ(json["index_cc"].number, *reduced.indexCc);
    const std::vector<Json>& points = json["points"].items;
    ASSERT_EQ(points.size(), 4u);
    const std::vector<std::string> keys = {"name",
                                           "horizontal_gon",
                                           "zenith_gon",
                                           "slope_distance_m",
                                           "horizontal_distance_m",
                                           "target_height_m",
                                           "faces",
                                           "rounds",
                                           "collimation_cc",
                                           "index_cc",
                                           "spread_horizontal_cc",
                                           "spread_zenith_cc",
                                           "spread_distance_mm",
                                           "flags"};
    for (size_t i = 0; i < points.size(); ++i) {
        const Json& p = points[i];
        const ReducedPoint& r = reduced.points[i];
        SCOPED_TRACE(p["name"].text);
        EXPECT_EQ(p.Keys(), keys);
        EXPECT_EQ(p["name"].text, r.point);
        EXPECT_EQ(p["horizontal_gon"].number, *r.horizontal);
        EXPECT_EQ(p["zenith_gon"].number, *r.zenith);
        EXPECT_EQ(p["slope_distance_m"].number, *r.slopeDistance);
        EXPECT_EQ(p["horizontal_distance_m"].type, Json::Type::Null);  // SDR has none
        EXPECT_EQ(p["target_height_m"].number, 1.3);
        ASSERT_EQ(p["faces"].items.size(), 2u);
        EXPECT_EQ(p["faces"].items[0].number, r.facesI);
        EXPECT_EQ(p["faces"].items[1].number, r.facesII);
        EXPECT_EQ(p["rounds"].number, 1);
        EXPECT_EQ(p["spread_horizontal_cc"].type, Json::Type::Null);  // one round
    }
    // C: c = 55 cc, flagged; D: face II only, no c or i.
    EXPECT_EQ(points[1]["collimation_cc"].number, *reduced.points[1].collimationCc);
    // flags is an array of message texts. C has just the collimation one, and the first point has
    // none.
    ASSERT_EQ(points[1]["flags"].items.size(), 1u);
    EXPECT_EQ(points[1]["flags"].items[0].text, "collimazione fuori tolleranza");
    EXPECT_TRUE(points[0]["flags"].items.empty());
    EXPECT_EQ(points[3]["faces"].items[0].number, 0);
    EXPECT_EQ(points[3]["faces"].items[1].number, 1);
    EXPECT_EQ(points[3]["collimation_cc"].type, Json::Type::Null);
    EXPECT_EQ(points[3]["index_cc"].type, Json::Type::Null);
    EXPECT_EQ(points[3]["spread_distance_mm"].type, Json::Type::Null);  // one distance
}

TEST(ReductionJson, ASetupWithoutPairsOrStation) {
    // The literal is split after \xE8 because a hex escape takes every hex digit that follows, and
    // '01' would otherwise join it. A GSI block with no station block before it forms a set-up
    // without a station.
    const FieldBookFile file = ReadBook(ReadGsiFieldBook,
                                        "110001+0000A\xE8"
                                        "01 21.102+10000000 \r\n");
    const Json json = JsonReader::Parse(ReductionJson(1, ReduceSetup(file.Book().setups.at(0))));
    EXPECT_EQ(json["station"].type, Json::Type::Null);
    EXPECT_EQ(json["instrument_height"].type, Json::Type::Null);
    // With a single horizontal reading there are no face pairs, so collimation and index are null.
    EXPECT_EQ(json["collimation_cc"].type, Json::Type::Null);
    EXPECT_EQ(json["index_cc"].type, Json::Type::Null);
    ASSERT_EQ(json["points"].items.size(), 1u);
    EXPECT_EQ(json["points"].items[0]["name"].text, "A\u00e801");  // Windows-1252 to UTF-8
    // The block holds no zenith word 22, so the zenith is null.
    EXPECT_EQ(json["points"].items[0]["zenith_gon"].type, Json::Type::Null);
}

}  // namespace
}  // namespace ortix
