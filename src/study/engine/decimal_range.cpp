#include "decimal_range.h"

#include <algorithm>
#include <limits>

namespace drill::study {

namespace {

using I128 = __int128;

// Far inside the range of 128 bits (about 1.7e38): room for a sum of two.
constexpr I128 kLargestMantissa =
    static_cast<I128>(1'000'000'000'000'000'000ULL) * 1'000'000'000'000'000'000ULL;  // 10^36

I128 signedMantissa(const DecimalNumber& d) {
    const auto m = static_cast<I128>(d.mantissa);
    return d.negative ? -m : m;
}

// m × 10^k, or nothing when that leaves the mantissa's room.
std::optional<I128> scaled(I128 m, int k) {
    for (int i = 0; i < k; ++i) {
        if (m > kLargestMantissa / 10 || m < -kLargestMantissa / 10) return std::nullopt;
        m *= 10;
    }
    return m;
}

std::string toText(I128 m) {
    char digits[48];  // a sign and the 39 digits of 2^127 at most
    char* first = digits + sizeof digits;
    const bool negative = m < 0;
    I128 v = negative ? -m : m;
    do {
        *--first = static_cast<char>('0' + static_cast<int>(v % 10));
        v /= 10;
    } while (v != 0);
    if (negative) *--first = '-';
    return std::string(first, digits + sizeof digits);
}

}  // namespace

std::optional<DecimalRange> DecimalRange::make(const DecimalNumber& start, const DecimalNumber& stop,
                                               const DecimalNumber& step, std::string& why) {
    // All three on the finest of their scales.
    int exponent = start.scale;
    if (stop.scale < exponent) exponent = stop.scale;
    if (step.scale < exponent) exponent = step.scale;
    const auto a = scaled(signedMantissa(start), start.scale - exponent);
    const auto b = scaled(signedMantissa(stop), stop.scale - exponent);
    const auto s = scaled(signedMantissa(step), step.scale - exponent);
    if (!a || !b || !s) {
        why = "its start, stop and step differ too much in size to be stepped exactly";
        return std::nullopt;
    }
    if (*s == 0) {
        why = "its step is 0";
        return std::nullopt;
    }
    const I128 span = *b - *a;
    if ((span > 0 && *s < 0) || (span < 0 && *s > 0)) {
        why = "its stop lies on the other side of its start from where the step goes";
        return std::nullopt;
    }
    const I128 steps = span / *s;  // both of one sign: whole steps that do not pass STOP
    if (steps >= static_cast<I128>(std::numeric_limits<std::uint64_t>::max())) {
        why = "it has more than 10^9 points";
        return std::nullopt;
    }
    DecimalRange range;
    range.start_ = *a;
    range.step_ = *s;
    range.exponent_ = exponent;
    range.count_ = static_cast<std::uint64_t>(steps) + 1;
    return range;
}

int DecimalRange::widestPoint() const {
    // The points run from the first to the last without turning back, so
    // the largest magnitude is at one end.
    const I128 last = start_ + static_cast<I128>(count_ - 1) * step_;
    I128 widest = start_ < 0 ? -start_ : start_;
    if ((last < 0 ? -last : last) > widest) widest = last < 0 ? -last : last;
    const std::string digits = toText(widest);
    return static_cast<int>(digits.size());
}

int DecimalRange::commonZeros() const {
    // Every point is START + i × STEP: a multiple of 10^z when both are, and
    // START alone when there is one point.
    auto zeros = [](I128 m) {
        int z = 0;
        for (; m != 0 && m % 10 == 0; m /= 10) ++z;
        return m == 0 ? std::numeric_limits<int>::max() : z;
    };
    const int z = count_ > 1 ? std::min(zeros(start_), zeros(step_)) : zeros(start_);
    return z == std::numeric_limits<int>::max() ? 0 : z;
}

std::string DecimalRange::pointText(std::uint64_t i) const {
    I128 m = start_ + static_cast<I128>(i) * step_;
    int exponent = exponent_;
    while (m != 0 && m % 10 == 0) {
        m /= 10;
        ++exponent;
    }
    std::string text = toText(m);
    if (exponent != 0 && m != 0) {
        text += 'E';
        text += std::to_string(exponent);
    }
    return text;
}

}  // namespace drill::study
