#include "ortix/analysis/statistics.h"

#include "platform/errors.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <stdexcept>

namespace ortix {
namespace {

constexpr double kQuantileTol = 5e-6;  // table values are given to 6 or 7 digits
constexpr double kTauTol = 1e-9;       // against closed forms solved by bisection

// The root of a decreasing function on [lo, hi] by bisection.
double Bisect(const std::function<double(double)>& f, double lo, double hi) {
    for (int i = 0; i < 200; ++i) {
        const double mid = (lo + hi) / 2;
        (f(mid) > 0 ? lo : hi) = mid;
    }
    return (lo + hi) / 2;
}

TEST(Statistics, QuantilesAgreeWithPrintedTables) {
    const struct {
        const char* name;
        double value, expected;
    } rows[] = {
        {"chi2 0.025, 1", ChiSquaredQuantile(0.025, 1), 0.000982069},
        {"chi2 0.975, 1", ChiSquaredQuantile(0.975, 1), 5.023886},
        {"chi2 0.025, 10", ChiSquaredQuantile(0.025, 10), 3.246973},
        {"chi2 0.975, 10", ChiSquaredQuantile(0.975, 10), 20.483177},
        // With two degrees of freedom the quantile is -2 ln(1 - p).
        {"chi2 0.95, 2", ChiSquaredQuantile(0.95, 2), -2 * std::log(0.05)},
        {"chi2 0.99, 2", ChiSquaredQuantile(0.99, 2), -2 * std::log(0.01)},
        {"normal 0.975", NormalQuantile(0.975), 1.959964},
        {"normal 0.995", NormalQuantile(0.995), 2.575829},
        {"t 0.975, 9", StudentTQuantile(0.975, 9), 2.262157},
        {"t 0.995, 3", StudentTQuantile(0.995, 3), 5.840909},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_NEAR(row.value, row.expected, kQuantileTol * std::max(1.0, row.expected));
    }
}

// The density of tau with nu degrees of freedom is proportional to (1 - t²/nu)^((nu - 3)/2) on
// |t| < sqrt(nu): uniform for nu = 3, a parabola for nu = 5, so the tail has a closed form.
TEST(Statistics, TauCriticalValueHasTheTailProbability) {
    const double root3 = std::sqrt(3.0);
    const double root5 = std::sqrt(5.0);
    for (const double alpha : {0.05, 0.01, 0.0051162, 1e-4}) {
        SCOPED_TRACE(alpha);
        // nu = 3: P(|tau| > c) = 1 - c / sqrt(3).
        EXPECT_NEAR(TauCriticalValue(alpha, 3), root3 * (1 - alpha), kTauTol);
        // nu = 5: density 3 / (4 sqrt 5) (1 - t²/5).
        const auto tail5 = [&](double c) {
            return 2 * 3 / (4 * root5) * ((root5 - c) - (5 * root5 - c * c * c) / 15) - alpha;
        };
        EXPECT_NEAR(TauCriticalValue(alpha, 5), Bisect(tail5, 0, root5), kTauTol);
    }
    // Many degrees of freedom: tau tends to the normal distribution.
    EXPECT_NEAR(TauCriticalValue(0.05, 100000), NormalQuantile(0.975), 1e-4);
}

TEST(Statistics, SingleTestSignificanceKeepsTheOverallOne) {
    EXPECT_DOUBLE_EQ(SingleTestSignificance(0.05, 1), 0.05);
    for (const int n : {2, 10, 1000, 1000000}) {
        SCOPED_TRACE(n);
        const double a = SingleTestSignificance(0.05, n);
        // n independent tests at a pass together with probability 0.95.
        EXPECT_NEAR(std::pow(1 - a, n), 0.95, 1e-10);
    }
}

// Faults are the system's arithmetic errors, which the window and the command line report, never
// a NaN or an exception of the library's own.
TEST(Statistics, OutOfDomainThrows) {
    using Kind = platform::ArithmeticError::Kind;
    const struct {
        const char* name;
        std::function<double()> call;
        Kind kind;
    } cases[] = {
        {"chi-squared without a degree of freedom", [] { return ChiSquaredQuantile(0.5, 0); },
         Kind::InvalidOperation},
        {"chi-squared at p = 1", [] { return ChiSquaredQuantile(1, 3); }, Kind::InvalidOperation},
        {"normal at p = 0", [] { return NormalQuantile(0); }, Kind::InvalidOperation},
        {"normal at NaN", [] { return NormalQuantile(std::nan("")); }, Kind::InvalidOperation},
        {"Student without a degree of freedom", [] { return StudentTQuantile(0.9, 0); },
         Kind::InvalidOperation},
        {"Student beyond the largest double", [] { return StudentTQuantile(4.9e-324, 1); },
         Kind::Overflow},
        {"tau with one degree of freedom", [] { return TauCriticalValue(0.05, 1); },
         Kind::InvalidOperation},
        {"no test", [] { return SingleTestSignificance(0.05, 0); }, Kind::InvalidOperation},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            const double value = c.call();
            ADD_FAILURE() << "no error, " << value;
        } catch (const platform::ArithmeticError& e) {
            EXPECT_EQ(e.FaultKind(), c.kind);
        }
    }
}

}  // namespace
}  // namespace ortix
