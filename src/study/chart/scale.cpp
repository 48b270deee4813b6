#include "scale.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace drill::study {

namespace {

// A step of d × 10^k.  Tick values are formed from whole multiples of d and
// an exact power of ten, so that 3 × 0.1 is the double nearest 0.3, not
// the sum of three steps.
struct Step {
    int digit;  // 1, 2 or 5
    int exponent;

    double powerOfTen(int n) const { return std::pow(10.0, n); }
    double valueOf(std::int64_t multiple) const {
        const auto units = static_cast<double>(multiple * digit);
        return exponent >= 0 ? units * powerOfTen(exponent) : units / powerOfTen(-exponent);
    }
    double size() const { return valueOf(1); }
};

Step stepFor(double raw) {
    // log10 may round either way near a power of ten: try from one decade
    // below on.
    for (int k = static_cast<int>(std::floor(std::log10(raw))) - 1;; ++k) {
        for (const int d : {1, 2, 5}) {
            const Step step{d, k};
            if (step.size() >= raw * (1 - 1e-9)) return step;
        }
    }
}

std::string digitsOf(std::int64_t n) { return std::to_string(n < 0 ? -n : n); }

// m × 10^k as a plain decimal: "-20", "0.005".
std::string plainText(std::int64_t m, int k) {
    if (m == 0) return "0";
    std::string digits = digitsOf(m);
    if (k >= 0) {
        digits.append(static_cast<std::size_t>(k), '0');
    } else {
        const auto decimals = static_cast<std::size_t>(-k);
        if (digits.size() <= decimals) digits.insert(0, decimals + 1 - digits.size(), '0');
        digits.insert(digits.size() - decimals, 1, '.');
        digits.erase(digits.find_last_not_of('0') + 1);
        if (digits.back() == '.') digits.pop_back();
    }
    return (m < 0 ? "-" : "") + digits;
}

// m × 10^k with a decimal exponent: "2.5e-7", "1e12".
std::string scientificText(std::int64_t m, int k) {
    if (m == 0) return "0";
    std::string digits = digitsOf(m);
    const int exponent = k + static_cast<int>(digits.size()) - 1;
    digits.erase(digits.find_last_not_of('0') + 1);
    std::string text = m < 0 ? "-" : "";
    text += digits[0];
    if (digits.size() > 1) text += "." + digits.substr(1);
    return text + "e" + std::to_string(exponent);
}

// Plain decimals read best while they stay short: down to steps of 10^-5
// and up to values below 10^9.
constexpr int kPlainExponentLeast = -5;
constexpr int kPlainDigitsMost = 9;

}  // namespace

double Scale::fraction(double v) const {
    if (!logarithmic) return (v - min) / (max - min);
    if (!(v > 0)) return -std::numeric_limits<double>::infinity();
    return (std::log10(v) - std::log10(min)) / (std::log10(max) - std::log10(min));
}

Scale roundScale(double lo, double hi, int maxIntervals) {
    maxIntervals = std::max(1, maxIntervals);
    if (lo == hi) {
        const double pad = lo == 0 ? 1 : std::fabs(lo) / 10;
        lo -= pad;
        hi += pad;
    }
    // Values a few units of their last place apart still get a range that
    // the step can divide: never narrower than a 10^-9 part of their size.
    const double size = std::max(std::fabs(lo), std::fabs(hi));
    const double span = std::max(hi - lo, size * 1e-9);
    const Step step = stepFor(span / maxIntervals);
    // A bound within rounding of a multiple of the step is that multiple:
    // a typed 0.01 is stored as 0.0099999998, a part in 2^23 below, and the
    // axis still begins at 0.01.  Never more than a hundredth of a step.
    auto slack = [](double q) { return std::clamp(std::fabs(q) * 0x1p-23, 1e-9, 0.01); };
    const double lowest = lo / step.size();
    const double highest = hi / step.size();
    const auto first = static_cast<std::int64_t>(std::floor(lowest + slack(lowest)));
    const auto last = std::max(first + 1, static_cast<std::int64_t>(std::ceil(highest - slack(highest))));

    const std::int64_t largest = std::max(std::abs(first), std::abs(last)) * step.digit;
    const bool plain = step.exponent >= kPlainExponentLeast &&
                       static_cast<int>(digitsOf(largest).size()) + std::max(step.exponent, 0) <= kPlainDigitsMost;
    Scale scale;
    for (std::int64_t n = first; n <= last; ++n) {
        const std::int64_t m = n * step.digit;
        scale.ticks.push_back(
            {step.valueOf(n), plain ? plainText(m, step.exponent) : scientificText(m, step.exponent)});
    }
    scale.min = scale.ticks.front().value;
    scale.max = scale.ticks.back().value;
    return scale;
}

Scale logScale(double lo, double hi, int maxIntervals) {
    maxIntervals = std::max(1, maxIntervals);
    // The powers of ten, exact as text and as near as a double gets.
    const int first = static_cast<int>(std::floor(std::log10(lo) + 1e-12));
    const int last = std::max(first + 1, static_cast<int>(std::ceil(std::log10(hi) - 1e-12)));
    const int decades = last - first;
    // Every power of ten, or every second or fifth when they are many.
    const int every = decades <= maxIntervals       ? 1
                      : decades <= 2 * maxIntervals ? 2
                                                    : (decades + maxIntervals - 1) / maxIntervals;
    const bool between = decades * 3 <= maxIntervals;  // room for 2 and 5 times each
    Scale scale;
    scale.logarithmic = true;
    const int start = first - ((first % every) + every) % every;
    for (int k = start;; k += every) {
        const bool plain = k >= kPlainExponentLeast && k < kPlainDigitsMost;
        scale.ticks.push_back({std::pow(10.0, k), plain ? plainText(1, k) : scientificText(1, k)});
        if (k >= last) break;
        if (between) {
            for (const int d : {2, 5})
                scale.ticks.push_back({d * std::pow(10.0, k), plain ? plainText(d, k) : scientificText(d, k)});
        }
    }
    scale.min = scale.ticks.front().value;
    scale.max = scale.ticks.back().value;
    return scale;
}

Scale fixedScale(double lo, double hi, int maxIntervals, bool logarithmic) {
    Scale round = logarithmic ? logScale(lo, hi, maxIntervals) : roundScale(lo, hi, maxIntervals);
    Scale scale;
    scale.logarithmic = logarithmic;
    scale.min = lo;
    scale.max = hi;
    // The ticks within the range, and those a billionth of the range beyond
    // its ends, where rounding may leave a tick at an end.
    const double slack = (hi - lo) * 1e-9;
    for (const Tick& t : round.ticks) {
        if (t.value >= lo - slack && t.value <= hi + slack) scale.ticks.push_back(t);
    }
    return scale;
}

}  // namespace drill::study
