#include "ortix/survey/trig.h"

#include <cmath>

namespace ortix {
namespace {

// Quadrant offsets of the bearing, radians.
constexpr double kPi = 3.141592653589793;
constexpr double kHalfPi = 1.5707963267948966;
constexpr double kThreeHalfPi = 4.71238898038469;
constexpr double kTwoPi = 6.283185307179586;

}  // namespace

void ComputeBearing(TOPERAZIONE& r) {
    r.deltaEast = r.targetEast - r.stationEast;
    r.deltaNorth = r.targetNorth - r.stationNorth;
    const double de = r.deltaEast;
    const double dn = r.deltaNorth;

    double angle = 0;
    // The axis cases in their order, each overwriting the one before.
    if (dn == 0 && de == 0) {
        angle = 0;
        r.quadrant = "(0/0)";
    }
    if (dn == 0 && de > 0) {
        angle = kHalfPi;
        r.quadrant = "(+/0)";
    }
    if (dn == 0 && de < 0) {
        angle = kThreeHalfPi;
        r.quadrant = "(-/0)";
    }
    if (de == 0 && dn < 0) {
        angle = kPi;
        r.quadrant = "(0/-)";
    }
    if (de == 0 && dn > 0) {
        angle = 0;
        r.quadrant = "(0/+)";
    }
    if (de != 0 && dn != 0) {
        const double t = std::atan(de / dn);
        if (de > 0 && dn < 0) {
            angle = t + kPi;
            r.quadrant = "(+/-)";
        } else if (de < 0 && dn < 0) {
            angle = t + kPi;
            r.quadrant = "(-/-)";
        } else if (de < 0 && dn > 0) {
            angle = t + kTwoPi;
            r.quadrant = "(-/+)";
        } else {
            angle = t;
            r.quadrant = "(+/+)";
        }
    }
    if (r.quadrant != "(0/0)") {
        r.distance = std::sqrt(dn * dn + de * de);
        // t + 2 pi rounds to 2 pi when t is tiny and negative: that bearing is 0, not 400.
        r.bearing = geodesy::NormalizeGon(RadToGon(angle));
    } else {
        r.distance = 0;
        r.bearing = 0;
    }
}

BearingDistance ComputeBearingDistance(double stationNorth, double stationEast, double targetNorth,
                                       double targetEast) {
    const double de = targetEast - stationEast;
    const double dn = targetNorth - stationNorth;
    if (dn == 0 && de == 0) {
        return {0, 0};
    }
    // The cases of ComputeBearing; a comparison with a NaN fails there as here, leaving 0.
    double angle = 0;
    if (de != 0 && dn != 0) {
        const double t = std::atan(de / dn);
        if (dn < 0) {
            angle = t + kPi;
        } else if (de < 0) {
            angle = t + kTwoPi;
        } else {
            angle = t;
        }
    } else if (dn == 0) {
        angle = de > 0 ? kHalfPi : de < 0 ? kThreeHalfPi : 0;
    } else if (de == 0) {
        angle = dn < 0 ? kPi : 0;
    }
    return {std::sqrt(dn * dn + de * de), geodesy::NormalizeGon(RadToGon(angle))};
}

}  // namespace ortix
