/*
 * Checks the gon helpers of geodesy against values counted by hand: unit conversions, trigonometry
 * on gon angles, the arithmetic errors of the arcsine, the normalisations onto the circle,
 * single-turn steps, angles and differences between readings, degrees, sexagesimal and mils. Each
 * test is a table of cases run through SCOPED_TRACE, so a failure names its row. Most rows compare
 * within a tolerance, while the bit-exact rows use EXPECT_EQ with binary fractions that no
 * rounding can hide.
 */
#include "geodesy/gon.h"

#include "platform/errors.h"

#include <gtest/gtest.h>

#include <cmath>

namespace geodesy {
namespace {

// One part in 10^12 of a gon, close to the double spacing near 400, so angle rows allow only a few
// units of rounding.
constexpr double kAngleTolGon = 1e-12;
constexpr double kPi = 3.141592653589793;

// The forward and back conversions must agree with pi at the quarter, half and whole turns, and
// must not cross a quarter when rounding.
TEST(Gon, UnitConversionsUseTheTwoFactors) {
    EXPECT_NEAR(RadToGon(kPi), 200, kAngleTolGon);
    EXPECT_NEAR(GonToRad(100), kPi / 2, 1e-15);
    // Exact equality pins the double value of the radian-to-gon factor, 200 / pi, and the next
    // line pins the value of pi / 200.
    EXPECT_EQ(RadToGon(1), 63.66197723675813);
    EXPECT_EQ(GonToRad(1), 0.015707963267948967);
    // Radians of the quarters, and back, against multiples of pi.
    const struct {
        const char* name;
        double gon, rad;
    } cases[] = {
        {"zero", 0, 0},
        {"quarter", 100, kPi / 2},
        {"half", 200, kPi},
        {"three quarters", 300, 3 * kPi / 2},
        {"full circle", 400, 2 * kPi},
        {"negative quarter", -100, -kPi / 2},
        {"just below 100", std::nextafter(100.0, 0.0), kPi / 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(GonToRad(c.gon), c.rad, 1e-14);
        EXPECT_NEAR(RadToGon(c.rad), c.gon, 1e-12);
    }
    // The largest double below 100 gon must stay strictly below the quarter in radians: a
    // conversion that rounded it up to pi / 2 would fail here even though the tolerance rows pass.
    EXPECT_LT(GonToRad(std::nextafter(100.0, 0.0)), GonToRad(100));
}

// Each row calls a function of one double through a pointer, so sine, cosine, cotangent,
// arctangent, arcsine and Square share one loop.
TEST(Gon, FunctionsOfGonAngles) {
    struct Case {
        const char* name;
        double (*fn)(double);
        double arg;
        double expected;
        double tol;
    };
    const Case cases[] = {
        {"sin 100", SinGon, 100, 1, 1e-15},
        {"cos 200", CosGon, 200, -1, 1e-15},
        {"sin 400 nearly 0", SinGon, 400, 0, 1e-15},
        {"cos 50", CosGon, 50, std::sqrt(0.5), 1e-15},
        {"cot 50", CotGon, 50, 1, 1e-15},
        {"cot 0 guarded", CotGon, 0, 99999.999999, 0},
        {"cot 200 guarded", CotGon, 200, 99999.999999, 0},
        {"cot 0.06 guarded", CotGon, 0.06, 99999.999999, 0},
        {"cot -0.06 guarded, positive", CotGon, -0.06, 99999.999999, 0},
        {"cot 0.07 true value", CotGon, 0.07, 1 / std::tan(0.07 * kPi / 200), 1e-9},
        {"cot 150", CotGon, 150, -1, 1e-15},
        {"arctan 1", ArcTanGon, 1, 50, kAngleTolGon},
        {"arctan -1", ArcTanGon, -1, -50, kAngleTolGon},
        {"arctan huge", ArcTanGon, 1e300, 100, kAngleTolGon},
        {"arcsin 0.5", ArcSinGon, 0.5, 100.0 / 3, kAngleTolGon},
        {"arcsin -0.5", ArcSinGon, -0.5, -100.0 / 3, kAngleTolGon},
        {"arcsin 0", ArcSinGon, 0, 0, 0},
        {"square", Square, -3, 9, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(c.fn(c.arg), c.expected, c.tol);
    }
    // 0.07 gon is about 0.0011 rad, whose cotangent is about 909, so the true value lies between
    // 900 and 910, well below the guard.
    EXPECT_GT(CotGon(0.07), 900);
    EXPECT_LT(CotGon(0.07), 910);
}

// At exactly 1 or -1 the arcsine throws an ArithmeticError of kind DivisionByZero, while beyond
// the range or on NaN it throws InvalidOperation; ADD_FAILURE fires only if no exception leaves
// the call.
TEST(Gon, ArcSinOfNoSineIsAnArithmeticError) {
    for (double x : {1.0, -1.0}) {
        try {
            ArcSinGon(x);
            ADD_FAILURE() << x;
        } catch (const platform::ArithmeticError& e) {
            EXPECT_EQ(e.FaultKind(), platform::ArithmeticError::Kind::DivisionByZero);
        }
    }
    for (double x : {1.0000001, -2.0, std::nan("")}) {
        try {
            ArcSinGon(x);
            ADD_FAILURE() << x;
        } catch (const platform::ArithmeticError& e) {
            EXPECT_EQ(e.FaultKind(), platform::ArithmeticError::Kind::InvalidOperation);
        }
    }
}

// The circle's arithmetic: each row one angle through the normalisations, with the values a
// hand count on the circle gives. Values just below a multiple of 100 must stay below it, and
// nothing may come back as 400 or -200 (or as 0 where the seam is 400).
TEST(Gon, NormalisationOnTheCircle) {
    // The four normalisations differ only in their interval and in where the seam lands: 0 for the
    // unsigned and axis forms, 400 for the positive form, 200 for the signed form.
    struct Case {
        const char* name;
        double angle;
        double unsignedGon;  // [0, 400)
        double positiveGon;  // (0, 400]
        double signedGon;    // (-200, 200]
        double axisGon;      // [0, 200)
    };
    // The doubles just below each bound test that a normalisation never rounds a value up onto the
    // bound and so across it.
    const double justBelow100 = std::nextafter(100.0, 0.0);
    const double justBelow200 = std::nextafter(200.0, 0.0);
    const double justBelow400 = std::nextafter(400.0, 0.0);
    const Case cases[] = {
        {"zero", 0, 0, 400, 0, 0},
        {"inside", 123.4567, 123.4567, 123.4567, 123.4567, 123.4567},
        {"exact 100", 100, 100, 100, 100, 100},
        {"exact 200", 200, 200, 200, 200, 0},
        {"exact 300", 300, 300, 300, -100, 100},
        {"exact 400 is the seam", 400, 0, 400, 0, 0},
        {"exact 800", 800, 0, 400, 0, 0},
        {"exact -100", -100, 300, 300, -100, 100},
        {"exact -200", -200, 200, 200, 200, 0},
        {"exact -400", -400, 0, 400, 0, 0},
        {"two turns and a half gon", 801.5, 1.5, 1.5, 1.5, 1.5},
        {"negative", -50, 350, 350, -50, 150},
        {"negative beyond a turn", -450, 350, 350, -50, 150},
        {"just below 100 stays below", justBelow100, justBelow100, justBelow100, justBelow100,
         justBelow100},
        {"just below 200 stays below", justBelow200, justBelow200, justBelow200, justBelow200,
         justBelow200},
        {"just below 400 stays below", justBelow400, justBelow400, justBelow400, justBelow400 - 400,
         justBelow400 - 200},
        {"a hair below 0 is the seam, never 400", -1e-17, 0, 400, -1e-17, 0},
        {"just above 200", 200.0001, 200.0001, 200.0001, 200.0001 - 400, 0.0001},
        {"just above 100 of the next turn", 500.0001, 100.0001, 100.0001, 100.0001, 100.0001},
        {"ten thousand turns and a quarter", 4000100, 100, 100, 100, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const double u = NormalizeGon(c.angle);
        const double p = NormalizeGonPositive(c.angle);
        const double s = NormalizeSignedGon(c.angle);
        const double a = NormalizeAxisGon(c.angle);
        EXPECT_NEAR(u, c.unsignedGon, kAngleTolGon);
        EXPECT_NEAR(p, c.positiveGon, kAngleTolGon);
        EXPECT_NEAR(s, c.signedGon, kAngleTolGon);
        EXPECT_NEAR(a, c.axisGon, kAngleTolGon);
        // Besides the expected values, every row must land inside each function's stated interval.
        EXPECT_GE(u, 0);
        EXPECT_LT(u, 400);
        EXPECT_GT(p, 0);
        EXPECT_LE(p, 400);
        EXPECT_GT(s, -200);
        EXPECT_LE(s, 200);
        EXPECT_GE(a, 0);
        EXPECT_LT(a, 200);
        // A text of the seam reads "0.0000", never "-0.0000".
        EXPECT_FALSE(std::signbit(u));
        EXPECT_FALSE(std::signbit(a));
    }
    for (double (*fn)(double) :
         {NormalizeGon, NormalizeGonPositive, NormalizeSignedGon, NormalizeAxisGon}) {
        // NaN and the infinities pass through as NaN and infinities without an exception, unlike
        // GonToSexagesimal further down.
        EXPECT_TRUE(std::isnan(fn(std::nan(""))));
        EXPECT_TRUE(std::isinf(fn(HUGE_VAL)));
        EXPECT_TRUE(std::isinf(fn(-HUGE_VAL)));
    }
    // A negative zero input must not come back with its sign bit set.
    EXPECT_FALSE(std::signbit(NormalizeGon(-0.0)));
    EXPECT_FALSE(std::signbit(NormalizeSignedGon(-0.0)));
}

// Values already on the circle come back bit for bit, and one turn away they move by an exact
// subtraction: a residual of a thousandth of a cc keeps every digit. The expected values are
// exact binary fractions, so the comparison is exact.
TEST(Gon, NormalisationKeepsEveryBitOfAValueInRange) {
    // A difference below the spacing of doubles near 400, which a detour over 400 would round
    // away, and an offset that 400 + it holds exactly.
    const double below400Spacing = 3 * std::ldexp(1.0, -50);
    // 2^-20 is exact in 400 + tiny and 800 + tiny, so subtracting whole turns must give tiny back
    // with no rounding.
    const double tiny = std::ldexp(1.0, -20);
    struct Case {
        const char* name;
        double (*fn)(double);
        double angle;
        double expected;
    };
    const Case cases[] = {
        {"signed, small negative difference", NormalizeSignedGon, -below400Spacing,
         -below400Spacing},
        {"signed, small positive difference", NormalizeSignedGon, below400Spacing, below400Spacing},
        {"signed, small negative one turn below", NormalizeSignedGon, -400 - tiny, -tiny},
        {"signed, small positive one turn above", NormalizeSignedGon, 400 + tiny, tiny},
        {"signed, just below the half, negative", NormalizeSignedGon, -200 + tiny, -200 + tiny},
        {"signed, 0.1 + 0.2 unchanged", NormalizeSignedGon, 0.1 + 0.2, 0.1 + 0.2},
        {"unsigned, inside", NormalizeGon, 399.9999, 399.9999},
        {"unsigned, one turn above", NormalizeGon, 400 + tiny, tiny},
        {"unsigned, two turns above", NormalizeGon, 800 + tiny, tiny},
        {"positive, one turn below", NormalizeGonPositive, -400 + tiny, tiny},
    };
    // EXPECT_EQ, not EXPECT_NEAR: any detour through an inexact sum would change the last bits and
    // fail.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.fn(c.angle), c.expected);
    }
}

// Whole turns away, into (-200, 200]: both ends of the half circle and several turns out.
TEST(Gon, SignedNormalisationTakesWholeTurnsAway) {
    const struct {
        double x, expected;
    } cases[] = {{0, 0},     {12.5, 12.5}, {-12.5, -12.5}, {399.9, -0.1}, {-399.9, 0.1},
                 {200, 200}, {-200, 200},  {600, 200},     {401, 1},      {-1201, -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.x);
        EXPECT_NEAR(NormalizeSignedGon(c.x), c.expected, kAngleTolGon);
    }
}

// The single steps move by one turn at most and only past their own bound; the bound itself
// stays where it is.
TEST(Gon, SingleTurnSteps) {
    struct Case {
        const char* name;
        double (*fn)(double);
        double angle;
        double expected;
    };
    // Each step adds or subtracts at most one turn, so -450 gives -50 and 900 gives 500; the bound
    // itself is left alone (0 for AddTurnIfNegative, 400 for SubtractTurnIfAboveCircle), except
    // that AddTurnIfNotPositive gives 0 a turn.
    const Case cases[] = {
        {"add if negative: negative", AddTurnIfNegative, -10, 390},
        {"add if negative: zero stays", AddTurnIfNegative, 0, 0},
        {"add if negative: positive stays", AddTurnIfNegative, 10, 10},
        {"add if negative: one step only", AddTurnIfNegative, -450, -50},
        {"add if negative: above the circle stays", AddTurnIfNegative, 450, 450},
        {"add if negative: a hair below 0 rounds to 400", AddTurnIfNegative, -1e-17, 400},
        {"add if not positive: zero gains a turn", AddTurnIfNotPositive, 0, 400},
        {"add if not positive: negative", AddTurnIfNotPositive, -0.0001, 399.9999},
        {"add if not positive: positive stays", AddTurnIfNotPositive, 0.0001, 0.0001},
        {"add if not positive: above the circle stays", AddTurnIfNotPositive, 430, 430},
        {"subtract if above: above", SubtractTurnIfAboveCircle, 410, 10},
        {"subtract if above: 400 stays", SubtractTurnIfAboveCircle, 400, 400},
        {"subtract if above: just above 400", SubtractTurnIfAboveCircle, 400.0001, 0.0001},
        {"subtract if above: 800 gives 400", SubtractTurnIfAboveCircle, 800, 400},
        {"subtract if above: one step only", SubtractTurnIfAboveCircle, 900, 500},
        {"subtract if above: negative stays", SubtractTurnIfAboveCircle, -5, -5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(c.fn(c.angle), c.expected, kAngleTolGon);
    }
}

// Angles between two readings of one station, counted by hand on the circle.
TEST(Gon, AnglesBetweenReadings) {
    struct Case {
        const char* name;
        double from, to;
        double clockwise;
    };
    // The clockwise angle is to - from taken into [0, 400): across the seam 92.8401 + 400 -
    // 399.5167 = 93.3234.
    const Case cases[] = {
        {"no seam", 100, 250, 150},
        {"across the seam", 399.5167, 92.8401, 93.3234},
        {"same reading", 50, 50, 0},
        {"from just below 100 to 100", std::nextafter(100.0, 0.0), 100, 0},
        {"to just below the from reading: almost a turn", 100, 99.9999, 399.9999},
        {"from 0 to 399.9999", 0, 399.9999, 399.9999},
        {"exact quarter across the seam", 350, 50, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(ClockwiseAngleGon(c.from, c.to), c.clockwise, 1e-10);
        EXPECT_GE(ClockwiseAngleGon(c.from, c.to), 0);
        EXPECT_LT(ClockwiseAngleGon(c.from, c.to), 400);
    }

    struct PairCase {
        const char* name;
        double first, second;
        double onFirst, onSecond;
    };
    // OntoOneTurn adds a turn to the smaller reading when the two lie more than 200 apart, so 390
    // and 10 become 390 and 410; exactly 200 apart stays, and 0 with 399.9999 gives 400.
    const PairCase pairs[] = {
        {"second across the seam", 390, 10, 390, 410},
        {"first across the seam", 10, 390, 410, 390},
        {"no seam", 10, 210, 10, 210},
        {"exactly 200 apart stays", 300, 100, 300, 100},
        {"just over 200 apart", 300.0001, 100, 300.0001, 500},
        {"equal", 123, 123, 123, 123},
        {"both on the seam", 0, 399.9999, 400, 399.9999},
    };
    for (const PairCase& c : pairs) {
        SCOPED_TRACE(c.name);
        const ReadingPair p = OntoOneTurn(c.first, c.second);
        EXPECT_NEAR(p.first, c.onFirst, kAngleTolGon);
        EXPECT_NEAR(p.second, c.onSecond, kAngleTolGon);
        // Whatever the row, the two readings end at most 200 apart.
        EXPECT_LE(std::fabs(p.first - p.second), 200 + kAngleTolGon);
    }
}

TEST(Gon, DirectionDifferenceTakesTheShortWayAcrossTheSeam) {
    struct Case {
        const char* name;
        double to, from, expected;
    };
    // The difference to - from lands in (-200, 200], so opposite directions give +200 either way,
    // and 805 - (-5) = 810 gives 10.
    const Case cases[] = {
        {"across the seam forwards", 5, 395, 10},
        {"across the seam backwards", 395, 5, -10},
        {"no seam", 150, 50, 100},
        {"opposite directions give +200", 0, 200, 200},
        {"opposite the other way, also +200", 200, 0, 200},
        {"same direction", 399.9999, 399.9999, 0},
        {"readings beyond a turn", 805, -5, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(DirectionDifferenceGon(c.to, c.from), c.expected, kAngleTolGon);
    }
}

// Degrees and sexagesimal degrees against values counted by hand: 1 gon = 0.9 deg = 54'.
TEST(Gon, DegreesAndSexagesimal) {
    struct Case {
        const char* name;
        double gon;
        double deg;
        Sexagesimal dms;
    };
    // Worked rows: 36.5 gon is 32.85 degrees, which is 32 degrees 51 minutes; 0.0001 gon is
    // 0.00009 degrees, or 0.324 seconds.
    const Case cases[] = {
        {"right angle", 100, 90, {false, 90, 0, 0}},
        {"half a right angle", 50, 45, {false, 45, 0, 0}},
        {"one gon", 1, 0.9, {false, 0, 54, 0}},
        {"one cc", 0.0001, 0.00009, {false, 0, 0, 0.324}},
        {"36.5 gon", 36.5, 32.85, {false, 32, 51, 0}},
        {"negative", -1, -0.9, {true, 0, 54, 0}},
        {"negative quarter", -100, -90, {true, 90, 0, 0}},
        {"exact 200", 200, 180, {false, 180, 0, 0}},
        {"exact 300", 300, 270, {false, 270, 0, 0}},
        {"full circle", 400, 360, {false, 360, 0, 0}},
        // A hair below 100 gon stays below 90 degrees: 89 deg 59' and almost 60".
        {"just below 100", std::nextafter(100.0, 0.0), 90, {false, 89, 59, 60}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(GonToDeg(c.gon), c.deg, 1e-12);
        EXPECT_NEAR(DegToGon(c.deg), c.gon, kAngleTolGon);
        const Sexagesimal s = GonToSexagesimal(c.gon);
        // Whatever the row, seconds stay in [0, 60) and minutes below 60, with the sign kept apart
        // in the negative flag.
        EXPECT_GE(s.seconds, 0);
        EXPECT_LT(s.seconds, 60);
        EXPECT_LT(s.minutes, 60);
        EXPECT_EQ(s.negative, c.dms.negative);
        EXPECT_EQ(s.degrees, c.dms.degrees);
        EXPECT_EQ(s.minutes, c.dms.minutes);
        EXPECT_NEAR(s.seconds, c.dms.seconds, 1e-7);
        EXPECT_NEAR(SexagesimalToGon(c.dms), c.gon, kAngleTolGon);
    }
    // Whole degrees convert exactly.
    EXPECT_EQ(DegToGon(90), 100);
    EXPECT_EQ(GonToDeg(50), 45);
    // 35 deg 45' 10.0" (a reading of an instrument that writes DDDMMSSs).
    EXPECT_NEAR(SexagesimalToGon({false, 35, 45, 10}), (35 + 45 / 60.0 + 10 / 3600.0) / 0.9, 1e-12);
    // A mil is a sixteenth of a gon; the quarter circle is 1600 mils.
    EXPECT_EQ(MilToGon(1600), 100);
    // 1600 mils to the quarter means 16 mils to the gon, so one mil is the exact binary fraction
    // 0.0625.
    EXPECT_EQ(MilToGon(1), 0.0625);
    EXPECT_EQ(MilToGon(6400), 400);
    // Unlike the normalisations, the sexagesimal split throws an ArithmeticError on NaN and on a
    // value as large as 1e12.
    EXPECT_THROW(GonToSexagesimal(std::nan("")), platform::ArithmeticError);
    EXPECT_THROW(GonToSexagesimal(1e12), platform::ArithmeticError);
}

}  // namespace
}  // namespace geodesy
