#pragma once

// Angle units and trigonometry in gon (400 to the full circle), shared by both programs.
//
// Angles are gon unless a name says Rad.

namespace geodesy {

// Gon per radian, 200 / pi.
inline constexpr double kGonPerRad = 63.66197723675813;
// Radians per gon, pi / 200.
inline constexpr double kRadPerGon = 0.015707963267948967;
// CotGon's stand-in for an infinite cotangent.
inline constexpr double kCotGonLimit = 99999.999999;

// Radians to gon: RadToGon(pi) = 200.
double RadToGon(double angleRad);
// Gon to radians: GonToRad(100) = pi / 2.
double GonToRad(double angleGon);
// Sine and cosine of an angle in gon: SinGon(100) = 1, CosGon(200) = -1.
double SinGon(double angleGon);
double CosGon(double angleGon);
// cos / sin of a gon angle when |sin| > 0.001, else kCotGonLimit whatever the sign:
// CotGon(50) = 1, CotGon(0) = CotGon(0.06) = 99999.999999.
double CotGon(double angleGon);
// Arctangent in gon, strictly between -100 and 100: ArcTanGon(1) = 50.
double ArcTanGon(double x);
// Arcsine in gon of a sine |x| < 1, between -100 and 100: ArcSinGon(0.5) = 33.33...
// Throws platform::ArithmeticError for |x| >= 1 (division by zero at 1, invalid beyond), so a
// triangle that does not close is reported instead of giving a non-finite angle.
double ArcSinGon(double x);
// x * x.
double Square(double x);

}  // namespace geodesy
