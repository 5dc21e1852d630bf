#include "ortix/station/station_height.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace ortix {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kRadPerGon = kPi / 200;
constexpr double kHeightTol = 1e-6;         // m
constexpr double kDerivativeRelTol = 1e-6;  // of a derivative against central differences

struct HeightCase {
    const char* name;
    HeightDistance kind;
    double distance;  // D or S, m
    double zenith;    // gon
    double hi, ht;    // m
    double k;
    bool curvature;
};

const std::vector<HeightCase>& HeightCases() {
    static const std::vector<HeightCase> cases = {
        {"horizontal distance, k 0.13", HeightDistance::Horizontal, 100, 99, 1.5, 1.7, 0.13, true},
        {"horizontal distance, k 0", HeightDistance::Horizontal, 100, 99, 1.5, 1.7, 0, true},
        {"slope distance, k 0.13", HeightDistance::Slope, 250, 98.5, 1.55, 1.3, 0.13, true},
        {"slope distance, k 0", HeightDistance::Slope, 250, 98.5, 1.55, 1.3, 0, true},
        {"long sight downhill", HeightDistance::Horizontal, 1850, 101.7321, 1.62, 2.0, 0.13, true},
        {"long slope sight uphill", HeightDistance::Slope, 1200, 97.25, 1.5, 1.5, 0.2, true},
        {"no curvature", HeightDistance::Slope, 1200, 97.25, 1.5, 1.5, 0.13, false},
        {"distance from the station", HeightDistance::FromStation, 640, 100.4, 1.4, 1.3, 0.13,
         true},
    };
    return cases;
}

// A second method: the earth a sphere of radius R, the line of sight an arc of radius R/k
// bending towards it. Over the horizontal distance D the ground falls sqrt(R² + D²) - R below the
// instrument's horizon and the line of sight sqrt((R/k)² + D²) - R/k; both exact, against the
// series D²/(2R) of the formula (their difference is D⁴/(8R³), below 1e-8 m at 2 km).
double SphereHeight(const HeightCase& c) {
    const double r = 6378000;
    const double v = c.zenith * kRadPerGon;
    const double d = c.kind == HeightDistance::Slope ? c.distance * std::sin(v) : c.distance;
    const double level =
        c.kind == HeightDistance::Slope ? c.distance * std::cos(v) : d * std::cos(v) / std::sin(v);
    double bend = 0;
    if (c.curvature) {
        bend = std::sqrt(r * r + d * d) - r;
        if (c.k != 0) {
            const double ray = r / c.k;
            bend -= std::sqrt(ray * ray + d * d) - ray;
        }
    }
    return level + bend + c.hi - c.ht;
}

std::optional<HeightDifference> Compute(const HeightCase& c, double distance, double zenith) {
    HeightSight s;
    s.zenith = zenith;
    s.kind = c.kind;
    s.distance = distance;
    s.sigmaDistance = 0.005;
    s.instrumentHeight = c.hi;
    s.targetHeight = c.ht;
    return TrigonometricHeight(s, 10, {c.k, c.curvature});
}

TEST(TrigonometricHeight, AgreesWithTheSphereAndTheBentRay) {
    for (const HeightCase& c : HeightCases()) {
        SCOPED_TRACE(c.name);
        const auto dh = Compute(c, c.distance, c.zenith);
        ASSERT_TRUE(dh.has_value());
        EXPECT_NEAR(dh->dh, SphereHeight(c), kHeightTol);
    }
}

// By hand: cot(99 gon) = tan(1 gon) = tan(0.0157079633) = 0.0157092553, so D·cot V = 1.5709255;
// (1 - 0.13)·100² / (2·6378000) = 0.00068203; + 1.5 - 1.7: 1.3716076 m. With k = 0 the second
// term is 0.00078394 and dh = 1.3717095 m. For S = 250 m, V = 98.5 gon: S·cos V = 250·sin(1.5
// gon) = 250·0.02355976 = 5.8899412; D = S·sin V = 249.93061, D²/(2R) = 0.00489693, times 0.87
// 0.00426033; + 0.25: 6.1442015 m (k = 0: 6.1448381 m).
TEST(TrigonometricHeight, HandValues) {
    const struct {
        std::size_t row;
        double dh;
    } rows[] = {{0, 1.3716076}, {1, 1.3717095}, {2, 6.1442015}, {3, 6.1448381}};
    for (const auto& r : rows) {
        const HeightCase& c = HeightCases()[r.row];
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(Compute(c, c.distance, c.zenith)->dh, r.dh, 2e-7);
    }
}

// The derivatives the propagation uses, against central differences of dh itself.
TEST(TrigonometricHeight, DerivativesAndSigmaFollowTheFunction) {
    constexpr double kStepLength = 1e-3;  // m
    constexpr double kStepGon = 1e-4;
    for (const HeightCase& c : HeightCases()) {
        SCOPED_TRACE(c.name);
        const auto dh = Compute(c, c.distance, c.zenith);
        ASSERT_TRUE(dh.has_value());
        const double byL = (Compute(c, c.distance + kStepLength, c.zenith)->dh -
                            Compute(c, c.distance - kStepLength, c.zenith)->dh) /
                           (2 * kStepLength);
        const double byV = (Compute(c, c.distance, c.zenith + kStepGon)->dh -
                            Compute(c, c.distance, c.zenith - kStepGon)->dh) /
                           (2 * kStepGon * kRadPerGon);
        EXPECT_NEAR(dh->byDistance, byL, kDerivativeRelTol * std::fabs(byL) + 1e-9);
        EXPECT_NEAR(dh->byZenithRad, byV, kDerivativeRelTol * std::fabs(byV));
        const double sigmaV = 10 * 1e-4 * kRadPerGon;
        EXPECT_NEAR(dh->sigma, std::hypot(byV * sigmaV, byL * 0.005), 1e-9);
    }
}

TEST(TrigonometricHeight, GivesNothingWhereTheSightHasNoHeight) {
    const struct {
        const char* name;
        HeightDistance kind;
        double distance;
        double zenith;
    } rows[] = {
        {"zenith 0", HeightDistance::Slope, 50, 0},
        {"zenith 200", HeightDistance::Slope, 50, 200},
        {"face II zenith", HeightDistance::Slope, 50, 300},
        {"no distance", HeightDistance::Horizontal, 0, 100},
        {"negative distance", HeightDistance::Slope, -5, 100},
        {"horizontal distance, vertical sight", HeightDistance::Horizontal, 50, 0.05},
        {"not a number", HeightDistance::Slope, 50, std::nan("")},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        HeightSight s;
        s.kind = r.kind;
        s.distance = r.distance;
        s.zenith = r.zenith;
        EXPECT_FALSE(TrigonometricHeight(s, 10, {}).has_value());
    }
    HeightSight steep;
    steep.kind = HeightDistance::Slope;
    steep.distance = 50;
    steep.zenith = 0.05;  // S·cos V needs no cotangent
    EXPECT_NEAR(TrigonometricHeight(steep, 10, {})->dh, 50 * std::cos(0.05 * kRadPerGon), 1e-6);
}

TEST(MeanStationHeight, WeighsByTheSigmasAndTestsEachHeight) {
    // The header's example: weights 1/0.01² and 1/0.02², mean 100 + 0.02·2500/12500 = 100.004,
    // sigma 1/sqrt(12500) = 8.944 mm; residuals 4 and -16 mm over sqrt(10² - 80) = 4.472 and
    // sqrt(20² - 80) = 17.889 mm; m0 = sqrt(10⁴·0.004² + 2500·0.016²) = sqrt(0.8).
    const StationHeightSample two[] = {{100.000, 0.010, true}, {100.020, 0.020, true}};
    const StationHeightMean m = MeanStationHeight(two);
    ASSERT_TRUE(m.height.has_value());
    EXPECT_NEAR(*m.height, 100.004, 1e-9);
    EXPECT_NEAR(*m.sigma * 1e3, 8.94427191, 1e-6);
    EXPECT_NEAR(*m.m0, std::sqrt(0.8), 1e-9);
    EXPECT_NEAR(*m.tests[0].residualMm, 4, 1e-6);
    EXPECT_NEAR(*m.tests[1].residualMm, -16, 1e-6);
    EXPECT_NEAR(*m.tests[0].standardized, 0.894427191, 1e-6);
    EXPECT_NEAR(*m.tests[1].standardized, -0.894427191, 1e-6);
    // One height alone: significance 5 %, critical value 1.95996.
    EXPECT_EQ(m.used, 2);
    const StationHeightSample one[] = {{99.5, 0.004, true}};
    const StationHeightMean single = MeanStationHeight(one);
    EXPECT_DOUBLE_EQ(*single.height, 99.5);
    EXPECT_NEAR(*single.tests[0].residualMm, 0, 1e-9);
    EXPECT_FALSE(single.tests[0].standardized.has_value());
    EXPECT_FALSE(single.tests[0].outlier);
    EXPECT_FALSE(single.m0.has_value());
    EXPECT_NEAR(single.criticalValue, 1.9599639845, 1e-8);
    const StationHeightSample none[] = {{99.5, 0.004, false}};
    const StationHeightMean empty = MeanStationHeight(none);
    EXPECT_FALSE(empty.height.has_value());
    EXPECT_FALSE(empty.tests[0].residualMm.has_value());
}

// Five heights of 3 mm, one 30 mm off. The mean 100.006 leaves 6 mm on the good ones and -24 mm
// on the bad one, each over sqrt(9 - 9/5) = 2.683 mm: 2.236 and -8.944, against the critical
// value 2.5688 of alpha = 1 - 0.95^(1/5) = 1.0206 %. Left out, the bad one's residual -30 mm
// over sqrt(9 + 9/4) = 3.354 mm is still -8.944, against 2.4909 (alpha 1.2741 % for four).
TEST(MeanStationHeight, FindsTheBlunderAndTestsItLeftOut) {
    std::vector<StationHeightSample> samples(5, {100.000, 0.003, true});
    samples[3].height = 100.030;
    StationHeightMean m = MeanStationHeight(samples);
    EXPECT_NEAR(*m.height, 100.006, 1e-9);
    EXPECT_NEAR(m.testSignificance, 0.010206218313, 1e-10);
    EXPECT_NEAR(m.criticalValue, 2.568763168, 1e-6);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(*m.tests[i].standardized, i == 3 ? -8.94427191 : 2.236067977, 1e-6);
        EXPECT_EQ(m.tests[i].outlier, i == 3);
    }
    samples[3].used = false;
    m = MeanStationHeight(samples);
    EXPECT_NEAR(*m.height, 100.000, 1e-9);
    EXPECT_NEAR(m.criticalValue, 2.490915131, 1e-6);
    EXPECT_NEAR(*m.tests[3].residualMm, -30, 1e-6);
    EXPECT_NEAR(*m.tests[3].standardized, -8.94427191, 1e-6);
    EXPECT_TRUE(m.tests[3].outlier);
    EXPECT_FALSE(m.tests[0].outlier);
}

}  // namespace
}  // namespace ortix
