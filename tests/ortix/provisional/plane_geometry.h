#pragma once

// Plane geometry for the tests of the provisional coordinates, written apart from the code under
// test: points as complex numbers north + i east, so that a bearing (clockwise from north) is the
// ordinary argument, and circles through two points seen under a given angle.

#include <cmath>
#include <complex>
#include <optional>
#include <utility>

namespace testgeo {

using Point = std::complex<double>;  // north + i east

inline constexpr double kPi = 3.14159265358979323846;

inline Point At(double north, double east) {
    return {north, east};
}

// Bearing from one point to another, gon, [0, 400).
inline double BearingGon(Point from, Point to) {
    const Point v = to - from;
    const double g = std::atan2(v.imag(), v.real()) * 200 / kPi;
    return g < 0 ? g + 400 : g;
}

// The reading of a direction under an orientation offset, gon, [0, 400).
inline double Reading(Point from, Point to, double offsetGon) {
    return std::fmod(BearingGon(from, to) + offsetGon, 400.0);
}

// Clockwise angle at `at` from the line of sight to `first` to that to `second`, gon, [0, 400).
inline double AngleGon(Point at, Point first, Point second) {
    const double a = BearingGon(at, second) - BearingGon(at, first);
    return a < 0 ? a + 400 : a;
}

// Centre of the circle through `first` and `second` whose points p see them under the clockwise
// angle `angleGon` (angle from p->first to p->second): the central angle is twice the inscribed
// one, so second - o = e^(2i angle) (first - o).
inline Point InscribedAngleCentre(Point first, Point second, double angleGon) {
    const Point w = std::polar(1.0, 2 * angleGon * kPi / 200);
    return (w * first - second) / (w - 1.0);
}

// The reflection of z across the line through o1 and o2.
inline Point Reflect(Point z, Point o1, Point o2) {
    const Point w = o2 - o1;
    return o1 + (w / std::conj(w)) * std::conj(z - o1);
}

// The two intersections of the circles (c1, r1) and (c2, r2), or none.
inline std::optional<std::pair<Point, Point>> IntersectCircles(Point c1, double r1, Point c2,
                                                               double r2) {
    const double d = std::abs(c2 - c1);
    const double a = (r1 * r1 - r2 * r2 + d * d) / (2 * d);
    const double h2 = r1 * r1 - a * a;
    if (!(d > 0) || h2 < 0) {
        return std::nullopt;
    }
    const Point u = (c2 - c1) / d;
    const Point m = c1 + a * u;
    const Point h = Point(0, std::sqrt(h2)) * u;
    return std::make_pair(m + h, m - h);
}

}  // namespace testgeo
