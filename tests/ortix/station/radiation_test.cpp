#include "ortix/station/radiation.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

namespace ortix {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kRadPerGon = kPi / 200;
constexpr double kRadPerCc = kRadPerGon / 1e4;
constexpr double kPositionTol = 1e-9;  // m
constexpr double kSigmaRelTol = 1e-6;  // of a propagated sigma against the numerical one

// From (1000, 2000) oriented at 10 gon: the bearing is the reading plus 10.
TEST(RadiatePoint, PutsThePointAlongTheOrientedDirection) {
    const double h = 100 / std::sqrt(2.0);
    const struct {
        const char* name;
        double hz;
        HeightDistance kind;
        double distance;
        std::optional<double> zenith;
        double north, east;
    } rows[] = {
        {"north", 390, HeightDistance::Horizontal, 100, 100, 1100, 2000},
        {"east", 90, HeightDistance::Horizontal, 100, 100, 1000, 2100},
        {"south", 190, HeightDistance::Horizontal, 100, 100, 900, 2000},
        {"west", 290, HeightDistance::Horizontal, 100, 100, 1000, 1900},
        {"north-east", 40, HeightDistance::Horizontal, 100, std::nullopt, 1000 + h, 2000 + h},
        // S·sin V = 100 for S = 100 / sin(80 gon).
        {"slope, south-west", 240, HeightDistance::Slope, 100 / std::sin(80 * kRadPerGon), 80,
         1000 - h, 2000 - h},
        // Without a zenith a slope distance cannot be reduced: taken as it is.
        {"slope without zenith", 90, HeightDistance::Slope, 100, std::nullopt, 1000, 2100},
    };
    StationState station;
    station.north = 1000;
    station.east = 2000;
    station.orientation = 10;
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        PolarSight s;
        s.horizontal = r.hz;
        s.zenith = r.zenith;
        s.kind = r.kind;
        s.distance = r.distance;
        const PolarPoint p = RadiatePoint(station, s, {}, {});
        EXPECT_NEAR(p.north, r.north, kPositionTol);
        EXPECT_NEAR(p.east, r.east, kPositionTol);
        EXPECT_NEAR(p.horizontal, 100, kPositionTol);
        EXPECT_FALSE(p.height.has_value());  // the station has no height
    }
}

// The header's example, by hand: 10 cc = 1.5708e-5 rad, times 100 m = 1.571 mm across the
// line (north here), 5 mm along it (east); the height 50 + 0.87·100²/12756000 = 50.000682 m.
TEST(RadiatePoint, HeaderExample) {
    StationState station;
    station.north = 1000;
    station.east = 2000;
    station.orientation = 10;
    station.height = 50;
    PolarSight s;
    s.horizontal = 90;
    s.zenith = 100;
    s.distance = 100;
    s.instrumentHeight = s.targetHeight = 1.6;
    const PolarPoint p = RadiatePoint(station, s, {}, {});
    EXPECT_NEAR(p.sigmaNorth * 1e3, 1.5707963, 1e-6);
    EXPECT_NEAR(p.sigmaEast * 1e3, 5, 1e-9);
    EXPECT_NEAR(*p.height, 50.00068203, 1e-8);
}

// The point as a function of everything it depends on, written out here: x = (N, E, z cc, H,
// Hz cc, V cc, L m).
using Vars = std::array<double, 7>;
std::array<double, 3> PointOf(const Vars& x, HeightDistance kind, double hi, double ht, double k) {
    const double t = (x[4] + x[2]) * kRadPerCc;
    const double v = x[5] * kRadPerCc;
    const double d = kind == HeightDistance::Slope ? x[6] * std::sin(v) : x[6];
    const double level =
        kind == HeightDistance::Slope ? x[6] * std::cos(v) : d * std::cos(v) / std::sin(v);
    return {x[0] + d * std::cos(t), x[1] + d * std::sin(t),
            x[3] + level + (1 - k) * d * d / (2 * 6378000) + hi - ht};
}

// The propagation against a second method: the Jacobian of the point function by central
// differences, J·Sigma·Jᵀ with the station's full covariance (correlations included) and the
// sight's variances.
TEST(RadiatePoint, SigmasAgreeWithTheNumericalJacobian) {
    const struct {
        const char* name;
        HeightDistance kind;
        double hz, v, distance;
        bool stationHeld;
        SightSigmas sigmas;
    } rows[] = {
        {"held station, horizontal distance",
         HeightDistance::Horizontal,
         57.3,
         98.2,
         84.6,
         true,
         {10, 10, 5, 0}},
        {"adjusted station, slope distance",
         HeightDistance::Slope,
         131.9,
         103.7,
         212.4,
         false,
         {10, 15, 3, 2}},
        {"adjusted station, long sight west",
         HeightDistance::Slope,
         288.8,
         99.1,
         1480,
         false,
         {4, 6, 2, 3}},
        {"adjusted station, short sight north",
         HeightDistance::Horizontal,
         362.05,
         100.9,
         12.3,
         false,
         {20, 20, 5, 0}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        StationState st;
        st.north = 5123.45;
        st.east = 2345.68;
        st.orientation = 37.2466;
        st.height = 152.31;
        if (!r.stationHeld) {
            // A covariance of north, east (m²) and the orientation (cc²) with strong
            // correlations, positive definite (its leading minors are positive).
            st.cNN = 4.0e-6;
            st.cEE = 2.5e-6;
            st.cNE = 1.2e-6;
            st.cZZ = 9.0;
            st.cNZ = 2.0e-3;
            st.cEZ = -1.5e-3;
            st.varHeight = 1.6e-5;
        }
        PolarSight s;
        s.horizontal = r.hz;
        s.zenith = r.v;
        s.kind = r.kind;
        s.distance = r.distance;
        s.instrumentHeight = 1.55;
        s.targetHeight = 1.3;
        const PolarPoint p = RadiatePoint(st, s, r.sigmas, {});

        const Vars x0 = {st.north,  st.east,   st.orientation * 1e4, *st.height, r.hz * 1e4,
                         r.v * 1e4, r.distance};
        const Vars steps = {1e-3, 1e-3, 1, 1e-3, 1, 1, 1e-3};
        std::array<Vars, 3> j{};
        for (std::size_t i = 0; i < x0.size(); ++i) {
            Vars up = x0;
            Vars down = x0;
            up[i] += steps[i];
            down[i] -= steps[i];
            const auto fu = PointOf(up, r.kind, 1.55, 1.3, 0.13);
            const auto fd = PointOf(down, r.kind, 1.55, 1.3, 0.13);
            for (std::size_t k = 0; k < 3; ++k) {
                j[k][i] = (fu[k] - fd[k]) / (2 * steps[i]);
            }
        }
        const double sigmaL =
            (r.sigmas.distanceMm + r.sigmas.distancePpm * r.distance / 1000) / 1000;
        double sigma[7][7] = {};
        sigma[0][0] = st.cNN;
        sigma[1][1] = st.cEE;
        sigma[0][1] = sigma[1][0] = st.cNE;
        sigma[2][2] = st.cZZ;
        sigma[0][2] = sigma[2][0] = st.cNZ;
        sigma[1][2] = sigma[2][1] = st.cEZ;
        sigma[3][3] = st.varHeight;
        sigma[4][4] = r.sigmas.directionCc * r.sigmas.directionCc;
        sigma[5][5] = r.sigmas.zenithCc * r.sigmas.zenithCc;
        sigma[6][6] = sigmaL * sigmaL;
        std::array<double, 3> numeric{};
        for (std::size_t k = 0; k < 3; ++k) {
            double var = 0;
            for (std::size_t a = 0; a < 7; ++a) {
                for (std::size_t b = 0; b < 7; ++b) {
                    var += j[k][a] * sigma[a][b] * j[k][b];
                }
            }
            numeric[k] = std::sqrt(var);
        }
        const auto f0 = PointOf(x0, r.kind, 1.55, 1.3, 0.13);
        EXPECT_NEAR(p.north, f0[0], kPositionTol);
        EXPECT_NEAR(p.east, f0[1], kPositionTol);
        EXPECT_NEAR(*p.height, f0[2], kPositionTol);
        EXPECT_NEAR(p.sigmaNorth, numeric[0], kSigmaRelTol * numeric[0]);
        EXPECT_NEAR(p.sigmaEast, numeric[1], kSigmaRelTol * numeric[1]);
        EXPECT_NEAR(*p.sigmaHeight, numeric[2], kSigmaRelTol * numeric[2]);
    }
}

TEST(DistanceSigma, AddsThePartsPerMillion) {
    EXPECT_NEAR(DistanceSigma({10, 10, 5, 2}, 500), 0.006, 1e-15);
    EXPECT_NEAR(DistanceSigma({10, 10, 3, 0}, 2500), 0.003, 1e-15);
}

}  // namespace
}  // namespace ortix
