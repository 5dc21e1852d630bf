/*
 * Places a point surveyed by radiation and propagates its standard deviations. RadiatePoint
 * reduces a slope distance to horizontal when a zenith is given, forms the bearing from reading
 * and orientation, and offsets the station. It then adds the station's covariances and the sight's
 * direction and distance variances to the north and east variances. The height and its sigma come
 * from TrigonometricHeight, on top of the station's height and variance.
 */
#include "ortix/station/radiation.h"

#include <algorithm>
#include <cmath>

#include "geodesy/gon.h"

namespace ortix {
namespace {

constexpr double kMmPerM = 1e3;
// One gon holds kCcPerGon cc, so this converts cc straight to radians.
constexpr double kRadPerCc = geodesy::kRadPerGon / geodesy::kCcPerGon;

}  // namespace

double DistanceSigma(const SightSigmas& sigmas, double lengthM) {
    return (sigmas.distanceMm + sigmas.distancePpm * std::fabs(lengthM) / kMmPerM) / kMmPerM;
}

PolarPoint RadiatePoint(const StationState& station, const PolarSight& sight,
                        const SightSigmas& sigmas, const HeightingOptions& heighting) {
    // A slope distance without a zenith falls to sinV = 1, cosV = 0, so d is the distance as read.
    const bool slope = sight.kind == HeightDistance::Slope && sight.zenith.has_value();
    const double sinV = slope ? geodesy::SinGon(*sight.zenith) : 1;
    const double cosV = slope ? geodesy::CosGon(*sight.zenith) : 0;
    const double d = slope ? sight.distance * sinV : sight.distance;
    const double t = geodesy::NormalizeGon(sight.horizontal + station.orientation);
    const double sinT = geodesy::SinGon(t);
    const double cosT = geodesy::CosGon(t);

    PolarPoint p;
    p.horizontal = d;
    p.north = station.north + d * cosT;
    p.east = station.east + d * sinT;

    // The distance's part: dD = dL (horizontal) or sin V·dS + S·cos V·dV (slope).
    const double sigmaL = DistanceSigma(sigmas, sight.distance);
    const double sigmaV = sigmas.zenithCc * kRadPerCc;
    const double varD = slope ? sinV * sinV * sigmaL * sigmaL +
                                    sight.distance * cosV * sight.distance * cosV * sigmaV * sigmaV
                              : sigmaL * sigmaL;
    // The bearing's part: per cc of the orientation and of the reading.
    const double a = -d * sinT * kRadPerCc;
    const double b = d * cosT * kRadPerCc;
    const double varHz = sigmas.directionCc * sigmas.directionCc;
    const double varNorth =
        station.cNN + 2 * a * station.cNZ + a * a * (station.cZZ + varHz) + cosT * cosT * varD;
    const double varEast =
        station.cEE + 2 * b * station.cEZ + b * b * (station.cZZ + varHz) + sinT * sinT * varD;
    // Clamping at zero keeps rounding in nearly cancelling covariances from making sqrt return
    // NaN.
    p.sigmaNorth = std::sqrt(std::max(varNorth, 0.0));
    p.sigmaEast = std::sqrt(std::max(varEast, 0.0));

    // A height needs both the station's height and a zenith, and TrigonometricHeight may still
    // refuse the sight, leaving the height empty.
    if (station.height && sight.zenith) {
        HeightSight h;
        h.zenith = *sight.zenith;
        h.kind = slope ? HeightDistance::Slope : HeightDistance::Horizontal;
        h.distance = sight.distance;
        h.sigmaDistance = sigmaL;
        h.instrumentHeight = sight.instrumentHeight;
        h.targetHeight = sight.targetHeight;
        if (const auto dh = TrigonometricHeight(h, sigmas.zenithCc, heighting)) {
            p.height = *station.height + dh->dh;
            // The variances add because the sight is independent of the station.
            p.sigmaHeight = std::sqrt(station.varHeight + dh->sigma * dh->sigma);
        }
    }
    return p;
}

}  // namespace ortix
