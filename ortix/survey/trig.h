#pragma once

// Angle units, trigonometry in gon and the bearing between two points.
//
// Angles are gon (400 to the full circle) unless a name says Rad. A bearing runs clockwise from
// north, in [0, 400). Plane coordinates are north (X/N) and east (Y/E).

#include <string>

#include "geodesy/gon.h"

namespace ortix {

// The trigonometry in gon of the unit Trig lives in geodesy/gon.h, shared with Sarvo.
using geodesy::ArcSinGon;
using geodesy::ArcTanGon;
using geodesy::CosGon;
using geodesy::CotGon;
using geodesy::GonToRad;
using geodesy::kCotGonLimit;
using geodesy::kGonPerRad;
using geodesy::kRadPerGon;
using geodesy::RadToGon;
using geodesy::SinGon;
using geodesy::Square;

// One bearing computation from a station to a target. The caller fills the names and the four
// coordinates; ComputeBearing writes delta east, delta north, distance, bearing and the quadrant
// label, and leaves the other fields alone, so one record can be reused for many calls.
struct TOPERAZIONE {
    std::string targetName;    // sighted point, may stay empty
    std::string targetSpare;   // second text of the sighted point, left empty
    std::string stationName;   // point the bearing is taken from, may stay empty
    std::string stationSpare;  // second text of the station, left empty
    double targetNorth = 0;
    double targetEast = 0;
    double stationNorth = 0;
    double stationEast = 0;
    double deltaEast = 0;   // target east - station east
    double deltaNorth = 0;  // target north - station north
    double distance = 0;    // horizontal distance, length units
    double bearing = 0;     // gon, [0, 400)
    std::string quadrant;   // "(" sign of delta east "/" sign of delta north ")", e.g. "(+/-)"
};

// Bearing and distance from the station to the target of the record.
// Station (0, 0), target north 100, east 100: distance 141.42..., bearing 50, "(+/+)".
// Coincident points give "(0/0)", distance 0 and bearing 0; no division by zero ever happens.
// The bearing is always below 400: a target a hair west of due north, whose angle rounds up to
// the full circle, gets 0 (north 1, east -1e-17: bearing 0, label "(-/+)").
void ComputeBearing(TOPERAZIONE& r);

// Horizontal distance (length units) and bearing (gon, [0, 400)) from a station to a target.
struct BearingDistance {
    double distance = 0;
    double bearing = 0;
};

// The distance and bearing that ComputeBearing gives for the same four coordinates in a fresh
// record, computed in the same operations, without the quadrant label: for the many sights of an
// adjustment, where forming a text per sight would cost more than the arithmetic.
// Station (0, 0), target north 100, east 100: distance 141.42..., bearing 50; target north -100,
// east 0: distance 100, bearing 200. Coincident points give distance 0 and bearing 0.
BearingDistance ComputeBearingDistance(double stationNorth, double stationEast, double targetNorth,
                                       double targetEast);

}  // namespace ortix
