/*
 * Tests SightCandidates, which turns sights to known points into candidate stations, and
 * AdjustStation, which finds the station from those candidates and any hints. SurveyFrom builds
 * the readings a station at a chosen position and orientation would take, with optional per-point
 * errors. Because those errors move the adjusted result, each search is checked against Analyse
 * started at the true position rather than against the truth. The last test checks that faults no
 * starting point can cure reach the caller as SurveyError codes.
 */
#include "ortix/station/station_position.h"

#include "ortix/model/errors.h"
#include "tests/ortix/station/station_fixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace ortix {
namespace {

using teststation::BearingGon;
using teststation::Wrap;

constexpr double kPositionTol = 1e-6;   // m
constexpr double kCandidateTol = 1e-9;  // m, a construction against its hand value

// A known point and which readings the station takes to it. The errors are in cc and mm so that
// the rows below read as field values.
struct Known {
    const char* name;
    double north, east;
    bool direction, side;
    double errorCc = 0;  // added to the direction
    double errorMm = 0;  // added to the side
};

// The survey a station at (north, east) with orientation z reads towards the points.
Survey SurveyFrom(double north, double east, double z, const std::vector<Known>& points) {
    Survey s;
    for (const Known& k : points) {
        // Taken before the push_back, so it is the index of this point in s.points, which each
        // observation refers to.
        const int i = static_cast<int>(s.points.size());
        s.points.push_back({k.name, k.north, k.east});
        if (k.direction) {
            // The reading is the bearing minus the orientation, wrapped into the full circle.
            // errorCc / 1e4 turns cc into gon: 3 cc adds 0.0003 gon.
            s.observations.push_back(
                {ObservationKind::Direction, i,
                 Wrap(BearingGon(north, east, k.north, k.east) - z + k.errorCc / 1e4), 1});
        }
        // The side is the plane distance in metres; errorMm / 1e3 turns mm into metres.
        if (k.side) {
            s.observations.push_back({ObservationKind::Side, i,
                                      std::hypot(k.north - north, k.east - east) + k.errorMm / 1e3,
                                      1});
        }
    }
    return s;
}

// A at (0, 0) and B at (0, 100), north first. Sides alone give the two mirror intersections and,
// last, the centroid of the known points.
TEST(SightCandidates, HeaderExample) {
    Survey distances;
    distances.points = {{"A", 0, 0}, {"B", 0, 100}};
    distances.observations = {{ObservationKind::Side, 0, 60, 1}, {ObservationKind::Side, 1, 80, 1}};
    const std::vector<PlanePoint> two = SightCandidates(distances, {});
    ASSERT_EQ(two.size(), 3u);
    // a = (60² - 80² + 100²) / 200 = 36 along AB, h = sqrt(60² - 36²) = 48 across.
    EXPECT_NEAR(two[0].north * two[1].north, -48 * 48, kCandidateTol);
    for (int i = 0; i < 2; ++i) {
        EXPECT_NEAR(std::fabs(two[static_cast<std::size_t>(i)].north), 48, kCandidateTol);
        EXPECT_NEAR(two[static_cast<std::size_t>(i)].east, 36, kCandidateTol);
    }
    EXPECT_NEAR(two[2].north, 0, kCandidateTol);  // the centroid
    EXPECT_NEAR(two[2].east, 50, kCandidateTol);

    // Both intersections see AB at a right angle (36 · 64 = 48²). Only the sense of the turn from
    // A to B, read as 0 then 100 gon, tells them apart.
    Survey both = distances;
    both.observations = {{ObservationKind::Direction, 0, 0, 1},
                         {ObservationKind::Side, 0, 60, 1},
                         {ObservationKind::Direction, 1, 100, 1},
                         {ObservationKind::Side, 1, 80, 1}};
    const std::vector<PlanePoint> one = SightCandidates(both, {});
    ASSERT_EQ(one.size(), 2u);
    EXPECT_NEAR(one[0].north, -48, kCandidateTol);
    EXPECT_NEAR(one[0].east, 36, kCandidateTol);
    // Switched off, the directions leave both intersections again.
    EXPECT_EQ(SightCandidates(both, {true, false, true, false}).size(), 3u);
}

// Stations found with no hint at all, from each kind of construction, some with errors of a
// few cc and mm: the result is the analysis started at the true position.
TEST(AdjustStation, FindsTheStationWithoutHints) {
    // The true station, shared by every row.
    const double n0 = 5123.4512;
    const double e0 = 2345.6809;
    const struct {
        const char* name;
        double z;
        std::vector<Known> points;
    } rows[] = {
        {"resection from four directions",
         137.2466,
         {{"A", 5612.734, 2801.115, true, false, 3},
          {"B", 5980.218, 1710.442, true, false, -2},
          {"C", 4788.903, 2905.337, true, false, 4},
          {"D", 4511.620, 1902.875, true, false}}},
        {"ground opening, two points with sides",
         3.5,
         {{"A", 5180.000, 2410.000, true, true, 2, 1}, {"B", 4990.000, 2290.000, true, true}}},
        {"three distances",
         0,
         {{"A", 5612.734, 2801.115, false, true, 0, 2},
          {"B", 5980.218, 1710.442, false, true},
          {"C", 4511.620, 1902.875, false, true, 0, -3}}},
        {"station outside the points' triangle",
         391.0,
         {{"A", 6100.000, 2400.000, true, false},
          {"B", 6150.000, 2900.000, true, false},
          {"C", 6000.000, 3300.000, true, true},
          {"D", 6300.000, 2100.000, true, false}}},
        {"mixed, six points, one direction off by 3 gon",
         250.0,
         {{"A", 5612.734, 2801.115, true, true},
          {"B", 5980.218, 1710.442, true, false, 30000},
          {"C", 4788.903, 2905.337, true, true},
          {"D", 4511.620, 1902.875, true, false},
          {"E", 5350.077, 3411.290, true, true},
          {"F", 4402.518, 2889.964, false, true}}},
    };
    // Each row needs no hint: the search must reach the same minimum as the analysis started at
    // the truth.
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        const Survey survey = SurveyFrom(n0, e0, r.z, r.points);
        const AdjustedStation found = AdjustStation(survey, {}, {});
        const Analysis atTruth = Analyse(survey, n0, e0, {});
        EXPECT_NEAR(found.analysis.north, atTruth.north, kPositionTol);
        EXPECT_NEAR(found.analysis.east, atTruth.east, kPositionTol);
        // A matching m0 shows it is the same solution, not merely a nearby one.
        EXPECT_NEAR(found.analysis.m0Aposteriori, atTruth.m0Aposteriori, 1e-6);
        // At least one start was tried.
        EXPECT_GE(found.tried, 1);
    }
}

// A hint far off (local coordinates of the instrument, or a wrong station in the book) does
// not keep the analysis from the station the sights give.
TEST(AdjustStation, AWrongHintLosesToTheSights) {
    const std::vector<Known> points = {{"A", 5612.734, 2801.115, true, true},
                                       {"B", 5980.218, 1710.442, true, false},
                                       {"C", 4788.903, 2905.337, true, true},
                                       {"D", 4511.620, 1902.875, true, false}};
    const Survey survey = SurveyFrom(5123.4512, 2345.6809, 12.5, points);
    // (0, 0) is kilometres off. (5300, 2200) is near but wrong. Neither may pull the result away
    // from the sights.
    const PlanePoint hints[] = {{0, 0}, {5300, 2200}};
    const AdjustedStation found = AdjustStation(survey, hints, {});
    EXPECT_NEAR(found.analysis.north, 5123.4512, kPositionTol);
    EXPECT_NEAR(found.analysis.east, 2345.6809, kPositionTol);
}

TEST(AdjustStation, PassesOnWhatNoStartCanChange) {
    // Two directions and one side make three observations for north, east and orientation, which
    // leaves nothing over as a check.
    const std::vector<Known> two = {{"A", 5180.000, 2410.000, true, false},
                                    {"B", 4990.000, 2290.000, true, true}};
    const Survey survey = SurveyFrom(5123.4512, 2345.6809, 3.5, two);
    try {
        AdjustStation(survey, {}, {});
        FAIL() << "three observations fix no station with a check";
    } catch (const SurveyError& e) {
        EXPECT_EQ(e.Code(), Fault::NoRedundancy);
    }
    // A direction sigma of 0 would give an infinite weight. It is refused even though four
    // observations here would otherwise be enough.
    AnalysisOptions bad;
    bad.sigmas.directionCc = 0;
    try {
        AdjustStation(SurveyFrom(5123.4512, 2345.6809, 3.5,
                                 {{"A", 5180.000, 2410.000, true, true},
                                  {"B", 4990.000, 2290.000, true, true}}),
                      {}, bad);
        FAIL() << "a sigma of 0 is refused";
    } catch (const SurveyError& e) {
        EXPECT_EQ(e.Code(), Fault::BadApriori);
    }
}

}  // namespace
}  // namespace ortix
