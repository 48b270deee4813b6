/*
 * Reads a rounding request and finds the multiples of its step on either side of a value. The work
 * is done on decimal digits held as whole numbers, since a step such as 0.1 has no exact binary
 * form. The multiples become stored values only at the end, through the same reading as typed
 * input.
 */
#include "step_rounding.h"

#include <algorithm>
#include <string>

#include "decimal_mantissa.h"
#include "long_decimal.h"
#include "messages.h"
#include "quote.h"
#include "typed_value.h"
#include "usage_error.h"

namespace drill::study {

namespace {

// ±multiple × 10^exponent stored as typed in the study's units.
std::optional<Real> storedMultiple(bool negative, UInt128 multiple, int exponent, double unitsPerStoredUnit) {
    // Zero gets no sign, so a small negative value rounded towards zero does not become a negative
    // zero.
    std::string text = negative && multiple != 0 ? "-" : "";
    text += digitsOf(multiple) + "E" + std::to_string(exponent);
    return storeTyped(text, unitsPerStoredUnit);
}

}  // namespace

Rounding parseRounding(std::string_view text) {
    const std::size_t equals = text.find('=');
    if (equals == std::string_view::npos)
        throw UsageError(formatted(tr("{0}: {1} is not {2}"), {"--round", quoteArgument(text), "NAME=STEP"}));
    const std::string_view name = withoutBlanksAround(text.substr(0, equals));
    const std::optional<Column> c = columnNamed(name);
    // Columns that hold results are refused as well as unknown names.
    if (!c || !isInput(*c)) {
        throw UsageError(
            formatted(tr("{0}: {1}: {2} is not an input"), {"--round", quoteArgument(text), quoteArgument(name)}));
    }
    const std::string_view stepText = withoutBlanksAround(text.substr(equals + 1));
    const LongDecimalScan scan = scanLongDecimal(stepText, 0);
    // The scan must reach the end of the text, so a number with anything after it is refused.
    if (!scan.valid || scan.end != stepText.size()) {
        throw UsageError(formatted(tr("{0}: {1}: {2} is not a decimal number"),
                                   {"--round", quoteArgument(text), quoteArgument(stepText)}));
    }
    // The multiples are formed exactly in 128 bits.
    const std::optional<DecimalNumber> step = asDecimalNumber(scan.number);
    if (!step) {
        throw UsageError(formatted(tr("{0}: {1}: {2} has more than 18 significant digits, or an exponent beyond 306"),
                                   {"--round", quoteArgument(text), quoteArgument(stepText)}));
    }
    // stepNeighbours divides by the step and takes its magnitude alone, so it relies on this
    // check.
    if (step->negative || step->mantissa == 0) {
        throw UsageError(formatted(tr("{0}: {1}: the step must be above 0"), {"--round", quoteArgument(text)}));
    }
    return Rounding{*c, *step};
}

StepNeighbours stepNeighbours(Real value, Column c, Units units, const DecimalNumber& step) {
    StepNeighbours near;
    std::string text;
    appendValueText(text, value, c, units);
    const std::optional<DecimalNumber> x = wholeDecimalNumber(text);
    if (!x) return near;
    // Both on the finer of their scales, as whole numbers.
    const int exponent = std::min(x->scale, step.scale);
    const std::optional<UInt128> xScaled = scaled(x->mantissa, x->scale - exponent);
    const std::optional<UInt128> s = scaled(step.mantissa, step.scale - exponent);
    // An empty answer, with neither neighbour set, means the value or step could not be brought to
    // the common scale.
    if (!xScaled || !s) return near;
    // For 12.3 and a step of 0.25 the scale is 10^-2: 1230 / 25 gives whole 49 and rest 5, so the
    // neighbours are 1225 and 1250, that is 12.25 and 12.5.
    const UInt128 whole = *xScaled / *s;
    const UInt128 rest = *xScaled % *s;
    const double factor = unitsPerStoredUnit(c, units);
    near.onStep = rest == 0;
    if (near.onStep) {
        near.below = value;  // the value's own text is the multiple
        return near;
    }
    // Towards zero and away from it, in magnitude; below and above by sign.
    const std::optional<Real> inward = storedMultiple(x->negative, whole * *s, exponent, factor);
    const std::optional<Real> outward = storedMultiple(x->negative, (whole + 1) * *s, exponent, factor);
    const bool inwardNearer = rest <= *s - rest;
    near.below = x->negative ? outward : inward;
    near.above = x->negative ? inward : outward;
    // For a negative value the inward multiple is the one above, so the test is reversed. The
    // extra term settles a tie: -0.375 with step 0.25 lies midway and counts as nearer to -0.5,
    // just as 0.375 goes to 0.25, so ties go below for both signs.
    near.belowNearer = x->negative ? !inwardNearer || rest * 2 == *s : inwardNearer;
    return near;
}

}  // namespace drill::study
