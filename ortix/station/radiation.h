#pragma once

// A point surveyed by radiation from the station: its plane position from the oriented direction
// and the horizontal distance, its height by trigonometric heighting, and their standard
// deviations propagated from the station's and the sight's.
//
//   north  = N + D·cos(t),  east = E + D·sin(t),  t = Hz + z  (the bearing: reading + orientation)
//   height = H + dh         (station_height.h: dh = D·cot V + (1 - k)·D²/(2R) + hi - ht)
//
// with D the horizontal distance the book records, or S·sin V from the slope distance. The
// propagation is first order over the variables (N, E, z, H) of the station, whose covariance
// is given, and Hz, V and D (or S) of the sight, independent of each other and of the station:
//   d(north) = dN - D·sin t·dt + cos t·dD,   d(east) = dE + D·cos t·dt + sin t·dD,
//   dt = dz + dHz (radians),   dD = dD (horizontal) or sin V·dS + S·cos V·dV (slope),
//   d(height) = dH + d(dh)/dV·dV + d(dh)/dL·dL (the derivatives of station_height.h).
//
// Units: lengths in m, angles in gon; the orientation's covariances in cc (m·cc, cc²), standard
// deviations of sights in cc and mm + ppm.

#include "ortix/station/station_height.h"

#include <optional>

namespace ortix {

// The station as its points are computed from it.
struct StationState {
    double north = 0;
    double east = 0;
    double orientation = 0;        // z, gon: bearing = reading + z
    std::optional<double> height;  // m; empty: its points have no height
    // The covariance of north and east (m²), of the orientation with them (m·cc) and of the
    // orientation (cc²); 0 for what is held fixed.
    double cNN = 0, cEE = 0, cNE = 0;
    double cNZ = 0, cEZ = 0;
    double cZZ = 0;
    double varHeight = 0;  // m²
};

// The a priori standard deviations of a sight.
struct SightSigmas {
    double directionCc = 10;
    double zenithCc = 10;
    double distanceMm = 5;
    double distancePpm = 0;  // mm per km of the distance
};

// One sight as a point is computed from it.
struct PolarSight {
    double horizontal = 0;                             // Hz, gon
    std::optional<double> zenith;                      // V, gon; empty: no height
    HeightDistance kind = HeightDistance::Horizontal;  // Horizontal or Slope
    double distance = 0;                               // D or S, m, > 0
    double instrumentHeight = 0;                       // hi, m
    double targetHeight = 0;                           // ht, m
};

struct PolarPoint {
    double north = 0, east = 0;    // m
    double horizontal = 0;         // D, m
    std::optional<double> height;  // m; empty without the station's height or a usable zenith
    double sigmaNorth = 0, sigmaEast = 0;  // m
    std::optional<double> sigmaHeight;     // m, with the height
};

// The point of the sight. A slope distance without a zenith cannot be reduced: the caller passes
// it as horizontal, as the readings table takes it. Throws nothing.
// Example: from (1000, 2000) oriented at 10 gon, Hz 90 gon and D 100 m give (1000, 2100); with
// the station's height 50 m, V 100 gon, hi = ht and k 0.13 the height is 50.000682 m. With
// 10 cc, 5 mm + 0 ppm and a station held fixed, sigma north is D·(10 cc in radians) = 1.571 mm
// and sigma east 5 mm.
PolarPoint RadiatePoint(const StationState& station, const PolarSight& sight,
                        const SightSigmas& sigmas, const HeightingOptions& heighting);

// The standard deviation of a distance, m: (mm + ppm·L/1000) / 1000.
// DistanceSigma({.distanceMm = 5, .distancePpm = 2}, 500) = 0.006.
double DistanceSigma(const SightSigmas& sigmas, double lengthM);

}  // namespace ortix
