/*
 * Computes the quantiles and per-test significances that the analysis tests against, using Boost's
 * distributions. Each public function first checks its arguments (a probability strictly between 0
 * and 1, degrees of freedom above a floor). It then asks a distribution built with a throwing
 * Policy for a quantile through Quantile, which turns Boost's exceptions into
 * platform::ArithmeticError. TauCriticalValue builds on StudentTQuantile, and
 * SingleTestSignificance needs no distribution at all.
 */
#include "ortix/analysis/statistics.h"

#include "platform/errors.h"

#include <boost/math/distributions/chi_squared.hpp>
#include <boost/math/distributions/normal.hpp>
#include <boost/math/distributions/students_t.hpp>
#include <boost/math/policies/policy.hpp>
#include <cmath>
#include <stdexcept>

namespace ortix {
namespace {

// Every fault of the distributions is thrown, never returned as a NaN, and then raised as the
// system's own arithmetic error.
using Policy = boost::math::policies::policy<
    boost::math::policies::domain_error<boost::math::policies::throw_on_error>,
    boost::math::policies::pole_error<boost::math::policies::throw_on_error>,
    boost::math::policies::overflow_error<boost::math::policies::throw_on_error>,
    boost::math::policies::evaluation_error<boost::math::policies::throw_on_error>>;

[[noreturn]] void Invalid() {
    throw platform::ArithmeticError(platform::ArithmeticError::Kind::InvalidOperation);
}

void RequireProbability(double p) {
    // Written as a negation so that a NaN, which fails both comparisons, is rejected too.
    if (!(p > 0 && p < 1)) {
        Invalid();
    }
}

void RequireDof(int dof, int least) {
    if (dof < least) {
        Invalid();
    }
}

// The quantile of a distribution, with the library's own faults mapped onto the hierarchy.
template <typename Distribution>
double Quantile(const Distribution& d, double p) {
    // Overflow maps to Kind::Overflow, domain and evaluation faults map to InvalidOperation, and
    // since Invalid never returns, no path falls off the end.
    try {
        return boost::math::quantile(d, p);
    } catch (const std::overflow_error&) {
        throw platform::ArithmeticError(platform::ArithmeticError::Kind::Overflow);
    } catch (const std::domain_error&) {
        Invalid();
    } catch (const boost::math::evaluation_error&) {
        Invalid();
    }
}

}  // namespace

double ChiSquaredQuantile(double p, int dof) {
    RequireProbability(p);
    RequireDof(dof, 1);
    return Quantile(boost::math::chi_squared_distribution<double, Policy>(dof), p);
}

double NormalQuantile(double p) {
    RequireProbability(p);
    return Quantile(boost::math::normal_distribution<double, Policy>(0, 1), p);
}

double StudentTQuantile(double p, int dof) {
    RequireProbability(p);
    RequireDof(dof, 1);
    return Quantile(boost::math::students_t_distribution<double, Policy>(dof), p);
}

double TauCriticalValue(double alpha, int dof) {
    RequireProbability(alpha);
    RequireDof(dof, 2);
    // A two-sided alpha takes the upper tail alpha/2 of t, whose degrees of freedom are one fewer
    // than the adjustment's, hence the floor of 2.
    const double t = StudentTQuantile(1 - alpha / 2, dof - 1);
    // The denominator sqrt(dof - 1 + t²) exceeds t, so the result stays below sqrt(dof) for any
    // finite t.
    return t * std::sqrt(static_cast<double>(dof)) / std::sqrt(dof - 1 + t * t);
}

double SingleTestSignificance(double overall, int n) {
    RequireProbability(overall);
    // Guards the division by n below.
    if (n < 1) {
        Invalid();
    }
    // 1 - (1 - a)^(1/n) without the cancellation of 1 - (a number close to 1).
    return -std::expm1(std::log1p(-overall) / n);
}

}  // namespace ortix
