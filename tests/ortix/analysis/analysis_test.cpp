/*
 * Tests the station analysis (Analyse, AnalyseTable, SigmaOf, ListingOrder) against the
 * independent reference least-squares solution in testref. Each case observes known points from a
 * true station with small planted errors through testnet::Observe, runs the analysis from a
 * provisional point, and solves the same observations with the same a priori sigmas in the
 * reference. Position, orientation, the cofactor matrix, residuals, redundancy numbers,
 * studentized residuals, leave-one-out m0 and the error ellipses must agree within the tolerances
 * below. Further tests plant blunders, switch observations off, and check the global test, the
 * critical values, the listing order, and the fault and message for degenerate input.
 */
#include "ortix/analysis/analysis.h"

#include "ortix/adjustment/adjustment.h"
#include "ortix/model/errors.h"
#include "platform/numbers.h"
#include "tests/ortix/adjustment/adjustment_network.h"
#include "tests/ortix/analysis/analysis_reference.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <string>
#include <vector>

namespace ortix {
namespace {

using testnet::Sight;
using testnet::Truth;

// The reference stops once the correction is below 1e-9 m, so 1e-7 m leaves room for the analysis'
// own stopping rule.
constexpr double kPositionTol = 1e-7;     // m
constexpr double kOrientationTol = 1e-7;  // gon
// Multiplied by the reference value at each use, so it acts as a relative bound.
constexpr double kRelativeTol = 1e-6;     // m0, standard deviations, against the reference
constexpr double kRedundancyTol = 1e-7;   // redundancy numbers, [0, 1]
// Absolute, on quantities of order one; a planted blunder of 50 cc gives values far above it.
constexpr double kStudentizedTol = 1e-5;  // studentized residuals
// The sum of the redundancy numbers is the trace of P·Qvv, which is n - u exactly, so only
// rounding separates it from dof.
constexpr double kSumTol = 1e-9;          // sum of the redundancy numbers against dof
// The closed-form leave-one-out is exact for the linearised model; re-adjusting moves the point
// by millimetres, which changes sum p·v² in the sixth digit at most.
constexpr double kLeaveOneOutRelTol = 1e-4;

// The true station from which testnet::Observe computes every observation; the provisional points
// of the cases are offsets from it.
const Truth kStation{5123.4512, 2345.6809, 137.2466};

// Six known points around the station, errors of a few cc and millimetres.
std::vector<Sight> MixedSights() {
    // Five directions, three bearings and four sides: 12 observations, 3 unknowns, 9 degrees of
    // freedom. The last three fields are the errors added to direction, bearing and side, in gon
    // and m, so 0.0012 gon is 12 cc.
    return {
        {"TRIG 12", 5612.734, 2801.115, true, false, true, 0.0012, 0, -0.004},
        {"CAMPANILE", 5980.218, 1710.442, true, true, false, -0.0009, 0.0007, 0},
        {"PILASTRO 3", 4788.903, 2905.337, true, false, true, 0.0004, 0, 0.003},
        {"SPIGOLO FABBR.", 4511.620, 1902.875, true, true, true, -0.0011, -0.0006, 0.002},
        {"CIPPO 7", 5350.077, 3411.290, true, false, false, 0.0008, 0, 0},
        {"VERTICE 21", 4402.518, 2889.964, false, true, true, 0, 0.0010, -0.005},
    };
}

// The same six points with directions only: 6 observations, 3 unknowns, 3 degrees of freedom.
std::vector<Sight> DirectionsOnly() {
    return {
        {"A", 5612.734, 2801.115, true, false, false, 0.0012},
        {"B", 5980.218, 1710.442, true, false, false, -0.0009},
        {"C", 4788.903, 2905.337, true, false, false, 0.0004},
        {"D", 4511.620, 1902.875, true, false, false, -0.0011},
        {"E", 5350.077, 3411.290, true, false, false, 0.0008},
        {"F", 4402.518, 2889.964, true, false, false, -0.0003},
    };
}

// No direction, so the orientation is no unknown: three bearings and three sides give 6
// observations, 2 unknowns, 4 degrees of freedom.
std::vector<Sight> BearingsAndSides() {
    return {
        {"A", 5612.734, 2801.115, false, true, true, 0, 0.0007, -0.004},
        {"B", 5980.218, 1710.442, false, true, false, 0, -0.0012, 0},
        {"C", 4788.903, 2905.337, false, false, true, 0, 0, 0.006},
        {"D", 4511.620, 1902.875, false, true, true, 0, 0.0004, 0.002},
    };
}

// Eight points each with a direction and a side, half with a bearing; errors below 4 cc and
// 3 mm, and 50 cc on the direction to point `blunder` (-1 for none).
std::vector<Sight> RedundantStation(int blunder) {
    // 8 directions, 4 bearings and 8 sides, listed point by point, so index 0 is the direction of
    // P1, 6 the bearing of P3 and 9 the side of P4. That gives 20 observations and 17 degrees of
    // freedom.
    std::vector<Sight> s = {
        {"P1", 5512.734, 2501.115, true, true, true, 0.0003, -0.0002, 0.002},
        {"P2", 5580.218, 2010.442, true, false, true, -0.0002, 0, -0.001},
        {"P3", 4788.903, 2705.337, true, true, true, 0.0001, 0.0003, 0.003},
        {"P4", 4811.620, 1902.875, true, false, true, -0.0003, 0, -0.002},
        {"P5", 5350.077, 2911.290, true, true, true, 0.0002, -0.0001, 0.001},
        {"P6", 4602.518, 2389.964, true, false, true, -0.0001, 0, -0.003},
        {"P7", 5301.112, 1850.405, true, true, true, 0.0003, 0.0002, 0.000},
        {"P8", 4950.660, 3020.771, true, false, true, -0.0002, 0, 0.002},
    };
    // The index is a point, not an observation; 0.0050 gon is 50 cc added on top of that
    // direction's own small error.
    if (blunder >= 0) {
        s[static_cast<std::size_t>(blunder)].directionError += 0.0050;
    }
    return s;
}

// The a priori values that match the errors of RedundantStation.
const AprioriSigmas kRedundantSigmas{3, 3, 2, 0};

// One scenario for the reference comparisons: the sights, the start and the weighting.
struct Case {
    const char* name;
    std::vector<Sight> sights;
    double offsetNorth, offsetEast;  // of the provisional position from the truth, m
    // Empty braces leave the defaults, which the reference then also uses through
    // ReferenceObservations.
    AprioriSigmas sigmas;
    // When true, m0 is taken as 1 in the standard deviations, which is why the tests scale the
    // reference cofactors by 1 instead of its m0.
    bool apriori;
};

// The cases vary the unknowns (with and without orientation), the weighting (ppm on sides), the m0
// used and the distance of the start, and one carries a blunder on the direction to point 2.
std::vector<Case> Cases() {
    return {
        {"mixed, provisional 3 m off", MixedSights(), 3.2, -2.7, {}, false},
        {"mixed, weighted with ppm", MixedSights(), -0.4, 0.9, {3, 7, 2, 3}, false},
        {"mixed, m0 a priori", MixedSights(), 1.5, 1.5, {}, true},
        {"directions only", DirectionsOnly(), 12.0, -8.0, {}, false},
        {"bearings and sides", BearingsAndSides(), -5.0, 4.0, {8, 8, 4, 1}, false},
        {"redundant, with a blunder", RedundantStation(2), 0.3, 0.2, {}, false},
    };
}

// Goes through SurveyOf, the same path the analysis takes in use, so the survey order matches the
// reference's order.
Analysis AnalysePoints(const std::vector<KnownPoint>& points, double north0, double east0,
                       const AnalysisOptions& options) {
    return Analyse(SurveyOf(points), north0, east0, options);
}

// Passes the same four a priori values, so the reference's sigma of a side (mm plus ppm times
// length in km) matches SigmaOf.
std::vector<testref::Obs> ReferenceObservations(const std::vector<KnownPoint>& points,
                                                const AprioriSigmas& s) {
    return testref::ObservationsOf(points, s.directionCc, s.bearingCc, s.sideMm, s.sidePpm);
}

// Both solutions start from the same provisional point, so they linearise identically and must
// reach the same point.
TEST(Analyse, AgreesWithTheFullNormalEquationsSolvedDirectly) {
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.name);
        const auto points = testnet::Observe(kStation, c.sights);
        const double north0 = kStation.north + c.offsetNorth;
        const double east0 = kStation.east + c.offsetEast;
        AnalysisOptions options;
        options.sigmas = c.sigmas;
        options.aprioriM0 = c.apriori;
        const Analysis an = AnalysePoints(points, north0, east0, options);
        const auto obs = ReferenceObservations(points, c.sigmas);
        const auto ref = testref::Solve(obs, north0, east0);
        ASSERT_TRUE(ref.has_value());

        // Every case starts off the solution, so at least one correction must be applied before
        // the stopping rule can hold.
        EXPECT_GT(an.iterations, 1);
        EXPECT_NEAR(an.north, ref->north, kPositionTol);
        EXPECT_NEAR(an.east, ref->east, kPositionTol);
        // Compared through Wrap, because the reference reduces its orientation with fmod into [0,
        // 400) and the analysis may express the same angle differently.
        EXPECT_NEAR(testnet::Wrap(an.orientation - ref->z), 0, kOrientationTol);
        EXPECT_EQ(an.dof, ref->dof);
        EXPECT_NEAR(an.m0Aposteriori, ref->m0, kRelativeTol * ref->m0);
        // Qxx is in m² for north and east and in cc² for the orientation, so m0·sqrt(q)·1e3 gives
        // mm and m0·sqrt(qZZ) gives cc.
        const double m0 = c.apriori ? 1 : ref->m0;
        EXPECT_NEAR(an.stdNorthMm, m0 * std::sqrt(ref->qxx[0][0]) * 1e3,
                    kRelativeTol * an.stdNorthMm);
        EXPECT_NEAR(an.stdEastMm, m0 * std::sqrt(ref->qxx[1][1]) * 1e3,
                    kRelativeTol * an.stdEastMm);
        if (an.hasOrientation) {
            EXPECT_NEAR(an.stdOrientationCc, m0 * std::sqrt(ref->qxx[2][2]),
                        kRelativeTol * an.stdOrientationCc);
        }
        // The whole cofactor matrix, each entry against the scale of its row and column (a
        // covariance may be near 0 while its variances are not).
        const double scale[3] = {std::sqrt(ref->qxx[0][0]), std::sqrt(ref->qxx[1][1]),
                                 an.hasOrientation ? std::sqrt(ref->qxx[2][2]) : 0};
        // The analysis reports only the upper triangle; the matrix is filled symmetrically so that
        // every entry is compared.
        const double q[3][3] = {
            {an.qNN, an.qNE, an.qNZ}, {an.qNE, an.qEE, an.qEZ}, {an.qNZ, an.qEZ, an.qZZ}};
        for (std::size_t j = 0; j < 3; ++j) {
            for (std::size_t k = 0; k < 3; ++k) {
                SCOPED_TRACE("q" + std::to_string(j) + std::to_string(k));
                // Without an orientation the third scale is 0, so the tolerance of those entries
                // is 0 and they must be exactly 0.
                const bool held = (j == 2 || k == 2) && !an.hasOrientation;
                EXPECT_NEAR(q[j][k], held ? 0 : ref->qxx[j][k], kRelativeTol * scale[j] * scale[k]);
            }
        }

        // Residuals are compared index by index, which needs the analysis and the reference to
        // list the observations in the same order.
        ASSERT_EQ(an.observations.size(), obs.size());
        double sumR = 0;
        for (std::size_t i = 0; i < obs.size(); ++i) {
            SCOPED_TRACE(i);
            const ObservationResult& o = an.observations[i];
            sumR += o.redundancy;
            // In cc or mm; 1e-5 is far below any error planted in the cases.
            EXPECT_NEAR(o.residual, ref->v[i], 1e-5);
            EXPECT_NEAR(o.redundancy, ref->r[i], kRedundancyTol);
            ASSERT_TRUE(o.studentized.has_value());
            // The studentized residual v / (m0·sigma·sqrt r), with m0 = 1 when it is taken a
            // priori, else the reference's m0 a posteriori.
            const double w = ref->v[i] / (m0 * obs[i].sigma * std::sqrt(ref->r[i]));
            EXPECT_NEAR(*o.studentized, w, kStudentizedTol);
            // With v computed minus observed, -v/r estimates the error of the observation itself.
            EXPECT_NEAR(*o.estimatedError, -ref->v[i] / ref->r[i], 1e-4);
        }
        // Checks the identity sum r = n - u on the analysis' own numbers.
        EXPECT_NEAR(sumR, an.dof, kSumTol);
    }
}

// The ellipse's invariants against the covariance of the reference: a² + b² is the trace,
// a·b the root of the determinant, and the variance along the bearing of a is a².
TEST(Analyse, ErrorEllipsesFollowTheCovariance) {
    // Starts at the true station, so the reference converges at once and its covariance is the one
    // the ellipse must follow.
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.name);
        const auto points = testnet::Observe(kStation, c.sights);
        AnalysisOptions options;
        options.sigmas = c.sigmas;
        options.aprioriM0 = c.apriori;
        options.confidence = 0.99;
        const Analysis an = AnalysePoints(points, kStation.north, kStation.east, options);
        const auto ref =
            testref::Solve(ReferenceObservations(points, c.sigmas), kStation.north, kStation.east);
        // The variance factor: 1 with m0 a priori, else m0 a posteriori squared.
        const double m02 = c.apriori ? 1 : ref->m0 * ref->m0;
        // Qxx in m² times 1e6 gives mm², the unit of the ellipse's axes squared.
        const double cNN = m02 * ref->qxx[0][0] * 1e6;  // mm²
        const double cEE = m02 * ref->qxx[1][1] * 1e6;
        const double cNE = m02 * ref->qxx[0][1] * 1e6;
        const ErrorEllipse& e = an.standardEllipse;
        // One tolerance for all three invariants, scaled by the trace so that it fits the size of
        // the ellipse.
        const double tol = kRelativeTol * (cNN + cEE);
        EXPECT_NEAR(e.aMm * e.aMm + e.bMm * e.bMm, cNN + cEE, tol);
        // a·b is the root of the determinant of the 2 x 2 covariance of north and east.
        EXPECT_NEAR(e.aMm * e.bMm, std::sqrt(cNN * cEE - cNE * cNE), tol);
        EXPECT_GE(e.aMm, e.bMm);
        // An axis has no direction, so its bearing is taken within a half turn, [0, 200) gon.
        EXPECT_GE(e.bearing, 0);
        EXPECT_LT(e.bearing, 200);
        // The variance along the major axis' bearing must be the largest eigenvalue, a².
        EXPECT_NEAR(testnet::VarianceAlong(e.bearing, std::sqrt(cNN), std::sqrt(cEE), cNE),
                    e.aMm * e.aMm, tol);
        // chi2 with two degrees of freedom at 99 %: -2 ln 0.01.
        const double k = std::sqrt(-2 * std::log(0.01));
        // k = sqrt(9.21034) = 3.03485 stretches both axes for 99 %. The bearing stays the same, so
        // it is compared exactly below.
        EXPECT_NEAR(an.confidenceEllipse.aMm, k * e.aMm, kRelativeTol * e.aMm);
        EXPECT_NEAR(an.confidenceEllipse.bMm, k * e.bMm, kRelativeTol * e.aMm);
        EXPECT_EQ(an.confidenceEllipse.bearing, e.bearing);
    }
}

TEST(Analyse, LeaveOneOutAgreesWithReadjustingWithoutEachObservation) {
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.name);
        const auto points = testnet::Observe(kStation, c.sights);
        AnalysisOptions options;
        options.sigmas = c.sigmas;
        // Default m0 a posteriori, since the leave-one-out values are m0 a posteriori without each
        // observation.
        const Analysis an = AnalysePoints(points, kStation.north, kStation.east, options);
        const auto obs = ReferenceObservations(points, c.sigmas);
        std::optional<std::size_t> best;
        // Starts at the full m0, so only a real decrease is recorded, and the strict comparison
        // keeps the first index on ties.
        double bestM0 = an.m0Aposteriori;
        for (std::size_t i = 0; i < obs.size(); ++i) {
            SCOPED_TRACE(i);
            const auto without =
                testref::Solve(testref::Without(obs, i), kStation.north, kStation.east);
            // Without that observation the reference has no degree of freedom left, so the
            // analysis must give no m0 either.
            if (!without) {
                EXPECT_FALSE(an.observations[i].m0Without.has_value());
                continue;
            }
            ASSERT_TRUE(an.observations[i].m0Without.has_value());
            EXPECT_NEAR(*an.observations[i].m0Without, without->m0,
                        kLeaveOneOutRelTol * without->m0);
            if (without->m0 < bestM0) {
                bestM0 = without->m0;
                best = i;
            }
        }
        // With no decrease at all, best stays empty and so must largestM0Decrease.
        EXPECT_EQ(an.largestM0Decrease, best);
    }
}

TEST(Analyse, APlantedBlunderIsFlaggedAndItsRemovalLowersM0Most) {
    // Points 0 and 2 also have a bearing and points 5 and 7 do not, so the blunder is tried with
    // both kinds of geometry.
    for (const int blunder : {0, 2, 5, 7}) {
        SCOPED_TRACE(blunder);
        const auto points = testnet::Observe(kStation, RedundantStation(blunder));
        const Survey survey = SurveyOf(points);
        for (const bool apriori : {false, true}) {
            SCOPED_TRACE(apriori ? "a priori" : "a posteriori");
            AnalysisOptions options;
            options.aprioriM0 = apriori;
            // Starts half a metre off, so the blunder must be found after iterating, not only at
            // the truth.
            const Analysis an = Analyse(survey, kStation.north + 0.5, kStation.east - 0.5, options);
            // With m0 a priori the residuals are tested against the normal distribution, with m0 a
            // posteriori against tau.
            EXPECT_EQ(an.outlierTest, apriori ? OutlierTest::Normal : OutlierTest::Tau);
            for (std::size_t i = 0; i < survey.observations.size(); ++i) {
                const Observation& o = survey.observations[i];
                // The planted observation is the direction whose point index is the blunder; every
                // other observation must pass.
                const bool planted = o.kind == ObservationKind::Direction && o.point == blunder;
                SCOPED_TRACE(i);
                EXPECT_EQ(an.observations[i].outlier, planted);
            }
            ASSERT_TRUE(an.largestM0Decrease.has_value());
            const Observation& worst = survey.observations[*an.largestM0Decrease];
            EXPECT_EQ(worst.kind, ObservationKind::Direction);
            EXPECT_EQ(worst.point, blunder);
            // Its estimated error -v/r (v = adjusted - observed) is close to the blunder.
            EXPECT_NEAR(*an.observations[*an.largestM0Decrease].estimatedError, 50, 5);
        }
    }
}

// The blunder-free station tested with matching and with default a priori values, under both
// choices of m0.
TEST(Analyse, WithoutABlunderNothingIsFlagged) {
    const Survey survey = SurveyOf(testnet::Observe(kStation, RedundantStation(-1)));
    // passed is the expected outcome of the global test for each set of a priori values.
    const struct {
        const char* name;
        AprioriSigmas sigmas;
        bool passed;
    } rows[] = {
        {"a priori values that match the errors", kRedundantSigmas, true},
        // Errors of 3 cc and 3 mm are far below 10 cc and 5 mm: m0 a posteriori is too small.
        {"a priori values too large", {}, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        for (const bool apriori : {false, true}) {
            AnalysisOptions options;
            options.sigmas = row.sigmas;
            options.aprioriM0 = apriori;
            const Analysis clean = Analyse(survey, kStation.north, kStation.east, options);
            for (const ObservationResult& o : clean.observations) {
                EXPECT_FALSE(o.outlier);
            }
            EXPECT_EQ(clean.globalTest.passed, row.passed);
            // A test failed with values too large must fail on the low side: m0 below the lower
            // bound of the interval.
            EXPECT_EQ(clean.m0Aposteriori < clean.globalTest.lower, !row.passed);
        }
    }
}

// Switching an observation off must give the same adjustment as deleting it, while still reporting
// a residual for it.
TEST(Analyse, SwitchingAnObservationOffEqualsLeavingItOut) {
    const auto points = testnet::Observe(kStation, RedundantStation(2));
    const auto obs = ReferenceObservations(points, {});
    // Per the listing of RedundantStation: 0 is a direction, 6 a bearing and 9 a side.
    for (const std::size_t k : {std::size_t{0}, std::size_t{6}, std::size_t{9}}) {
        SCOPED_TRACE(k);
        AnalysisOptions options;
        // One flag per observation, in survey order, the same order the reference uses.
        options.off.assign(obs.size(), false);
        options.off[k] = true;
        const Analysis an = AnalysePoints(points, kStation.north, kStation.east, options);
        // The reference removes the observation outright, the analysis only flags it off.
        const auto ref = testref::Solve(testref::Without(obs, k), kStation.north, kStation.east);
        EXPECT_NEAR(an.north, ref->north, kPositionTol);
        EXPECT_NEAR(an.east, ref->east, kPositionTol);
        EXPECT_NEAR(an.m0Aposteriori, ref->m0, kRelativeTol * ref->m0);
        // used counts the observations that take part, 19 of the 20.
        EXPECT_EQ(an.used, static_cast<int>(obs.size()) - 1);
        EXPECT_EQ(an.dof, ref->dof);
        const ObservationResult& off = an.observations[k];
        EXPECT_FALSE(off.used);
        EXPECT_FALSE(off.studentized.has_value());
        EXPECT_FALSE(off.m0Without.has_value());
        // An observation off takes no part in Qvv, so its redundancy is exactly 0 and it is not
        // tested.
        EXPECT_EQ(off.redundancy, 0);
        EXPECT_FALSE(off.outlier);
        // Its residual is what the adjusted point says of it.
        EXPECT_NEAR(off.residual, testref::Misclosure(obs[k], ref->north, ref->east, ref->z), 1e-4);
    }
    // Every direction off: the station is fixed by bearings and sides alone, with two unknowns;
    // the directions get the orientation that fits them best at the adjusted point.
    AnalysisOptions options;
    // Switches off the 8 directions and keeps the 4 bearings and 8 sides, so the orientation drops
    // out of the unknowns.
    const Survey survey = SurveyOf(points);
    for (const Observation& o : survey.observations) {
        options.off.push_back(o.kind == ObservationKind::Direction);
    }
    const Analysis an = Analyse(survey, kStation.north, kStation.east, options);
    EXPECT_FALSE(an.hasOrientation);
    EXPECT_EQ(an.unknowns, 2);
    // Without an orientation unknown, the reported orientation is exactly 0.
    EXPECT_EQ(an.orientation, 0);
    double sumOff = 0;
    for (std::size_t i = 0; i < survey.observations.size(); ++i) {
        if (options.off[i]) {
            sumOff += an.observations[i].residual;
        }
    }
    // All directions have the same default sigma, so the orientation that fits them best is their
    // mean, and their residuals sum to 0.
    EXPECT_NEAR(sumOff, 0, 1e-6);
}

// A single direction with no orientation fixed elsewhere only determines its own orientation
// unknown.
TEST(Analyse, AnObservationTheOthersDoNotControlIsNotTested) {
    // One direction fixes only the orientation: its redundancy is 0, and without it the
    // orientation goes too, so m0 stays.
    std::vector<Sight> sights = BearingsAndSides();
    // The direction goes on point A of BearingsAndSides, with an error of 40 cc.
    sights[0].direction = true;
    sights[0].directionError = 0.0040;
    const auto points = testnet::Observe(kStation, sights);
    // The 40 cc is absorbed entirely by the orientation, so nothing of it shows in the residual.
    const Analysis an = AnalysePoints(points, kStation.north, kStation.east, {});
    const ObservationResult& lone = an.observations[0];
    EXPECT_NEAR(lone.redundancy, 0, 1e-12);
    EXPECT_NEAR(lone.residual, 0, 1e-6);
    // With r = 0 the studentized residual and -v/r would divide by zero, so both are absent.
    EXPECT_FALSE(lone.studentized.has_value());
    EXPECT_FALSE(lone.estimatedError.has_value());
    EXPECT_FALSE(lone.outlier);
    ASSERT_TRUE(lone.m0Without.has_value());
    // Removing the direction also removes the orientation unknown, so sum p·v² and dof are
    // unchanged and the m0 is identical.
    EXPECT_DOUBLE_EQ(*lone.m0Without, an.m0Aposteriori);
}

// Four directions and three unknowns leave one degree of freedom.
TEST(Analyse, OneDegreeOfFreedomLeavesNothingToTestWithM0APosteriori) {
    auto sights = DirectionsOnly();
    // Keeps points A to D only.
    sights.resize(4);
    const auto points = testnet::Observe(kStation, sights);
    const Analysis an = AnalysePoints(points, kStation.north, kStation.east, {});
    EXPECT_EQ(an.dof, 1);
    // The tau test needs more than one degree of freedom when m0 comes from the same residuals, so
    // no outlier test is chosen.
    EXPECT_EQ(an.outlierTest, OutlierTest::None);
    for (const ObservationResult& o : an.observations) {
        EXPECT_FALSE(o.outlier);
        EXPECT_FALSE(o.m0Without.has_value());  // without it no degree of freedom is left
        // With one degree of freedom every |tau| is 1.
        EXPECT_NEAR(std::fabs(*o.studentized), 1, 1e-9);
    }
    // No observation has an m0Without, so there is nothing to choose from.
    EXPECT_FALSE(an.largestM0Decrease.has_value());
    AnalysisOptions apriori;
    apriori.aprioriM0 = true;
    // With m0 a priori the normal test needs no redundancy of its own, so it runs even here.
    EXPECT_EQ(AnalysePoints(points, kStation.north, kStation.east, apriori).outlierTest,
              OutlierTest::Normal);
}

TEST(Analyse, GlobalTestIntervalAndSignificances) {
    const auto points = testnet::Observe(kStation, MixedSights());
    const Analysis an = AnalysePoints(points, kStation.north, kStation.east, {});
    // 12 observations, 3 unknowns; chi2(0.025, 9) = 2.700389, chi2(0.975, 9) = 19.022768.
    ASSERT_EQ(an.dof, 9);
    // sqrt(2.700389 / 9) = 0.54776 and sqrt(19.022768 / 9) = 1.45384 bound m0 a posteriori.
    EXPECT_NEAR(an.globalTest.lower, std::sqrt(2.700389 / 9), 1e-6);
    EXPECT_NEAR(an.globalTest.upper, std::sqrt(19.022768 / 9), 1e-6);
    EXPECT_EQ(an.globalTest.passed,
              an.globalTest.lower <= an.m0Aposteriori && an.m0Aposteriori <= an.globalTest.upper);
    // The per-observation level that gives 5 % over all 12 tests: 1 - 0.95^(1/12) = 0.004265.
    EXPECT_NEAR(an.testSignificance, 1 - std::pow(0.95, 1.0 / 12), 1e-15);
    // The critical value of |w| for that significance. Tau with 9 degrees of freedom has the
    // density (1 - t²/9)^3 (35/96) on |t| < 3, whose tail integrates in closed form; the normal
    // tail is erfc(z / sqrt 2).
    const auto bisect = [](const auto& tailMinusAlpha, double lo, double hi) {
        for (int i = 0; i < 200; ++i) {
            const double mid = (lo + hi) / 2;
            (tailMinusAlpha(mid) > 0 ? lo : hi) = mid;
        }
        return (lo + hi) / 2;
    };
    // The antiderivative of (1 - t²/9)³, expanded as 1 - t²/3 + t⁴/27 - t⁶/729 and integrated term
    // by term.
    const auto primitive = [](double t) {
        return t - std::pow(t, 3) / 9 + std::pow(t, 5) / 135 - std::pow(t, 7) / 5103;
    };
    const double alpha0 = an.testSignificance;
    const double tau = bisect(
        [&](double c) { return 2 * (primitive(3) - primitive(c)) * 35 / 96 - alpha0; }, 0, 3);
    EXPECT_EQ(an.outlierTest, OutlierTest::Tau);
    EXPECT_NEAR(an.criticalValue, tau, 1e-9);
    AnalysisOptions apriori;
    apriori.aprioriM0 = true;
    // erfc(c / sqrt 2) is the two-sided normal tail, searched on [0, 10].
    const double z =
        bisect([&](double c) { return std::erfc(c / std::sqrt(2.0)) - alpha0; }, 0, 10);
    EXPECT_NEAR(AnalysePoints(points, kStation.north, kStation.east, apriori).criticalValue, z,
                1e-9);
    // The a priori values ten times too large: m0 a posteriori a tenth as large, and the test
    // fails.
    AnalysisOptions loose;
    // Every sigma ten times larger makes every weight a hundredth, so sum p·v² shrinks by 100 and
    // m0 by 10.
    loose.sigmas = {100, 100, 50, 0};
    const Analysis tenth = AnalysePoints(points, kStation.north, kStation.east, loose);
    EXPECT_NEAR(tenth.m0Aposteriori, an.m0Aposteriori / 10, 1e-9);
    EXPECT_FALSE(tenth.globalTest.passed);
    // Standard deviations scaled by m0 a posteriori do not depend on the a priori level.
    EXPECT_NEAR(tenth.stdNorthMm, an.stdNorthMm, 1e-9);
}

TEST(Analyse, SigmaOfASideGrowsWithItsLength) {
    const AprioriSigmas s{10, 10, 5, 2};
    // A side of 500 m: 5 mm + 2 ppm · 500 m / 1000 = 6 mm.
    EXPECT_DOUBLE_EQ(SigmaOf({ObservationKind::Side, 0, 500, 1}, s), 6);
    // A direction takes the fixed direction value; the length plays no part.
    EXPECT_DOUBLE_EQ(SigmaOf({ObservationKind::Direction, 0, 500, 1}, s), 10);
    // Aggregate-initialised options: default sigmas, confidence 0.95, m0 a posteriori, nothing
    // off.
    const Analysis an = AnalysePoints(testnet::Observe(kStation, MixedSights()), kStation.north,
                                      kStation.east, {{}, 0.95, false, {}});
    for (std::size_t i = 0; i < an.survey.observations.size(); ++i) {
        const double sigma = an.observations[i].sigma;
        // Each observation's weight in the survey is 1/sigma² of the sigma the analysis reports
        // for it.
        EXPECT_DOUBLE_EQ(an.survey.observations[i].weight, 1 / (sigma * sigma));
    }
}

TEST(Analyse, ListingOrderIsDirectionsBearingsSides) {
    const Survey survey = SurveyOf(testnet::Observe(kStation, MixedSights()));
    // order holds survey indices regrouped by kind, keeping point order within each kind.
    const auto order = ListingOrder(survey);
    ASSERT_EQ(order.size(), survey.observations.size());
    const ObservationKind expected[] = {
        ObservationKind::Direction, ObservationKind::Direction, ObservationKind::Direction,
        ObservationKind::Direction, ObservationKind::Direction, ObservationKind::Bearing,
        ObservationKind::Bearing,   ObservationKind::Bearing,   ObservationKind::Side,
        ObservationKind::Side,      ObservationKind::Side,      ObservationKind::Side};
    // The point index of each entry in the regrouped order, matching which MixedSights rows carry
    // each kind.
    const int points[] = {0, 1, 2, 3, 4, 1, 3, 5, 0, 2, 3, 5};
    ASSERT_EQ(order.size(), std::size(expected));
    for (std::size_t k = 0; k < order.size(); ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(survey.observations[order[k]].kind, expected[k]);
        EXPECT_EQ(survey.observations[order[k]].point, points[k]);
    }
}

// Returns the code of the SurveyError that the analysis throws and, when asked, its message text.
Fault FaultOf(const std::vector<KnownPoint>& points, double north0, double east0,
              const AnalysisOptions& options, std::string* text = nullptr) {
    try {
        AnalysePoints(points, north0, east0, options);
    } catch (const SurveyError& e) {
        if (text != nullptr) {
            *text = e.what();
        }
        return e.Code();
    }
    // The test is already marked failed here, so the code returned after it does not matter.
    ADD_FAILURE() << "no failure";
    return Fault::MissingData;
}

TEST(Analyse, DegenerateInputGetsItsMessage) {
    const auto mixed = testnet::Observe(kStation, MixedSights());
    auto threeDirections = DirectionsOnly();
    // Three directions against three unknowns: n = u, no degree of freedom.
    threeDirections.resize(3);
    const auto three = testnet::Observe(kStation, threeDirections);
    // Four directions to points in line through the station.
    const std::vector<KnownPoint> inLine = {{"A", 100, 100, 50, 0, 0},
                                            {"B", 200, 200, 50.001, 0, 0},
                                            {"C", -100, -100, 250, 0, 0},
                                            {"D", -300, -300, 249.998, 0, 0}};
    auto negative = mixed;
    // The row number in the expected message is the index plus one: index 2 is row 3.
    negative[2].side = -652.03;
    auto tooLong = mixed;
    // 1e9 m is over the limit of 1e7 quoted in the message.
    tooLong[2].side = 1e9;
    AnalysisOptions allOff;
    // 12 flags, one for each observation of MixedSights.
    allOff.off.assign(12, true);
    AnalysisOptions zeroSigma;
    zeroSigma.sigmas.sideMm = 0;
    AnalysisOptions nanSigma;
    nanSigma.sigmas.directionCc = std::nan("");
    AnalysisOptions negativePpm;
    negativePpm.sigmas.sidePpm = -1;
    AnalysisOptions certain;
    // A confidence of 1 would need an infinite ellipse, and it is rejected.
    certain.confidence = 1;
    const struct {
        const char* name;
        const std::vector<KnownPoint>& points;
        double north0, east0;
        AnalysisOptions options;
        Fault fault;
        std::string text;
    } rows[] = {
        {"three directions: f = 0",
         three,
         kStation.north,
         kStation.east,
         {},
         Fault::NoRedundancy,
         std::string(kNoRedundancyMessage)},
        {"points in line", inLine, 0, 0, {}, Fault::Singular, std::string(kSingularMessage)},
        {"provisional point on a known point",
         mixed,
         4788.903,
         2905.337,
         {},
         Fault::ZeroDistance,
         ZeroDistanceMessage("PILASTRO 3", 3)},
        {"negative side",
         negative,
         kStation.north,
         kStation.east,
         {},
         Fault::NegativeObservedSide,
         NegativeSideMessage("PILASTRO 3", 3)},
        {"a side of 1e9",
         tooLong,
         kStation.north,
         kStation.east,
         {},
         Fault::OutOfRange,
         "Valore fuori dai limiti nella riga 3, colonna \"Lato\" (1000000000): un lato di un "
         "rilievo piano non supera 10000000!!"},
        {"a provisional point 10^8 away",
         mixed,
         kStation.north + 1e8,
         kStation.east,
         {},
         Fault::OutOfRange,
         "Valore fuori dai limiti nella riga 1, colonne \"X / N\" e \"Y / E\" ('" + mixed[0].name +
             "'): il punto dista " +
             platform::FormatFloat("0.###", std::hypot(mixed[0].north - kStation.north - 1e8,
                                                       mixed[0].east - kStation.east)) +
             " dalla stazione approssimata, oltre i 10000000 di un rilievo piano!!"},
        {"every observation off", mixed, kStation.north, kStation.east, allOff, Fault::MissingData,
         std::string(kMissingDataMessage)},
        {"sigma 0", mixed, kStation.north, kStation.east, zeroSigma, Fault::BadApriori,
         std::string(kBadSigmaMessage)},
        {"sigma NaN", mixed, kStation.north, kStation.east, nanSigma, Fault::BadApriori,
         std::string(kBadSigmaMessage)},
        {"negative ppm", mixed, kStation.north, kStation.east, negativePpm, Fault::BadApriori,
         std::string(kBadSigmaMessage)},
        {"confidence 100 %", mixed, kStation.north, kStation.east, certain, Fault::BadApriori,
         std::string(kBadConfidenceMessage)},
    };
    // Checks the fault code and the exact message text for every row.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        std::string text;
        EXPECT_EQ(FaultOf(row.points, row.north0, row.east0, row.options, &text), row.fault);
        EXPECT_EQ(text, row.text);
    }
}

TEST(Analyse, OfManyPointsTheFirstOnTheStationIsNamed) {
    // 80000 directions, enough for the linearisation to be shared among threads: two points lie
    // on the provisional position, far apart in the table; the first of them is reported.
    std::vector<KnownPoint> points;
    // Points on a circle of 100 m around the station, one every 1 mrad, with directions cycling
    // through 300 values.
    for (int i = 0; i < 80000; ++i) {
        const double t = i * 0.001;  // rad
        points.push_back({"P" + std::to_string(i), kStation.north + 100 * std::cos(t),
                          kStation.east + 100 * std::sin(t), 1.0 + i % 300, 0, 0});
    }
    // Index 19 is reported as row 20, as the expected message below shows. The later point at
    // 60000 must not be named even when threads finish out of order.
    points[19] = {"PRIMO", kStation.north, kStation.east, 10, 0, 0};
    points[60000] = {"SECONDO", kStation.north, kStation.east, 20, 0, 0};
    std::string text;
    EXPECT_EQ(FaultOf(points, kStation.north, kStation.east, {}, &text), Fault::ZeroDistance);
    EXPECT_EQ(text, ZeroDistanceMessage("PRIMO", 20));
}

TEST(Analyse, OfManyObservationsTheLargestM0DecreaseIsTheBlunder) {
    // 80000 sides, enough for the statistics to be shared among threads, with errors of a few
    // mm and one of 0.5 m far into the table: its removal lowers m0 most, and no other index
    // comes first in a scan of the results in table order.
    std::vector<KnownPoint> points;
    for (int i = 0; i < 80000; ++i) {
        const double t = i * 0.001;  // rad
        // Lengths from 100 to 999 m, errors from -3 to +3 mm cycling over seven values.
        const double d = 100 + i % 900;
        const double error = 0.001 * (i % 7 - 3);
        points.push_back({"P" + std::to_string(i), kStation.north + d * std::cos(t),
                          kStation.east + d * std::sin(t), 0, 0, d + error});
    }
    // A 0.5 m error, over a hundred times the others, on one side far into the table.
    points[70001].side += 0.5;
    const Analysis an = AnalysePoints(points, kStation.north, kStation.east, {});
    ASSERT_EQ(an.observations.size(), 80000u);
    EXPECT_EQ(an.largestM0Decrease, std::optional<std::size_t>(70001));
    std::optional<std::size_t> first;
    double smallest = an.m0Aposteriori;
    // The same first-strict-minimum scan as the leave-one-out test, so a later tie must never be
    // reported.
    for (std::size_t i = 0; i < an.observations.size(); ++i) {
        const auto& m0 = an.observations[i].m0Without;
        if (m0 && *m0 < smallest) {
            smallest = *m0;
            first = i;
        }
    }
    EXPECT_EQ(an.largestM0Decrease, first);
}

TEST(Analyse, ConvergesFromAFarProvisionalPointOrSaysItDoesNot) {
    const auto points = testnet::Observe(kStation, MixedSights());
    // 300 m off: a few more iterations, the same point.
    const Analysis far = AnalysePoints(points, kStation.north + 300, kStation.east - 200, {});
    const Analysis near = AnalysePoints(points, kStation.north, kStation.east, {});
    EXPECT_GT(far.iterations, near.iterations);
    EXPECT_NEAR(far.north, near.north, kPositionTol);
    EXPECT_NEAR(far.east, near.east, kPositionTol);
    // Sides alone to three points in a line, measured so that no point fits them: the
    // iterations swing across the line and never settle.
    const std::vector<KnownPoint> sides = {
        {"A", 0, 0, 0, 0, 100}, {"B", 0, 1000, 0, 0, 100}, {"C", 0, 2000, 0, 0, 100}};
    // Starting at (50, 1000) near the middle point, the iteration must end with NoConvergence
    // instead of a wrong point.
    EXPECT_EQ(FaultOf(sides, 50, 1000, {}), Fault::NoConvergence);
}

TEST(AnalyseTable, ReadsTheTableAsThePageDoes) {
    // The table the page would show, with its values rounded as they appear there.
    platform::TextGrid table = testnet::ToTable(testnet::Observe(kStation, MixedSights()));
    const StationInput station{"S", "5123.45", "2345.68"};
    const Analysis an = AnalyseTable(table, station, {});
    // Same rounded values and station, so the results must be bitwise equal, not merely close.
    const Analysis direct = AnalysePoints(
        testnet::RoundedAsInTable(testnet::Observe(kStation, MixedSights())), 5123.45, 2345.68, {});
    EXPECT_EQ(an.north, direct.north);
    EXPECT_EQ(an.m0Aposteriori, direct.m0Aposteriori);
    const struct {
        const char* name;
        StationInput station;
        // -1 with a null cell leaves the table as it is; the fault then comes from the station
        // input.
        int col;
        const char* cell;
        Fault fault;
    } rows[] = {
        {"empty north", {"S", "", "2345.68"}, -1, nullptr, Fault::MissingData},
        {"empty east", {"S", "5123.45", ""}, -1, nullptr, Fault::MissingData},
        {"north with a comma", {"S", "5123,45", "2345.68"}, -1, nullptr, Fault::Conversion},
        {"east beyond any coordinate", {"S", "5123.45", "2e10"}, -1, nullptr, Fault::OutOfRange},
        {"empty side cell", station, 5, "", Fault::Conversion},
        {"negative side cell", station, 5, "-12.5", Fault::OutOfRange},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        platform::TextGrid t = table;
        if (row.cell != nullptr) {
            // Overwrites one cell in the table's row 2, here the side column 5.
            t.SetCell(row.col, 2, row.cell);
        }
        try {
            AnalyseTable(t, row.station, {});
            // Reached only when AnalyseTable throws nothing.
            ADD_FAILURE() << "no failure";
        } catch (const SurveyError& e) {
            EXPECT_EQ(e.Code(), row.fault);
        }
    }
}

}  // namespace
}  // namespace ortix
