#include "geodesy/gon.h"

#include "platform/errors.h"

#include <gtest/gtest.h>

#include <cmath>

namespace geodesy {
namespace {

constexpr double kAngleTolGon = 1e-12;
constexpr double kPi = 3.141592653589793;

TEST(Gon, UnitConversionsUseTheTwoFactors) {
    EXPECT_NEAR(RadToGon(kPi), 200, kAngleTolGon);
    EXPECT_NEAR(GonToRad(100), kPi / 2, 1e-15);
    EXPECT_EQ(RadToGon(1), 63.66197723675813);
    EXPECT_EQ(GonToRad(1), 0.015707963267948967);
}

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
    EXPECT_GT(CotGon(0.07), 900);
    EXPECT_LT(CotGon(0.07), 910);
}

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

// The circle's arithmetic: each row one angle through the two normalisations, with the values a
// hand count on the circle gives. Values just below a multiple of 100 must stay below it, and
// nothing may come back as 400 or -200.
TEST(Gon, NormalisationOnTheCircle) {
    struct Case {
        const char* name;
        double angle;
        double unsignedGon;  // [0, 400)
        double signedGon;    // (-200, 200]
    };
    const double justBelow100 = std::nextafter(100.0, 0.0);
    const double justBelow400 = std::nextafter(400.0, 0.0);
    const Case cases[] = {
        {"zero", 0, 0, 0},
        {"inside", 123.4567, 123.4567, 123.4567},
        {"exact 100", 100, 100, 100},
        {"exact 200", 200, 200, 200},
        {"exact 300", 300, 300, -100},
        {"exact 400 is the seam", 400, 0, 0},
        {"exact -100", -100, 300, -100},
        {"exact -200", -200, 200, 200},
        {"exact -400", -400, 0, 0},
        {"two turns and a half gon", 801.5, 1.5, 1.5},
        {"negative", -50, 350, -50},
        {"negative beyond a turn", -450, 350, -50},
        {"just below 100 stays below", justBelow100, justBelow100, justBelow100},
        {"just below 400 stays below", justBelow400, justBelow400, justBelow400 - 400},
        {"a hair below 0 is the seam, never 400", -1e-17, 0, 0},
        {"just above 200", 200.0001, 200.0001, 200.0001 - 400},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const double u = NormalizeGon(c.angle);
        const double s = NormalizeSignedGon(c.angle);
        EXPECT_NEAR(u, c.unsignedGon, kAngleTolGon);
        EXPECT_NEAR(s, c.signedGon, kAngleTolGon);
        EXPECT_GE(u, 0);
        EXPECT_LT(u, 400);
        EXPECT_GT(s, -200);
        EXPECT_LE(s, 200);
    }
    EXPECT_TRUE(std::isnan(NormalizeGon(std::nan(""))));
    EXPECT_TRUE(std::isnan(NormalizeSignedGon(std::nan(""))));
    EXPECT_TRUE(std::isinf(NormalizeGon(HUGE_VAL)));
}

TEST(Gon, DirectionDifferenceTakesTheShortWayAcrossTheSeam) {
    struct Case {
        const char* name;
        double to, from, expected;
    };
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
    const Case cases[] = {
        {"right angle", 100, 90, {false, 90, 0, 0}},
        {"half a right angle", 50, 45, {false, 45, 0, 0}},
        {"one gon", 1, 0.9, {false, 0, 54, 0}},
        {"one cc", 0.0001, 0.00009, {false, 0, 0, 0.324}},
        {"36.5 gon", 36.5, 32.85, {false, 32, 51, 0}},
        {"negative", -1, -0.9, {true, 0, 54, 0}},
        {"full circle", 400, 360, {false, 360, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(GonToDeg(c.gon), c.deg, 1e-12);
        EXPECT_NEAR(DegToGon(c.deg), c.gon, kAngleTolGon);
        const Sexagesimal s = GonToSexagesimal(c.gon);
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
    EXPECT_THROW(GonToSexagesimal(std::nan("")), platform::ArithmeticError);
    EXPECT_THROW(GonToSexagesimal(1e12), platform::ArithmeticError);
}

}  // namespace
}  // namespace geodesy
