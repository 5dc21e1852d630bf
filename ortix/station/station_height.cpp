/*
 * Computes the height difference of one sight by trigonometric heighting, with its first-order
 * sigma, and the weighted mean of a station's height from several samples. MeanStationHeight then
 * tests each sample, used or not, against that mean for outliers. It also estimates the reference
 * sigma m0 from the used samples.
 */
#include "ortix/station/station_height.h"

#include "ortix/analysis/analysis.h"
#include "ortix/analysis/statistics.h"

#include <cmath>

#include "geodesy/gon.h"

namespace ortix {
namespace {

constexpr double kMmPerM = 1e3;

}  // namespace

double CurvatureCoefficient(const HeightingOptions& options) {
    // c = (1 - k)/(2R) multiplies D² in dh; with curvature off it is 0 and only the geometric term
    // remains.
    return options.curvature ? (1 - options.refraction) / (2 * kEarthRadius) : 0;
}

std::optional<HeightDifference> TrigonometricHeight(const HeightSight& sight, double sigmaZenithCc,
                                                    const HeightingOptions& options) {
    // The negated tests reject a zenith outside the open interval 0 to half a circle, a
    // non-positive distance, and NaN in either.
    if (!(sight.zenith > 0 && sight.zenith < geodesy::kHalfCircleGon) || !(sight.distance > 0)) {
        return std::nullopt;
    }
    const double c = CurvatureCoefficient(options);
    const double sinV = geodesy::SinGon(sight.zenith);
    const double cosV = geodesy::CosGon(sight.zenith);
    const double sigmaZenithRad = sigmaZenithCc / geodesy::kCcPerGon * geodesy::kRadPerGon;
    HeightDifference out;
    const double l = sight.distance;
    // Slope: D = S·sin V, dh = S·cos V + c·D²; byDistance and byZenithRad are the derivatives of
    // that dh by S and by V in radians.
    if (sight.kind == HeightDistance::Slope) {
        out.horizontal = l * sinV;
        out.dh = l * cosV + c * out.horizontal * out.horizontal;
        out.byDistance = cosV + 2 * c * l * sinV * sinV;
        out.byZenithRad = -l * sinV + 2 * c * l * l * sinV * cosV;
    } else {
        // cot V grows without bound near 0 and 200 gon, so a sine not above kMinZenithSine gives
        // no height.
        if (!(sinV > kMinZenithSine)) {
            return std::nullopt;
        }
        out.horizontal = l;
        out.dh = l * cosV / sinV + c * l * l;
        out.byDistance = cosV / sinV + 2 * c * l;
        out.byZenithRad = -l / (sinV * sinV);
    }
    // hi - ht is added after the derivatives because it depends on neither L nor V.
    out.dh += sight.instrumentHeight - sight.targetHeight;
    // The zenith and distance errors are independent, so their effects combine as a root sum of
    // squares.
    out.sigma = std::hypot(out.byZenithRad * sigmaZenithRad, out.byDistance * sight.sigmaDistance);
    return out;
}

StationHeightMean MeanStationHeight(std::span<const StationHeightSample> samples) {
    StationHeightMean mean;
    // One test per sample, unused ones included, so tests[i] matches samples[i].
    mean.tests.assign(samples.size(), StationHeightTest{});
    double sumP = 0;
    double sumPh = 0;
    // Heights are summed as differences from the first one used, so that the mean of heights of
    // hundreds of metres keeps its sub-millimetre digits.
    std::optional<double> origin;
    for (const StationHeightSample& s : samples) {
        if (!s.used) {
            continue;
        }
        if (!origin) {
            origin = s.height;
        }
        const double p = 1 / (s.sigma * s.sigma);
        sumP += p;
        sumPh += p * (s.height - *origin);
        ++mean.used;
    }
    if (mean.used == 0) {
        return mean;
    }
    // The mean is origin + Σp(h - origin)/Σp with p = 1/σ², and its variance is 1/Σp.
    const double h = *origin + sumPh / sumP;
    const double sigmaMean2 = 1 / sumP;
    mean.height = h;
    mean.sigma = std::sqrt(sigmaMean2);
    mean.testSignificance = SingleTestSignificance(kOutlierOverallSignificance, mean.used);
    mean.criticalValue = NormalQuantile(1 - mean.testSignificance / 2);
    double sumPvv = 0;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const StationHeightSample& s = samples[i];
        StationHeightTest& t = mean.tests[i];
        const double v = h - s.height;
        t.residualMm = v * kMmPerM;
        // For a used sample the residual shares error with the mean, so its variance is σ² - σm²;
        // for an unused one it is σ² + σm². Two used samples of equal σ give σm² = σ²/2 and
        // residual variance σ²/2.
        const double variance =
            s.used ? s.sigma * s.sigma - sigmaMean2 : s.sigma * s.sigma + sigmaMean2;
        // The only sample used has a residual of 0 whatever its error: it is not tested. Its
        // variance is then 0 up to rounding, which a relative threshold tells from a real one.
        if (variance > 1e-12 * s.sigma * s.sigma) {
            t.standardized = v / std::sqrt(variance);
            t.outlier = std::fabs(*t.standardized) > mean.criticalValue;
        }
        if (s.used) {
            sumPvv += v * v / (s.sigma * s.sigma);
        }
    }
    // m0 = sqrt(Σv²/σ² / (n - 1)) over used samples only, so it needs at least two.
    if (mean.used >= 2) {
        mean.m0 = std::sqrt(sumPvv / (mean.used - 1));
    }
    return mean;
}

}  // namespace ortix
