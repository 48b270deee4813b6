#include "decimal_range.h"

#include <algorithm>
#include <limits>

#include "decimal_mantissa.h"
#include "messages.h"

namespace drill::study {

namespace {

UInt128 signedMantissa(const DecimalNumber& d) {
    const UInt128 m = d.mantissa;
    return d.negative ? UInt128{} - m : m;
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
        why = tr("its start, stop and step differ too much in size to be stepped exactly");
        return std::nullopt;
    }
    if (*s == 0) {
        why = tr("its step is 0");
        return std::nullopt;
    }
    const UInt128 span = *b - *a;
    if (span != 0 && isNegative(span) != isNegative(*s)) {
        why = tr("its stop lies on the other side of its start from where the step goes");
        return std::nullopt;
    }
    const UInt128 steps = magnitude(span) / magnitude(*s);  // whole steps that do not pass STOP
    if (steps >= std::numeric_limits<std::uint64_t>::max()) {
        why = tr("it has more than 10^9 points");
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
    const UInt128 last = start_ + UInt128{count_ - 1} * step_;
    return static_cast<int>(digitsOf(std::max(magnitude(start_), magnitude(last))).size());
}

int DecimalRange::commonZeros() const {
    // Every point is START + i × STEP: a multiple of 10^z when both are, and
    // START alone when there is one point.
    auto zeros = [](UInt128 m) {
        m = magnitude(m);
        int z = 0;
        for (; m != 0 && m % 10 == 0; m /= 10) ++z;
        return m == 0 ? std::numeric_limits<int>::max() : z;
    };
    const int z = count_ > 1 ? std::min(zeros(start_), zeros(step_)) : zeros(start_);
    return z == std::numeric_limits<int>::max() ? 0 : z;
}

std::string DecimalRange::pointText(std::uint64_t i) const {
    const UInt128 m = start_ + UInt128{i} * step_;
    UInt128 digits = magnitude(m);
    int exponent = exponent_;
    while (digits != 0 && digits % 10 == 0) {
        digits /= 10;
        ++exponent;
    }
    std::string text = isNegative(m) ? "-" : "";
    text += digitsOf(digits);
    if (exponent != 0 && digits != 0) {
        text += 'E';
        text += std::to_string(exponent);
    }
    return text;
}

}  // namespace drill::study
