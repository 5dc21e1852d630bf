#pragma once

// Angle units and trigonometry in gon (400 to the full circle), shared by both programs.
//
// Angles are gon unless a name says Rad.

namespace geodesy {

// The full circle and its half, gon.
inline constexpr double kFullCircleGon = 400;
inline constexpr double kHalfCircleGon = 200;
// Centesimal seconds (cc) per gon: 1 cc = 0.0001 gon.
inline constexpr double kCcPerGon = 10000;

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

// An angle brought onto the circle, [0, 400): NormalizeGon(-50) = 350, NormalizeGon(400) = 0,
// NormalizeGon(801.5) = 1.5. A value a hair below a multiple of 400 whose remainder rounds up to
// the full circle gives 0, never 400: NormalizeGon(-1e-17) = 0. A non-finite angle comes back
// unchanged (NaN stays NaN), so range checks after it still see it.
double NormalizeGon(double angleGon);

// An angle brought into (-200, 200]: NormalizeSignedGon(300) = -100, NormalizeSignedGon(-200) =
// 200, NormalizeSignedGon(599.5) = 199.5. Non-finite angles come back unchanged.
double NormalizeSignedGon(double angleGon);

// The turn from direction `fromGon` to direction `toGon` the short way round, in (-200, 200]:
// DirectionDifferenceGon(5, 395) = 10 (across the seam), DirectionDifferenceGon(395, 5) = -10,
// DirectionDifferenceGon(0, 200) = 200.
double DirectionDifferenceGon(double toGon, double fromGon);

// Decimal degrees to gon and back: DegToGon(90) = 100, GonToDeg(50) = 45.
double DegToGon(double angleDeg);
double GonToDeg(double angleGon);

// Sexagesimal degrees, minutes and seconds of an angle: 36.5 gon = 32.85 deg = 32 deg 51' 0".
// The sign of the angle is carried by `negative`; degrees and minutes are whole, seconds in
// [0, 60). A value whose seconds round to 60 at the caller's precision is the caller's to carry.
struct Sexagesimal {
    bool negative = false;
    int degrees = 0;
    int minutes = 0;
    double seconds = 0;
};
// The largest angle GonToSexagesimal takes, gon (whole degrees must fit an int).
inline constexpr double kMaxSexagesimalGon = 1e9;
// Gon to degrees, minutes and seconds: GonToSexagesimal(50) = {false, 45, 0, 0}. Throws
// platform::ArithmeticError (invalid operation) for a NaN or an angle of kMaxSexagesimalGon or
// more.
Sexagesimal GonToSexagesimal(double angleGon);
// Degrees, minutes and seconds to gon: SexagesimalToGon({false, 45, 0, 0}) = 50;
// SexagesimalToGon({true, 0, 30, 0}) = -0.5 deg = -0.5555... gon. Minutes and seconds are taken
// as given (a 61' is not refused here: readers check their own fields).
double SexagesimalToGon(const Sexagesimal& angle);

}  // namespace geodesy
