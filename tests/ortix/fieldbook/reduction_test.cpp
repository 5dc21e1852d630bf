// The reduction of faces and rounds against values derived by hand.

#include "ortix/fieldbook/reduction.h"

#include "ortix/fieldbook/gsi_field_book.h"
#include "ortix/fieldbook/sdr_field_book.h"
#include "tests/ortix/fieldbook/book_fixtures.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "geodesy/gon.h"

namespace ortix {
namespace {

using testsupport::FixtureBytes;
using testsupport::ReadBook;

constexpr double kGonTol = 1e-9;
constexpr double kCcTol = 1e-5;
constexpr double kLengthTol = 1e-9;
constexpr double kMmTol = 1e-6;

// What a reduced point must hold; nullopt: none.
struct Expected {
    std::string point;
    std::optional<double> horizontal, zenith, slope;
    int facesI, facesII, rounds;
    std::optional<double> c, i, spreadHorizontal, spreadZenith, spreadDistance;
    unsigned flags;
};

void ExpectNear(const Recorded& actual, const std::optional<double>& expected, double tolerance,
                const char* what) {
    SCOPED_TRACE(what);
    ASSERT_EQ(actual.has_value(), expected.has_value());
    if (expected) {
        EXPECT_NEAR(*actual, *expected, tolerance);
    }
}

void ExpectPoints(const ReducedSetup& r, const std::vector<Expected>& expected) {
    ASSERT_EQ(r.points.size(), expected.size());
    for (size_t k = 0; k < expected.size(); ++k) {
        const ReducedPoint& p = r.points[k];
        const Expected& e = expected[k];
        SCOPED_TRACE(e.point);
        EXPECT_EQ(p.point, e.point);
        // Directions compare on the circle: 399.9999999999 is 0.
        ASSERT_EQ(p.horizontal.has_value(), e.horizontal.has_value());
        if (e.horizontal) {
            EXPECT_NEAR(geodesy::DirectionDifferenceGon(*p.horizontal, *e.horizontal), 0, kGonTol)
                << "direction " << *p.horizontal;
            EXPECT_GE(*p.horizontal, 0);
            EXPECT_LT(*p.horizontal, 400);
        }
        ExpectNear(p.zenith, e.zenith, kGonTol, "zenith");
        ExpectNear(p.slopeDistance, e.slope, kLengthTol, "slope distance");
        EXPECT_EQ(p.facesI, e.facesI);
        EXPECT_EQ(p.facesII, e.facesII);
        EXPECT_EQ(p.rounds, e.rounds);
        ExpectNear(p.collimationCc, e.c, kCcTol, "c");
        ExpectNear(p.indexCc, e.i, kCcTol, "i");
        ExpectNear(p.spreadHorizontalCc, e.spreadHorizontal, kCcTol, "direction spread");
        ExpectNear(p.spreadZenithCc, e.spreadZenith, kCcTol, "zenith spread");
        ExpectNear(p.spreadDistanceMm, e.spreadDistance, kMmTol, "distance spread");
        EXPECT_EQ(p.flags, e.flags);
    }
}

// faces-rounds-33.sdr: station S1 set up twice.
//
// Set-up 1 (lines 3-16): R, A, B in two rounds, each read in face I then face II; the circle was
// turned by 100 gon for round 2. A face-II reading is turned to face I as Hz - 200, 400 - V.
//   round 1  R  Hz 10.0010 / 209.9990 -> 9.9990:  mean 10.0000, c = +10 cc
//               V  99.5006 / 300.5006:  zenith (99.5006 - 300.5006 + 400) / 2 = 99.5000,
//                                       i = (99.5006 + 300.5006 - 400) / 2 = +6 cc
//            A  Hz 85.2510 / 285.2490:  mean 85.2500, c = +10; V 101.2006 / 298.8006: 101.2000,
//                                       i = +6
//            B  Hz 350.7010 / 150.6990: mean 350.7000, c = +10; V 98.8006 / 301.2006: 98.8000,
//                                       i = +6
//   round 2  R  Hz 110.0010 / 309.9990: mean 110.0000, c = +10; V 99.5008 / 300.5008: 99.5000,
//                                       i = +8
//            A  Hz 185.2514 / 385.2494: mean 185.2504, c = +10; V 101.2006 / 298.8006: i = +6
//            B  Hz 50.7010 / 250.6990:  mean 50.7000, c = +10; V 98.8004 / 301.2004: 98.8000,
//                                       i = +4
// The set-up's means over its six pairs: c = 10 cc, i = (6+6+6+8+6+4) / 6 = 6 cc.
// Round 2 is reduced through the reference R: - 110.0000 + 10.0000, so A's round 2 is 85.2504
// and B's 350.7000 (across the seam). Means: R 10.0000, A 85.2502 (spread 4 cc), B 350.7000.
// Each point's c is 10 cc; its i: R (6 + 8) / 2 = 7, A 6, B (6 + 4) / 2 = 5.
// Slope distances, the mean of four readings: R 120.000, 120.002, 120.000, 120.002 -> 120.001
// (spread 2 mm); A 250.002, 250.000, 250.001, 250.001 -> 250.001 (2 mm); B 80.001, 79.999,
// 80.000, 80.000 -> 80.000 (2 mm).
//
// Set-up 2 (lines 18-27): one round; the instrument height 1.480, target height 1.300.
//   R  Hz 249.9995 / 50.0005 -> 250.0005:  mean 250.0000, c = -5 cc; V 99.0003 / 301.0003:
//      99.0000, i = +3
//   C  Hz 300.0055 / 99.9945 -> 299.9945:  mean 300.0000, c = +55 cc; V 100.5003 / 299.5003:
//      100.5000, i = +3
//   E  Hz 149.9995 / 350.0005 -> 150.0005: mean 150.0000, c = -5 cc; V 100.0003 / 300.0003:
//      100.0000, i = +3
//   D  read in face II only: Hz 220.0010 -> 20.0010, V 298.0000 -> 102.0000; no c, no i.
// Mean c = (-5 + 55 - 5) / 3 = 15 cc, mean i = 3 cc: C's c is 40 cc from the mean, beyond the
// 30 cc allowed, and flagged; R and E are 20 cc from it.
TEST(ReduceSetup, TwoSetupsOfOneStationWithTwoFacesAndTwoRounds) {
    const FieldBookFile file = ReadBook(ReadSdrFieldBook, FixtureBytes("sdr/faces-rounds-33.sdr"));
    const FieldBook& book = file.Book();
    ASSERT_EQ(book.setups.size(), 2u);
    EXPECT_EQ(SetupsOfStation(book, "S1"), (std::vector<size_t>{0, 1}));

    const ReducedSetup first = ReduceSetup(book.setups[0]);
    EXPECT_EQ(first.station, "S1");
    ASSERT_TRUE(first.instrumentHeight);
    EXPECT_NEAR(*first.instrumentHeight, 1.55, kLengthTol);
    EXPECT_EQ(first.sights, 12u);
    EXPECT_EQ(first.pairs, 6u);
    ExpectNear(first.collimationCc, 10.0, kCcTol, "mean c");
    ExpectNear(first.indexCc, 6.0, kCcTol, "mean i");
    EXPECT_EQ(first.flagged, 0u);
    ExpectPoints(first, {
                            {"R", 10.0, 99.5, 120.001, 2, 2, 2, 10.0, 7.0, 0.0, 0.0, 2.0, 0},
                            {"A", 85.2502, 101.2, 250.001, 2, 2, 2, 10.0, 6.0, 4.0, 0.0, 2.0, 0},
                            {"B", 350.7, 98.8, 80.0, 2, 2, 2, 10.0, 5.0, 0.0, 0.0, 2.0, 0},
                        });
    // The readings used, grouped by point in file order: R is read on lines 5, 10, 11 and 16.
    std::vector<size_t> lines;
    for (const size_t j : first.ReadingsOf(first.points[0])) {
        lines.push_back(book.setups[0].sights[j].line);
    }
    EXPECT_EQ(lines, (std::vector<size_t>{5, 10, 11, 16}));
    EXPECT_EQ(first.points[0].code, "riferimento");
    ExpectNear(first.points[0].targetHeight, 1.6, kLengthTol, "target height");

    const ReducedSetup second = ReduceSetup(book.setups[1]);
    EXPECT_NEAR(*second.instrumentHeight, 1.48, kLengthTol);
    ExpectNear(second.collimationCc, 15.0, kCcTol, "mean c");
    ExpectNear(second.indexCc, 3.0, kCcTol, "mean i");
    EXPECT_EQ(second.flagged, 1u);
    ExpectPoints(second,
                 {
                     {"R", 250.0, 99.0, 120.0, 1, 1, 1, -5.0, 3.0, {}, {}, 0.0, 0},
                     {"C", 300.0, 100.5, 60.0, 1, 1, 1, 55.0, 3.0, {}, {}, 0.0, kCollimationFlag},
                     {"E", 150.0, 100.0, 30.0, 1, 1, 1, -5.0, 3.0, {}, {}, 0.0, 0},
                     {"D", 20.001, 102.0, 40.0, 0, 1, 1, {}, {}, {}, {}, {}, 0},
                 });
    ExpectNear(second.points[3].targetHeight, 1.3, kLengthTol, "target height");

    // The user's tolerance decides: 45 cc lets C's collimation through.
    ReductionTolerances wide;
    wide.collimationCc = 45;
    EXPECT_EQ(ReduceSetup(book.setups[1], wide).flagged, 0u);
}

// GSI-16 in sexagesimal degrees (faces-gsi16.gsi): A and B in both faces, c = -10", i = +10".
//   A  Hz 45 00' 00" / 225 00' 20" -> 45 00' 20": mean 45 00' 10" = 50.00308642 gon;
//      V 90 00' 10" / 270 00' 10": zenith 90 00' 00" = 100 gon
//   B  Hz 135 00' 00" / 315 00' 20": mean 135 00' 10" = 150.00308642 gon;
//      V 95 00' 00" / 265 00' 20": zenith 94 59' 50" = 105.55246914 gon
// -10" = -10 / 3600 x 400 / 360 gon = -30.864198 cc; i = +30.864198 cc.
TEST(ReduceSetup, GsiBookInSexagesimalDegrees) {
    const FieldBookFile file = ReadBook(ReadGsiFieldBook, FixtureBytes("gsi/faces-gsi16.gsi"));
    ASSERT_EQ(file.Book().setups.size(), 1u);
    const StationSetup& setup = file.Book().setups[0];
    EXPECT_EQ(setup.station, "ST10");
    EXPECT_NEAR(*setup.east, 500.0, kLengthTol);
    EXPECT_NEAR(*setup.north, 1000.0, kLengthTol);
    EXPECT_NEAR(*setup.instrumentHeight, 1.55, kLengthTol);
    const ReducedSetup r = ReduceSetup(setup);
    const double tenSecondsCc = 10.0 / 3600 / 0.9 * 1e4;
    ExpectNear(r.collimationCc, -tenSecondsCc, kCcTol, "mean c");
    ExpectNear(r.indexCc, tenSecondsCc, kCcTol, "mean i");
    ExpectPoints(r, {
                        {"A",
                         (45 + 10 / 3600.0) / 0.9,
                         100.0,
                         100.0,
                         1,
                         1,
                         1,
                         -tenSecondsCc,
                         tenSecondsCc,
                         {},
                         {},
                         0.0,
                         0},
                        {"B",
                         (135 + 10 / 3600.0) / 0.9,
                         (94 + 59 / 60.0 + 50 / 3600.0) / 0.9,
                         50.0,
                         1,
                         1,
                         1,
                         -tenSecondsCc,
                         tenSecondsCc,
                         {},
                         {},
                         0.0,
                         0},
                    });
}

// A set-up of the readings given (point, Hz, V, slope distance, target height).
struct Shot {
    const char* point;
    std::optional<double> horizontal;
    std::optional<double> zenith;
    std::optional<double> slope = std::nullopt;
    std::optional<double> targetHeight = std::nullopt;
};

StationSetup SetupOf(const std::vector<Shot>& shots) {
    StationSetup setup;
    size_t line = 1;
    for (const Shot& s : shots) {
        Reading r;
        r.point = s.point;
        r.horizontal = s.horizontal;
        r.zenith = s.zenith;
        r.slopeDistance = s.slope;
        r.targetHeight = s.targetHeight;
        r.line = line++;
        setup.sights.push_back(r);
    }
    return setup;
}

TEST(ReduceSetup, Cases) {
    const struct {
        const char* name;
        std::vector<Shot> shots;
        std::vector<Expected> points;
    } cases[] = {
        {"one face, one round: the readings as they are",
         {{"A", 12.3456, 99.1234, 10.0}, {"B", 399.9999, 101.0, {}}},
         {{"A", 12.3456, 99.1234, 10.0, 1, 0, 1, {}, {}, {}, {}, {}, 0},
          {"B", 399.9999, 101.0, {}, 1, 0, 1, {}, {}, {}, {}, {}, 0}}},
        // Hz 0.0010 and 199.9990 -> 399.9990: the mean is 0, not 200; c = +10 cc.
        {"a pair across the seam",
         {{"A", 0.001, 100.0}, {"A", 199.999, 300.0}},
         {{"A", 0.0, 100.0, {}, 1, 1, 1, 10.0, 0.0, {}, {}, {}, 0}}},
        // A zenith of exactly 200 is face I; only above it is face II.
        {"a zenith of 200 is face I",
         {{"A", 50.0, 200.0}},
         {{"A", 50.0, 200.0, {}, 1, 0, 1, {}, {}, {}, {}, {}, 0}}},
        // The reference R is read in round 1 only: round 2 goes through A, the first point of
        // round 1 that it has (150.0000 -> 50.0000, a turn of -100): B's round 2 is
        // 220.0020 - 100 = 120.0020, its mean 120.0010, its spread 20 cc.
        {"a round without the reference",
         {{"R", 10.0, 100.0},
          {"A", 50.0, 100.0},
          {"B", 120.0, 100.0},
          {"A", 150.0, 100.0},
          {"B", 220.002, 100.0}},
         {{"R", 10.0, 100.0, {}, 1, 0, 1, {}, {}, {}, {}, {}, 0},
          {"A", 50.0, 100.0, {}, 2, 0, 2, {}, {}, 0.0, 0.0, {}, 0},
          {"B", 120.001, 100.0, {}, 2, 0, 2, {}, {}, 20.0, 0.0, {}, 0}}},
        // Round 2 turned by 100 gon; B differs by 30 cc (allowed) and C by 31 cc (flagged) from
        // round 1; C's zeniths differ by 40 cc (flagged), D's slope distances by 12 mm (flagged)
        // and its target heights too.
        {"spreads between rounds against the tolerances",
         {{"R", 10.0, 100.0},
          {"B", 60.0, 100.0},
          {"C", 80.0, 100.0},
          {"D", 90.0, 100.0, 50.0, 1.5},
          {"R", 110.0, 100.0},
          {"B", 160.003, 100.0},
          {"C", 180.0031, 100.004},
          {"D", 190.0, 100.0, 50.012, 1.6}},
         {{"R", 10.0, 100.0, {}, 2, 0, 2, {}, {}, 0.0, 0.0, {}, 0},
          {"B", 60.0015, 100.0, {}, 2, 0, 2, {}, {}, 30.0, 0.0, {}, 0},
          {"C",
           80.00155,
           100.002,
           {},
           2,
           0,
           2,
           {},
           {},
           31.0,
           40.0,
           {},
           kDirectionSpreadFlag | kZenithSpreadFlag},
          {"D",
           90.0,
           100.0,
           50.006,
           2,
           0,
           2,
           {},
           {},
           0.0,
           0.0,
           12.0,
           kDistanceSpreadFlag | kTargetHeightFlag}}},
        // Two face-I readings and one face-II of each point: the first pair is round 1, the
        // second face-I reading round 2 alone, with the circle turned by 100 gon. A's round 1:
        // (100.0010 + 99.9990) / 2 = 100, c = 10 cc; round 2: 200.0004 - 100 = 100.0004. Mean
        // 100.0002, spread 4 cc.
        {"more readings in one face than in the other",
         {{"R", 10.0, 100.0},
          {"A", 100.001, 99.9},
          {"A", 299.999, 300.1},
          {"R", 210.0, 300.0},
          {"R", 110.0, 100.0},
          {"A", 200.0004, 99.9}},
         {{"R", 10.0, 100.0, {}, 2, 1, 2, 0.0, 0.0, 0.0, 0.0, {}, 0},
          {"A", 100.0002, 99.9, {}, 2, 1, 2, 10.0, 0.0, 4.0, 0.0, {}, 0}}},
        // No horizontal reading: a direction is not made up.
        {"a sight without a horizontal reading",
         {{"A", {}, 99.0, 5.0}},
         {{"A", {}, 99.0, 5.0, 1, 0, 1, {}, {}, {}, {}, {}, 0}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectPoints(ReduceSetup(SetupOf(c.shots)), c.points);
    }
}

TEST(ReduceSetup, AnEmptySetupHasNoPoint) {
    const ReducedSetup r = ReduceSetup(StationSetup{});
    EXPECT_TRUE(r.points.empty());
    EXPECT_FALSE(r.collimationCc);
    EXPECT_FALSE(r.indexCc);
}

TEST(ReductionFlags, TextsAndLines) {
    EXPECT_EQ(FlagTexts(kCollimationFlag | kDistanceSpreadFlag),
              (std::vector<std::string>{"collimazione fuori tolleranza",
                                        "scarto delle distanze fuori tolleranza"}));
    EXPECT_TRUE(FlagTexts(0).empty());
    ReducedSetup r;
    r.points.resize(2);
    r.points[0].point = "A";
    r.points[1].point = "B";
    r.points[1].flags = kIndexFlag | kTargetHeightFlag;
    EXPECT_EQ(FlaggedPointLines(r),
              (std::vector<std::string>{
                  "B: errore d'indice fuori tolleranza, altezze del prisma diverse tra le "
                  "letture"}));
}

}  // namespace
}  // namespace ortix
