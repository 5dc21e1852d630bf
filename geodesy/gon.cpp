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

}  // namespace geodesy
