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

}  // namespace
}  // namespace geodesy
