#pragma once

// The distributions the analysis tests its results against: quantiles of the chi-squared, the
// normal and Pope's tau distributions, and the per-observation significance that keeps an
// overall significance across n observations.
//
// Probabilities are plain fractions in (0, 1), not percentages. A fault of the arguments or of
// the distribution library is a platform::ArithmeticError, never a NaN: InvalidOperation for
// an argument out of range, Overflow for a quantile beyond the largest double.

namespace ortix {

// The p-quantile of the chi-squared distribution with `dof` degrees of freedom:
// ChiSquaredQuantile(0.975, 1) = 5.0239, ChiSquaredQuantile(0.95, 2) = 5.9915.
// Throws platform::ArithmeticError (InvalidOperation) for dof < 1 or p outside (0, 1).
double ChiSquaredQuantile(double p, int dof);

// The p-quantile of the standard normal distribution: NormalQuantile(0.975) = 1.95996.
// Throws platform::ArithmeticError (InvalidOperation) for p outside (0, 1).
double NormalQuantile(double p);

// The p-quantile of Student's t distribution with `dof` degrees of freedom:
// StudentTQuantile(0.975, 10) = 2.2281. Throws platform::ArithmeticError (InvalidOperation) for dof
// < 1 or p outside (0, 1).
double StudentTQuantile(double p, int dof);

// The critical value c of Pope's tau distribution with `dof` degrees of freedom (the degrees of
// freedom of the adjustment the residuals come from) for a two-sided significance alpha:
// P(|tau| > c) = alpha. From the relation of tau to Student's t with dof - 1 degrees of freedom,
// tau = t·sqrt(dof) / sqrt(dof - 1 + t²), t the (1 - alpha/2)-quantile. Always below sqrt(dof).
// Example: dof = 10, alpha = 0.05 gives t(9) = 2.2622 and c = 2.1567.
// Throws platform::ArithmeticError (InvalidOperation) for dof < 2 (with one degree of freedom every
// |tau| is 1) or alpha outside (0, 1).
double TauCriticalValue(double alpha, int dof);

// The significance of each of n tests that keeps the overall significance `overall`:
// 1 - (1 - overall)^(1/n). SingleTestSignificance(0.05, 1) = 0.05,
// SingleTestSignificance(0.05, 10) = 0.0051162. Throws platform::ArithmeticError (InvalidOperation)
// for n < 1.
double SingleTestSignificance(double overall, int n);

}  // namespace ortix
