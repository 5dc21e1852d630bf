#pragma once

// Trigonometric heighting: the height difference of one sight from its zenith angle and its
// distance, with its standard deviation, and the station's height as the weighted mean of the
// heights that sights to known points give, with a test of each for a blunder.
//
// The height difference from the instrument's axis to the point's ground is
//   dh = D·cot V + (1 - k)·D² / (2R) + hi - ht,
// D the horizontal distance, V the zenith angle, k the refraction coefficient, R the earth's
// radius, hi the instrument height above the station's ground and ht the target height above the
// point's. The second term, the earth's curvature less the refraction, can be switched off. A
// sight that records the slope distance S in place of D has D = S·sin V, that is
//   dh = S·cos V + (1 - k)·S²·sin²V / (2R) + hi - ht.
//
// Units: lengths in metres (the earth's radius fixes the unit), zenith angles in gon,
// standard deviations of zeniths in cc.

#include <optional>
#include <span>
#include <vector>

namespace ortix {

// The earth's radius of the curvature term, m.
inline constexpr double kEarthRadius = 6378000;
// The refraction coefficient most instruments and manuals assume.
inline constexpr double kDefaultRefraction = 0.13;
// A sight whose zenith lies within this of the vertical, |sin V| at most, gives no height from a
// horizontal distance (its cotangent has no useful value); the same limit as CotGon's.
inline constexpr double kMinZenithSine = 1e-3;

struct HeightingOptions {
    double refraction = kDefaultRefraction;  // k, finite, in [-1, 1]
    bool curvature = true;                   // false: no curvature and refraction term
};

// The coefficient of D² in dh: (1 - k) / (2R) with the term on, 0 with it off.
// CurvatureCoefficient({0.13, true}) = 0.87 / 12756000 = 6.8203e-8 per m.
double CurvatureCoefficient(const HeightingOptions& options);

// Which distance a sight gives.
enum class HeightDistance {
    Horizontal,   // the horizontal distance D the book records
    Slope,        // the slope distance S, D = S·sin V
    FromStation,  // no distance measured: D from the station's coordinates to the point's
};

struct HeightSight {
    double zenith = 100;  // V, gon, (0, 200)
    HeightDistance kind = HeightDistance::Horizontal;
    double distance = 0;          // D or S, m, > 0
    double sigmaDistance = 0;     // of D or S, m, >= 0
    double instrumentHeight = 0;  // hi, m
    double targetHeight = 0;      // ht, m
};

// The height difference of a sight and what it depends on.
struct HeightDifference {
    double dh = 0;          // m
    double horizontal = 0;  // D, m
    // The derivatives of dh, for the propagation:
    //   Horizontal, FromStation: d(dh)/dD = cot V + 2cD,            d(dh)/dV = -D / sin²V;
    //   Slope:                   d(dh)/dS = cos V + 2cS·sin²V,      d(dh)/dV = -S·sin V + 2cS²·sin
    //   V·cos V;
    // c the curvature coefficient, V in radians.
    double byDistance = 0;   // m per m
    double byZenithRad = 0;  // m per radian
    // sqrt((d(dh)/dV·sigmaV)² + (d(dh)/dL·sigmaL)²), m: hi and ht are taken as exact.
    double sigma = 0;
};

// The height difference of the sight, with the zenith's standard deviation `sigmaZenithCc`.
// Empty when the zenith lies outside (0, 200) gon or the distance is not positive, or, with a
// horizontal distance, when |sin V| <= kMinZenithSine. Throws nothing.
// Example: D = 100 m, V = 99 gon, hi 1.50, ht 1.70, k 0.13 give dh = 1.570926 + 0.000682 - 0.2
// = 1.371608 m; S = 250 m, V = 98.5 gon, hi 1.55, ht 1.30 give 6.144202 m.
std::optional<HeightDifference> TrigonometricHeight(const HeightSight& sight, double sigmaZenithCc,
                                                    const HeightingOptions& options);

// One known point's height of the station, H_point - dh, and its standard deviation.
struct StationHeightSample {
    double height = 0;  // m
    double sigma = 0;   // m, > 0
    bool used = true;   // false: left out of the mean, still tested against it
};

// What the mean says of one sample.
struct StationHeightTest {
    // The mean minus the sample's height, mm; empty when no sample is used.
    std::optional<double> residualMm;
    // The residual over its own standard deviation: sqrt(sigma² - sigmaMean²) for a sample in
    // the mean, sqrt(sigma² + sigmaMean²) for one left out. Empty when the deviation is 0 (the
    // only sample used) or no sample is used.
    std::optional<double> standardized;
    bool outlier = false;  // |standardized| above the critical value
};

// The weighted mean of the samples used, weights 1/sigma².
struct StationHeightMean {
    int used = 0;
    std::optional<double> height;  // m; empty when no sample is used
    std::optional<double> sigma;   // a priori, 1 / sqrt(sum of the weights), m
    std::optional<double> m0;      // sqrt(sum p·v² / (used - 1)), with two samples or more
    double testSignificance = 0;   // 1 - 0.95^(1/used), per sample; 0 when none is used
    double criticalValue = 0;      // of |standardized|: the normal quantile 1 - alpha/2
    std::vector<StationHeightTest> tests;  // one per sample, in order
};

// The station's height from the samples, with the blunder test the analysis applies (normal
// distribution, overall significance 5 % across the samples used). Throws nothing.
// Example: 100.000 m with 10 mm and 100.020 m with 20 mm give 100.004 m, sigma 8.94 mm,
// residuals 4 mm and -16 mm, standardized 0.894 and -0.894 (each residual over 4.47 and 17.9 mm).
StationHeightMean MeanStationHeight(std::span<const StationHeightSample> samples);

}  // namespace ortix
