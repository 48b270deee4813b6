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

// The ticks first × step to last × step, written plainly while that stays
// short, else all with exponents alike.
std::vector<Tick> multiplesOf(Step step, std::int64_t first, std::int64_t last) {
    const std::int64_t largest = std::max(std::abs(first), std::abs(last)) * step.digit;
    const bool plain = step.exponent >= kPlainExponentLeast &&
                       static_cast<int>(digitsOf(largest).size()) + std::max(step.exponent, 0) <= kPlainDigitsMost;
    std::vector<Tick> ticks;
    for (std::int64_t n = first; n <= last; ++n) {
        const std::int64_t m = n * step.digit;
        ticks.push_back({step.valueOf(n), plain ? plainText(m, step.exponent) : scientificText(m, step.exponent)});
    }
    return ticks;
}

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

    Scale scale;
    scale.ticks = multiplesOf(step, first, last);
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

namespace {

// The ticks that lie within lo to hi along an axis that places a value at
// `along(value)`, and those a billionth of the axis beyond its ends, where
// rounding may leave a tick at an end.  Measured along the axis: on a
// logarithmic one, a billionth of the range's value would let a tick decades
// below a low end through.
template <class Along>
std::vector<Tick> ticksWithin(const std::vector<Tick>& ticks, double lo, double hi, Along along) {
    const double least = along(lo);
    const double most = along(hi);
    const double slack = (most - least) * 1e-9;
    std::vector<Tick> within;
    for (const Tick& t : ticks) {
        if (along(t.value) >= least - slack && along(t.value) <= most + slack) within.push_back(t);
    }
    return within;
}

double linear(double v) { return v; }
double logarithm(double v) { return std::log10(v); }

// A range given asks for at least two labelled ticks within it, or nothing
// on the axis says what its height means.
constexpr std::size_t kLeastTicksWithin = 2;

// The round ticks within lo to hi: those of the round scale about them;
// for a range that falls between its ticks (110 to 190 by steps of 100),
// those of a finer step, the coarsest that gives two.  With the range in
// five intervals the step is below half the range, and two multiples of it
// lie within; the step is found from the range itself, not widened to a
// part in 10^9 of the values, so that a range however narrow gets them.
std::vector<Tick> roundTicksWithin(double lo, double hi, int maxIntervals) {
    std::vector<Tick> ticks = ticksWithin(roundScale(lo, hi, maxIntervals).ticks, lo, hi, linear);
    for (int intervals = std::max(1, maxIntervals) + 1; ticks.size() < kLeastTicksWithin; ++intervals) {
        const Step step = stepFor((hi - lo) / intervals);
        const auto first = static_cast<std::int64_t>(std::floor(lo / step.size()));
        const auto last = static_cast<std::int64_t>(std::ceil(hi / step.size()));
        ticks = ticksWithin(multiplesOf(step, first, last), lo, hi, linear);
    }
    return ticks;
}

// The ticks of a logarithmic scale within lo to hi: the powers of ten (and
// 2 and 5 times them) of the scale about them, with more of them, as a scale
// of more intervals has, while fewer than two lie within.  A range too
// narrow to hold two of 1, 2 or 5 × 10^k (110 to 190) spans less than a
// factor of five, where the axis is nearly linear: it gets round ticks as a
// linear one would.
std::vector<Tick> logTicksWithin(double lo, double hi, int maxIntervals) {
    // Past three intervals a decade the scale has every tick it can have.
    const int mostIntervals = 3 * (static_cast<int>(std::ceil(std::log10(hi) - std::log10(lo))) + 2);
    for (int intervals = std::max(1, maxIntervals); intervals <= std::max(maxIntervals, mostIntervals); ++intervals) {
        std::vector<Tick> ticks = ticksWithin(logScale(lo, hi, intervals).ticks, lo, hi, logarithm);
        if (ticks.size() >= kLeastTicksWithin) return ticks;
    }
    return roundTicksWithin(lo, hi, maxIntervals);
}

}  // namespace

Scale fixedScale(double lo, double hi, int maxIntervals, bool logarithmic) {
    Scale scale;
    scale.logarithmic = logarithmic;
    scale.min = lo;
    scale.max = hi;
    scale.ticks = logarithmic ? logTicksWithin(lo, hi, maxIntervals) : roundTicksWithin(lo, hi, maxIntervals);
    return scale;
}

}  // namespace drill::study
