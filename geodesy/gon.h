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
// NormalizeGon(801.5) = 1.5. A value already there comes back unchanged, bit for bit. A value a
// hair below a multiple of 400 whose remainder rounds up to the full circle gives 0, never 400:
// NormalizeGon(-1e-17) = 0; a negative multiple gives +0, never -0 (which a text would show as
// "-0.0000"). A non-finite angle comes back unchanged (NaN stays NaN), so range checks after it
// still see it.
double NormalizeGon(double angleGon);

// The same turn with the seam on the other side, (0, 400]: a multiple of 400 gives 400, never 0;
// otherwise NormalizeGon. NormalizeGonPositive(0) = 400, NormalizeGonPositive(-50) = 350,
// NormalizeGonPositive(-1e-17) = 400. For a mean orientation, which the page shows in (0, 400].
// Non-finite angles come back unchanged.
double NormalizeGonPositive(double angleGon);

// An angle brought into (-200, 200] by whole turns: NormalizeSignedGon(300) = -100,
// NormalizeSignedGon(-200) = 200, NormalizeSignedGon(599.5) = 199.5. A value already inside
// comes back unchanged, bit for bit (a small negative difference keeps every digit; -0 gives
// +0), and a value within a turn of it is moved by one exact subtraction. Non-finite angles come
// back unchanged.
double NormalizeSignedGon(double angleGon);

// The turn from direction `fromGon` to direction `toGon` the short way round, in (-200, 200]:
// NormalizeSignedGon(toGon - fromGon). DirectionDifferenceGon(5, 395) = 10 (across the seam),
// DirectionDifferenceGon(395, 5) = -10, DirectionDifferenceGon(0, 200) = 200.
double DirectionDifferenceGon(double toGon, double fromGon);

// An axis, a line without a sense (the major axis of an error ellipse), onto [0, 200): a
// direction and its opposite give the same value. NormalizeAxisGon(-50) = 150,
// NormalizeAxisGon(250) = 50, NormalizeAxisGon(200) = 0, NormalizeAxisGon(-0.0) = +0.
// Non-finite angles come back unchanged.
double NormalizeAxisGon(double angleGon);

// Single steps of one turn, for computations that move a value by at most one turn on purpose
// and show the result as it is (they are not normalisations: a value two turns out stays out).
// AddTurnIfNegative: +400 below 0, [0, 400] for angles in (-400, 400): AddTurnIfNegative(-10) =
// 390, AddTurnIfNegative(0) = 0, AddTurnIfNegative(-1e-17) = 400 (the sum rounds),
// AddTurnIfNegative(-450) = -50.
double AddTurnIfNegative(double angleGon);
// AddTurnIfNotPositive: +400 at 0 or below, (0, 400] for angles in (-400, 400]:
// AddTurnIfNotPositive(0) = 400, AddTurnIfNotPositive(-10) = 390, AddTurnIfNotPositive(430) =
// 430.
double AddTurnIfNotPositive(double angleGon);
// SubtractTurnIfAboveCircle: -400 above 400 (exactly 400 stays 400), [0, 400] for angles in
// [0, 800]: SubtractTurnIfAboveCircle(410) = 10, SubtractTurnIfAboveCircle(400) = 400,
// SubtractTurnIfAboveCircle(-5) = -5, SubtractTurnIfAboveCircle(900) = 500.
double SubtractTurnIfAboveCircle(double angleGon);

// The angle turned clockwise from the reading `fromGon` to the reading `toGon` of one station:
// toGon - fromGon, with a turn added to toGon first when fromGon > toGon (so the sum, not the
// difference, carries the rounding). [0, 400) for readings in [0, 400):
// ClockwiseAngleGon(399.5167, 92.8401) = 93.3234, ClockwiseAngleGon(100, 250) = 150,
// ClockwiseAngleGon(50, 50) = 0.
double ClockwiseAngleGon(double fromGon, double toGon);

// Two readings of one station brought onto one turn, so that the larger minus the smaller is the
// angle between them: first the second reading gains 400 when the first exceeds it by more than
// 200, then the first gains 400 when the second exceeds it by more than 200; readings 200 apart
// or closer stay. For readings in [0, 400) the angle is then in [0, 200].
// OntoOneTurn(390, 10) = {390, 410}, OntoOneTurn(10, 390) = {410, 390},
// OntoOneTurn(10, 210) = {10, 210}.
struct ReadingPair {
    double first = 0;
    double second = 0;
};
ReadingPair OntoOneTurn(double firstGon, double secondGon);

// Decimal degrees to gon and back: DegToGon(90) = 100, GonToDeg(50) = 45.
double DegToGon(double angleDeg);
double GonToDeg(double angleGon);

// Mils (6400 to the circle) to gon, exactly (a mil is 1/16 gon): MilToGon(1600) = 100.
double MilToGon(double angleMil);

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
