#include "normal_quantile.h"

#include <array>
#include <cmath>

namespace drill::study {

namespace {

// ln x for 0 < x <= 1, in the four operations alone: x = m · 2^e with m
// between 1/√2 and √2 (doubling is exact), then ln m = 2 atanh s with
// s = (m − 1)/(m + 1), |s| < 0.172, by its series to s^25, whose first
// term left out is below 1e-20 of the sum.
double logarithm(double x) {
    constexpr double kLn2 = 0.69314718055994530942;
    constexpr double kHalfSqrt2 = 0.70710678118654752440;
    int e = 0;
    while (x < kHalfSqrt2) {
        x *= 2;
        --e;
    }
    const double s = (x - 1) / (x + 1);
    const double s2 = s * s;
    double series = 0;
    for (int k = 25; k >= 1; k -= 2) series = series * s2 + 1.0 / k;
    return e * kLn2 + 2 * s * series;
}

// The coefficients of the rational approximations, the centre's in r = q²
// with q = p − ½, the tails' in q = √(−2 ln p).
constexpr std::array<double, 6> kCentreNumerator = {-3.969683028665376e+01,
                                                    2.209460984245205e+02,
                                                    -2.759285104469687e+02,
                                                    1.383577518672690e+02,
                                                    -3.066479806614716e+01,
                                                    2.506628277459239e+00};
constexpr std::array<double, 5> kCentreDenominator = {-5.447609879822406e+01,
                                                      1.615858368580409e+02,
                                                      -1.556989798598866e+02,
                                                      6.680131188771972e+01,
                                                      -1.328068155288572e+01};
constexpr std::array<double, 6> kTailNumerator = {-7.784894002430293e-03,
                                                  -3.223964580411365e-01,
                                                  -2.400758277161838e+00,
                                                  -2.549732539343734e+00,
                                                  4.374664141464968e+00,
                                                  2.938163982698783e+00};
constexpr std::array<double, 4> kTailDenominator = {
    7.784695709041462e-03, 3.224671290700398e-01, 2.445134137142996e+00, 3.754408661907416e+00};
// Where the tails' approximation takes over from the centre's.
constexpr double kTail = 0.02425;

// The lower tail's z for p < kTail.
double lowerTail(double p) {
    const double q = std::sqrt(-2 * logarithm(p));
    double numerator = 0;
    for (const double c : kTailNumerator) numerator = numerator * q + c;
    double denominator = 0;
    for (const double d : kTailDenominator) denominator = denominator * q + d;
    return numerator / (denominator * q + 1);
}

// Φ(−3), the share of the normal distribution below three standard
// deviations under its mean.
constexpr double kBelowMinusThree = 0.0013498980316300946;

}  // namespace

double normalQuantile(double p) {
    if (p < kTail) return lowerTail(p);
    if (p > 1 - kTail) return -lowerTail(1 - p);
    const double q = p - 0.5;
    const double r = q * q;
    double numerator = 0;
    for (const double a : kCentreNumerator) numerator = numerator * r + a;
    double denominator = 0;
    for (const double b : kCentreDenominator) denominator = denominator * r + b;
    return numerator * q / (denominator * r + 1);
}

double cutNormalQuantile(double u) {
    // The share u of the cut distribution is the share Φ(−3) + u (1 − 2 Φ(−3))
    // of the whole one; the approximation's error is kept from reaching
    // past the cut.
    const double z = normalQuantile(kBelowMinusThree + u * (1 - 2 * kBelowMinusThree));
    return z < -3 ? -3 : z > 3 ? 3 : z;
}

}  // namespace drill::study
