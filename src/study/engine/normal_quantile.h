// The quantile of the standard normal distribution (the inverse of its
// cumulative distribution function), for the samples of a tolerance given
// as three standard deviations.  Written out in double-precision sums,
// products, quotients and square roots, each of which IEEE arithmetic
// rounds the one same way on every machine, with a logarithm of its own
// from those alone: the C library's logarithm differs from one system to
// the next in its last bits, and a sample drawn with it would too.
#pragma once

namespace drill::study {

// The z with Φ(z) = p, for 0 < p < 1, to a relative error below 1.2e-9
// (a rational approximation in the centre and in each tail).
double normalQuantile(double p);

// The quantile of the normal distribution cut at three standard deviations
// either side, for u in (0, 1): the z in [-3, 3] below which a share u of
// that distribution lies.  Every value it gives lies within the cut, so
// that a sample stays inside the box its tolerance states.
double cutNormalQuantile(double u);

}  // namespace drill::study
