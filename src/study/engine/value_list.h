// The values an option gives one input: a number, a list A,B,C, a range
// START:STOP:STEP (inclusive), or a list of numbers and ranges, each in
// the input's unit or with a unit of its own (input_units.h).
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
#include "input_units.h"

namespace drill::study {

// Most points one input, and a whole study, may have.
inline constexpr std::uint64_t kMaxPoints = 1'000'000'000;

class ValueList {
public:
    // One value: the input as it is stored, or the quantity it is formed
    // from on each point (a cutting speed in m/min, a feed rate in mm/min).
    struct Value {
        Quantity quantity = Quantity::Stored;
        Real stored;  // when Stored
        Ext amount;   // otherwise
    };

    // The values of `text` for input `c`, a bare number in `bare`'s unit
    // (one of input_units.h's, which the list refers to).
    // Every point is checked here; throws UsageError naming `option` and
    // the text that is wrong.
    static ValueList parse(std::string_view option, std::string_view text, Column c, const InputUnit& bare);
    // One value.
    static ValueList single(Real value);

    std::uint64_t count() const { return count_; }
    Value at(std::uint64_t index) const;
    // Whether some value is a quantity the input is formed from.
    bool formsInput() const { return formsInput_; }
    // The value next to `value` among the stored ones: the least of those
    // above it, or the greatest below it; nothing when there is none.
    std::optional<Real> nearest(Real value, bool above) const;
    // The least and the greatest magnitude of the values of `quantity`
    // (their stored values, or their amounts), if there are any.
    struct Magnitudes {
        Ext least;
        Ext greatest;
    };
    std::optional<Magnitudes> magnitudes(Quantity quantity) const;
    // A typed number in `unit` as a value: the input stored, or the
    // quantity it is formed from kept as typed.  May raise an
    // ArithmeticFault.
    static Value valueIn(const InputUnit& unit, Ext typed);
    // `found` widened to take in the magnitude of `value` (the first one
    // found, when there is none yet).
    static void takeIn(std::optional<Magnitudes>& found, Ext value);

private:
    struct Segment {
        std::uint64_t first;  // index of the segment's first value
        bool isRange;
        const InputUnit* unit;
        Value value;         // when not a range
        DecimalRange range;  // when a range: its points in `unit`
    };
    Value pointOf(const Segment& segment, std::uint64_t i) const;

    std::vector<Segment> segments_;
    std::uint64_t count_ = 0;
    bool formsInput_ = false;
};

}  // namespace drill::study
