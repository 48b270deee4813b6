// Exact decimal numbers for the points of a range: START + i × STEP is
// formed in decimal, without rounding, and only then read as a typed number,
// so that 0.005:0.03:0.005 gives 0.015 exactly as typing 0.015 does.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace drill::study {

// mantissa × 10^exponent.
struct Decimal {
    __int128 mantissa = 0;
    int exponent = 0;
};

// A decimal number as the input line writes one: an optional sign, digits
// with at most one point, an optional exponent (E or D, either case) with
// an optional sign.  Nothing else, and nothing around it.
std::optional<Decimal> parseDecimal(std::string_view text);

// The points START, START + STEP, … that do not pass STOP, in order.
class DecimalRange {
public:
    // Empty when the range cannot be formed exactly in 128 bits or has no
    // points (STEP 0, or STOP on the wrong side of START); `why` says which.
    static std::optional<DecimalRange> make(Decimal start, Decimal stop, Decimal step, std::string& why);

    std::uint64_t count() const { return count_; }
    // Point i as a typed number would be written: "15E-3".
    std::string pointText(std::uint64_t i) const;
    // The most significant digits any point has, and the lowest exponent a
    // point's text can have: together they say whether every point can be
    // typed.
    int widestPoint() const;
    int exponent() const { return exponent_; }

private:
    __int128 start_ = 0;
    __int128 step_ = 0;
    int exponent_ = 0;
    std::uint64_t count_ = 0;
};

}  // namespace drill::study
