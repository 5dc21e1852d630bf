#pragma once

// The station's plane position from its sights to known points, found without the user: the
// weighted, iterated adjustment (analysis.h) started from each of a few provisional positions,
// keeping the one that converges with the smallest m0 a posteriori.
//
// The provisional positions are those the caller knows (the field book's coordinates of the
// station, the coordinate list's) and those the sights give by plane construction. Each
// observation puts the station on a circle:
//   a side s to the known point K: the circle of radius s about K;
//   two interior directions to A and B read at rA and rB: the circle through A and B from whose
//     arc the chord AB is seen under the clockwise angle alpha = rB - rA (inscribed angle
//     theorem: radius |AB| / (2·|sin alpha|), centre on the chord's perpendicular bisector at
//     |AB|/2·cot alpha from its midpoint, on the side the sense of alpha gives).
// Two circles meet in at most two points: two sides give the intersection of two distances, a
// side and an angle the ground opening, two angles with a point in common the resection from
// three directions (the second meeting point besides the common one). A point that does not
// give back the observations of the known points it was built from (their sides within
// kCandidateSideTol, the clockwise angles between their directions within kCandidateAngleTolGon)
// is not a candidate: the tolerances pass the errors of a survey and stop the mirror images.
//
// Units: coordinates and sides in m, angles in gon.

#include "ortix/adjustment/observations.h"
#include "ortix/analysis/analysis.h"

#include <span>
#include <vector>

namespace ortix {

// A position in the plane, m.
struct PlanePoint {
    double north = 0;
    double east = 0;
};

// The most candidates the sights give, and the known points whose observations form them (the
// first ones of the survey with an observation on): enough for a blunder in one of them to
// leave candidates without it, few enough that the analyses stay cheap.
inline constexpr int kMaxSightCandidates = 24;
inline constexpr int kCandidatePoints = 5;
inline constexpr double kCandidateAngleTolGon = 0.1;
inline constexpr double kCandidateSideTol = 0.1;  // m, plus 1/1000 of the side

// The provisional positions the survey's observations give (observations with off[i] true left
// out; exterior bearings are not used), in the order: intersections of two distances, ground
// openings, resections; then the centroid of the known points. Two candidates less than 1 mm
// apart count once, and none lies within 1 mm of a known point. Throws nothing.
// Example: sides of 60 m to (0, 0) and 80 m to (0, 100) give (48, 36) and (-48, 36), then the
// centroid (0, 50); add directions read at 0 towards (0, 0) and at 100 towards (0, 100): from
// (-48, 36) the second lies 100 gon clockwise from the first, from (48, 36) 300 gon, so only
// (-48, 36) is kept (twice found, by the distances and by the ground opening: once listed).
std::vector<PlanePoint> SightCandidates(const Survey& survey, const std::vector<bool>& off);

// The adjusted station and where its analysis started.
struct AdjustedStation {
    Analysis analysis;
    PlanePoint provisional;
    int tried = 0;  // provisional positions analysed
};

// The analysis of the survey started from each of `hints` (in their order) and then of
// SightCandidates, keeping the one that converges with the smallest m0 a posteriori (the first
// of equal ones). Throws SurveyError: the analysis' errors that no start can change at once
// (Fault::BadApriori, Fault::MissingData, Fault::NoRedundancy, Fault::NegativeObservedSide);
// when no start converges, the error of the first start tried (Fault::NoConvergence,
// Fault::Singular, Fault::ZeroDistance, Fault::OutOfRange).
// Example: four directions to known points around a station 500 m away from every hint give
// the station through the resection's candidates.
AdjustedStation AdjustStation(const Survey& survey, std::span<const PlanePoint> hints,
                              const AnalysisOptions& options);

}  // namespace ortix
