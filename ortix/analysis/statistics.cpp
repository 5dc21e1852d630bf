#include "ortix/analysis/statistics.h"

#include <boost/math/distributions/chi_squared.hpp>
#include <boost/math/distributions/normal.hpp>
#include <boost/math/distributions/students_t.hpp>
#include <boost/math/policies/policy.hpp>
#include <cmath>
#include <stdexcept>

namespace ortix {
namespace {

// Every domain fault of the distributions is raised as std::domain_error, never as a NaN.
using Policy = boost::math::policies::policy<
    boost::math::policies::domain_error<boost::math::policies::throw_on_error>,
    boost::math::policies::overflow_error<boost::math::policies::throw_on_error>>;

void RequireProbability(double p) {
    if (!(p > 0 && p < 1)) {
        throw std::domain_error("probability outside (0, 1)");
    }
}

void RequireDof(int dof, int least) {
    if (dof < least) {
        throw std::domain_error("too few degrees of freedom");
    }
}

}  // namespace

double ChiSquaredQuantile(double p, int dof) {
    RequireProbability(p);
    RequireDof(dof, 1);
    return boost::math::quantile(boost::math::chi_squared_distribution<double, Policy>(dof), p);
}

double NormalQuantile(double p) {
    RequireProbability(p);
    return boost::math::quantile(boost::math::normal_distribution<double, Policy>(0, 1), p);
}

double StudentTQuantile(double p, int dof) {
    RequireProbability(p);
    RequireDof(dof, 1);
    return boost::math::quantile(boost::math::students_t_distribution<double, Policy>(dof), p);
}

double TauCriticalValue(double alpha, int dof) {
    RequireProbability(alpha);
    RequireDof(dof, 2);
    const double t = StudentTQuantile(1 - alpha / 2, dof - 1);
    return t * std::sqrt(static_cast<double>(dof)) / std::sqrt(dof - 1 + t * t);
}

double SingleTestSignificance(double overall, int n) {
    RequireProbability(overall);
    if (n < 1) {
        throw std::domain_error("no test");
    }
    // 1 - (1 - a)^(1/n) without the cancellation of 1 - (a number close to 1).
    return -std::expm1(std::log1p(-overall) / n);
}

}  // namespace ortix
