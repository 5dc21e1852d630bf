/*
 * Tests the bearing and distance from a station to a target, with bearings in gon (400 to the
 * circle). ComputeBearing reads a TOPERAZIONE record's station and target coordinates and writes
 * its bearing, distance, deltas and quadrant label, while ComputeBearingDistance returns only
 * bearing and distance from four plain numbers. The tests check each quadrant and axis against
 * fixed bearings, require the two functions to agree bit for bit over random sights, and check
 * that a bearing near due north never reaches 400.
 */
#include "ortix/survey/trig.h"

#include "platform/errors.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <random>

namespace ortix {
namespace {

// Both tolerances are absolute: bearings here run up to 400 gon and lengths up to about 141.
constexpr double kAngleTolGon = 1e-12;
constexpr double kLengthTol = 1e-12;
constexpr double kPi = 3.141592653589793;

// A fresh TOPERAZIONE is used with only the target set, so the station is taken to be the origin
// and the target coordinates are also the expected deltas.
TEST(ComputeBearing, EveryQuadrantAndAxis) {
    struct Case {
        const char* name;
        double north, east;  // target; the station is the origin
        double bearing;
        const char* label;
    };
    // The label gives the sign of the east delta, then of the north delta, with 0 for an exact
    // zero. For example, SE (north -100, east 100) is "(+/-)", with bearing 150, halfway between
    // due east (100) and due south (200).
    const Case cases[] = {
        {"NE", 100, 100, 50, "(+/+)"},
        {"SE", -100, 100, 150, "(+/-)"},
        {"SW", -100, -100, 250, "(-/-)"},
        {"NW", 100, -100, 350, "(-/+)"},
        {"due east", 0, 10, 100, "(+/0)"},
        {"due south", -10, 0, 200, "(0/-)"},
        {"due west", 0, -10, 300, "(-/0)"},
        {"due north", 10, 0, 0, "(0/+)"},
        {"below one unit", 0.3, 0.2, RadToGon(std::atan(0.2 / 0.3)), "(+/+)"},
        {"coincident", 0, 0, 0, "(0/0)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TOPERAZIONE r;
        r.targetNorth = c.north;
        r.targetEast = c.east;
        ComputeBearing(r);
        EXPECT_NEAR(r.bearing, c.bearing, kAngleTolGon);
        EXPECT_EQ(r.quadrant, c.label);
        // Exact equality holds because the station is at zero, so each delta is the target
        // coordinate unchanged.
        EXPECT_EQ(r.deltaNorth, c.north);
        EXPECT_EQ(r.deltaEast, c.east);
        EXPECT_NEAR(r.distance, std::hypot(c.north, c.east), kLengthTol);
        // The plain function from the origin is held to the same fixed values here; the next test
        // demands exact agreement.
        const BearingDistance plain = ComputeBearingDistance(0, 0, c.north, c.east);
        EXPECT_NEAR(plain.bearing, c.bearing, kAngleTolGon);
        EXPECT_NEAR(plain.distance, std::hypot(c.north, c.east), kLengthTol);
    }
}

// The fixed seed makes any failure reproducible. Picks 0 to 2 (three of the nine values) give
// equal northings, equal eastings or coincident points. Pick 3 puts the target one step of a
// double west of the station's easting, which is almost due north or south.
TEST(ComputeBearingDistance, BitForBitWhatTheLabelledComputationGives) {
    // Random sights, a third of them on an axis or coincident, some a hair off north.
    std::mt19937_64 rng(4242);
    std::uniform_real_distribution<double> coordinate(-5000, 5000);
    std::uniform_int_distribution<int> pick(0, 8);
    for (int i = 0; i < 200000; ++i) {
        const double sn = coordinate(rng);
        const double se = coordinate(rng);
        double tn = coordinate(rng);
        double te = coordinate(rng);
        switch (pick(rng)) {
            case 0:
                tn = sn;
                break;
            case 1:
                te = se;
                break;
            case 2:
                tn = sn;
                te = se;
                break;
            case 3:
                te = std::nextafter(se, -1e9);
                break;
            default:
                break;
        }
        TOPERAZIONE r;
        r.stationNorth = sn;
        r.stationEast = se;
        r.targetNorth = tn;
        r.targetEast = te;
        ComputeBearing(r);
        const BearingDistance plain = ComputeBearingDistance(sn, se, tn, te);
        // Comparing bit patterns fails on any difference in the last bit or in the sign of a zero.
        // The coordinates are streamed so that a failing sight can be replayed.
        ASSERT_EQ(std::bit_cast<uint64_t>(plain.bearing), std::bit_cast<uint64_t>(r.bearing))
            << sn << " " << se << " " << tn << " " << te;
        ASSERT_EQ(std::bit_cast<uint64_t>(plain.distance), std::bit_cast<uint64_t>(r.distance));
    }
    // A target a hair west of due north: bearing 0, never 400.
    EXPECT_EQ(ComputeBearingDistance(0, 0, 1, -1e-17).bearing, 0);
}

// The second call uses coincident points. It must overwrite the bearing of 50 and the distance of
// about 141.42 from the first call, and it must leave both names alone.
TEST(ComputeBearing, TakesTheStationFromItsFieldsAndKeepsNoTraceOfAnEarlierCall) {
    TOPERAZIONE r;
    r.targetName = "Q";
    r.stationName = "P";
    r.stationNorth = 1000;
    r.stationEast = 2000;
    r.targetNorth = 1100;
    r.targetEast = 2100;
    ComputeBearing(r);
    EXPECT_NEAR(r.bearing, 50, kAngleTolGon);
    EXPECT_NEAR(r.distance, 100 * std::sqrt(2.0), kLengthTol);
    r.targetNorth = 1000;
    r.targetEast = 2000;
    ComputeBearing(r);
    EXPECT_EQ(r.quadrant, "(0/0)");
    EXPECT_EQ(r.bearing, 0);
    EXPECT_EQ(r.distance, 0);
    EXPECT_EQ(r.deltaNorth, 0);
    EXPECT_EQ(r.targetName, "Q");
    EXPECT_EQ(r.stationName, "P");
}

TEST(ComputeBearing, BearingStaysBelow400) {
    // Almost due north on the west side: t + 2 pi must not reach the full circle. A hair west
    // (t of -1e-17 rad) rounds to 2 pi exactly, which is the bearing 0; a little further west
    // stays just under 400. The label keeps the signs of the deltas.
    const struct {
        double east;
        double expected;
    } cases[] = {{-1e-17, 0}, {-1e-9, 400 - 1e-9 / 1000 * 63.66197723675813}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.east);
        TOPERAZIONE r;
        r.targetNorth = 1;
        r.targetEast = c.east;
        // Only the second case moves the target to north 1000, matching the 1e-9 / 1000 used in
        // its expected bearing.
        if (c.expected != 0) {
            r.targetNorth = 1000;
        }
        ComputeBearing(r);
        // The label follows the delta signs, east negative and north positive, even when the
        // bearing itself rounds to 0.
        EXPECT_EQ(r.quadrant, "(-/+)");
        EXPECT_LT(r.bearing, 400);
        EXPECT_NEAR(r.bearing, c.expected, 1e-9);
    }
}

}  // namespace
}  // namespace ortix
