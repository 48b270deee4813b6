// The points of a range START:STOP:STEP, exactly: START + i × STEP is formed
// in decimal, without rounding, and only then read as a typed number, so
// that 0.005:0.03:0.005 gives 0.015 exactly as typing 0.015 does.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "drillcalc/uint128.h"
#include "number_grammar.h"

namespace drill::study {

// The points START, START + STEP, … that do not pass STOP, in order.
class DecimalRange {
public:
    // Empty when the range cannot be formed exactly in 128 bits or has no
    // points (STEP 0, or STOP on the wrong side of START); `why` says which.
    static std::optional<DecimalRange> make(const DecimalNumber& start, const DecimalNumber& stop,
                                            const DecimalNumber& step, std::string& why);

    std::uint64_t count() const { return count_; }
    // Point i as a typed number would be written: "15E-3".
    std::string pointText(std::uint64_t i) const;
    // What says whether every point can be typed: the most digits the
    // widest point has (on the common exponent), the trailing zeros every
    // point has there, so that a point's text needs at most widestPoint() -
    // commonZeros() significant digits, and the common exponent.
    int widestPoint() const;
    int commonZeros() const;
    int exponent() const { return exponent_; }

private:
    // In two's complement: sums and products wrap as the signed values'.
    UInt128 start_ = 0;
    UInt128 step_ = 0;
    int exponent_ = 0;
    std::uint64_t count_ = 0;
};

}  // namespace drill::study
