// The values an option gives one input: a number, a list A,B,C, a range
// START:STOP:STEP (inclusive), or a list of numbers and ranges.
//
// A range's points are formed when they are needed, so that an input of a
// billion points costs no more memory than one of ten.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "decimal_range.h"
#include "drillcalc/arithmetic.h"

namespace drill::study {

// Most points one input, and a whole study, may have.
inline constexpr std::uint64_t kMaxPoints = 1'000'000'000;

class ValueList {
public:
    // The values of `text`, each divided by `unitsPerStoredUnit` before it
    // is stored (see storeTyped).  Every point is checked here; throws
    // UsageError naming `option` and the text that is wrong.
    static ValueList parse(std::string_view option, std::string_view text, double unitsPerStoredUnit);
    // One value.
    static ValueList single(Real value);

    std::uint64_t count() const { return count_; }
    Real at(std::uint64_t index) const;
    // The value next to `value`: the least of those above it, or the
    // greatest below it; nothing when there is none.
    std::optional<Real> nearest(Real value, bool above) const;

private:
    struct Segment {
        std::uint64_t first;  // index of the segment's first value
        bool isRange;
        Real value;          // when not a range
        DecimalRange range;  // when a range
    };

    std::vector<Segment> segments_;
    double unitsPerStoredUnit_ = 1;
    std::uint64_t count_ = 0;
};

}  // namespace drill::study
