#include "geodesy/gon.h"

#include "platform/errors.h"

#include <cmath>

namespace geodesy {

double RadToGon(double angleRad) {
    return angleRad * kGonPerRad;
}

double GonToRad(double angleGon) {
    return angleGon * kRadPerGon;
}

double SinGon(double angleGon) {
    return std::sin(GonToRad(angleGon));
}

double CosGon(double angleGon) {
    return std::cos(GonToRad(angleGon));
}

double CotGon(double angleGon) {
    const double r = GonToRad(angleGon);
    const double s = std::sin(r);
    if (std::fabs(s) > 0.001) {
        return std::cos(r) / s;
    }
    return kCotGonLimit;
}

double ArcTanGon(double x) {
    return RadToGon(std::atan(x));
}

double ArcSinGon(double x) {
    const double rest = 1 - x * x;
    if (rest == 0) {
        throw platform::ArithmeticError(platform::ArithmeticError::Kind::DivisionByZero);
    }
    if (!(rest > 0)) {
        throw platform::ArithmeticError(platform::ArithmeticError::Kind::InvalidOperation);
    }
    return RadToGon(std::atan(x / std::sqrt(rest)));
}

double Square(double x) {
    return x * x;
}

double NormalizeGon(double angleGon) {
    if (!std::isfinite(angleGon)) {
        return angleGon;
    }
    // fmod is exact and keeps the sign of the angle: -0 for a negative multiple of the circle.
    double r = std::fmod(angleGon, kFullCircleGon);
    if (r < 0) {
        r += kFullCircleGon;
    }
    // Only the addition of a tiny negative remainder can reach 400; that and -0 are the seam, 0.
    return r > 0 && r < kFullCircleGon ? r : 0;
}

double NormalizeGonPositive(double angleGon) {
    if (!std::isfinite(angleGon)) {
        return angleGon;
    }
    const double r = NormalizeGon(angleGon);
    return r > 0 ? r : kFullCircleGon;
}

double NormalizeSignedGon(double angleGon) {
    if (!std::isfinite(angleGon)) {
        return angleGon;
    }
    // k whole turns away, k = 0 inside: then x - 0 is x. For k != 0 the value lies within half a
    // turn of k turns, and the subtraction is exact (Sterbenz).
    double r = angleGon - kFullCircleGon * std::round(angleGon / kFullCircleGon);
    // round() takes halves away from zero: +-200 land on -+200, and only +200 belongs.
    if (r <= -kHalfCircleGon) {
        r += kFullCircleGon;
    } else if (r > kHalfCircleGon) {
        r -= kFullCircleGon;
    }
    return r;
}

double DirectionDifferenceGon(double toGon, double fromGon) {
    return NormalizeSignedGon(toGon - fromGon);
}

double NormalizeAxisGon(double angleGon) {
    if (!std::isfinite(angleGon)) {
        return angleGon;
    }
    double r = std::fmod(angleGon, kHalfCircleGon);
    if (r < 0) {
        r += kHalfCircleGon;
    }
    return r > 0 && r < kHalfCircleGon ? r : 0;
}

double AddTurnIfNegative(double angleGon) {
    return angleGon < 0 ? angleGon + kFullCircleGon : angleGon;
}

double AddTurnIfNotPositive(double angleGon) {
    return angleGon <= 0 ? angleGon + kFullCircleGon : angleGon;
}

double SubtractTurnIfAboveCircle(double angleGon) {
    return angleGon > kFullCircleGon ? angleGon - kFullCircleGon : angleGon;
}

double ClockwiseAngleGon(double fromGon, double toGon) {
    return (fromGon > toGon ? toGon + kFullCircleGon : toGon) - fromGon;
}

ReadingPair OntoOneTurn(double firstGon, double secondGon) {
    ReadingPair p{firstGon, secondGon};
    if (p.first > p.second && p.first - p.second > kHalfCircleGon) {
        p.second += kFullCircleGon;
    }
    if (p.second > p.first && p.second - p.first > kHalfCircleGon) {
        p.first += kFullCircleGon;
    }
    return p;
}

// Multiplied first, then divided: whole degrees and gon convert exactly (90 deg is 100 gon, not
// 100.00000000000001 as 90 * (400 / 360) would give).
double DegToGon(double angleDeg) {
    return angleDeg * 400 / 360;
}

double GonToDeg(double angleGon) {
    return angleGon * 360 / 400;
}

double MilToGon(double angleMil) {
    return angleMil / 16;
}

Sexagesimal GonToSexagesimal(double angleGon) {
    if (!(std::fabs(angleGon) < kMaxSexagesimalGon)) {
        throw platform::ArithmeticError(platform::ArithmeticError::Kind::InvalidOperation);
    }
    Sexagesimal s;
    const double deg = GonToDeg(angleGon);
    s.negative = deg < 0;
    const double a = std::fabs(deg);
    const double wholeDeg = std::floor(a);
    const double minutes = (a - wholeDeg) * 60;
    const double wholeMin = std::floor(minutes);
    s.degrees = static_cast<int>(wholeDeg);
    s.minutes = static_cast<int>(wholeMin);
    s.seconds = (minutes - wholeMin) * 60;
    return s;
}

double SexagesimalToGon(const Sexagesimal& angle) {
    const double deg = angle.degrees + angle.minutes / 60.0 + angle.seconds / 3600.0;
    return DegToGon(angle.negative ? -deg : deg);
}

}  // namespace geodesy
