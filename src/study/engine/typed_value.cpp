/*
 * Turns a value's text into a number, or says why it gives none. The readings rest on wholeNumber,
 * which keeps text that is no number (nothing) apart from a number too large (infinity).
 * typedNumber folds both into nothing, so whyNotStored reads the text again to tell which it was.
 */
#include "typed_value.h"

#include <string>

#include "long_decimal.h"
#include "messages.h"
#include "number_grammar.h"

namespace drill::study {

namespace {

// The number the whole text is, infinite beyond the extended range.
std::optional<ExtendedFormat> wholeNumber(std::string_view text) {
    if (!text.empty() && text.front() == '&') {
        const ParsedNumber number = parseNumber(text, 0);  // a 16-bit whole number
        if (!number.valid || number.end != text.size()) return std::nullopt;
        return number.value.value();
    }
    const LongDecimalScan scan = scanLongDecimal(text, 0);
    // Text left over after the number refuses the whole: "12x" stops at 2 of 3 characters.
    if (!scan.valid || scan.end != text.size()) return std::nullopt;
    return nearestValue(scan.number);
}

}  // namespace

std::optional<Ext> typedNumber(std::string_view text) {
    const std::optional<ExtendedFormat> number = wholeNumber(text);
    if (!number || !extended::isFinite(*number)) return std::nullopt;
    return Ext(*number);
}

bool isNumberText(std::string_view text) { return wholeNumber(text).has_value(); }

std::optional<Real> storeTyped(std::string_view text, double unitsPerStoredUnit) {
    const std::optional<Ext> number = typedNumber(text);
    if (!number) return std::nullopt;
    try {
        // The conversion is one division in extended precision, then the
        // one rounding of every store.
        if (unitsPerStoredUnit == 1) return storeAsReal(*number);
        return storeAsReal(*number / Ext(unitsPerStoredUnit));
    } catch (const ArithmeticFault&) {
        // A finite extended number can still be too large for a Real: "1e400" passes typedNumber
        // and fails here.
        return std::nullopt;
    }
}

std::string whyNotStored(std::string_view text, std::string_view quoted) {
    return isNumberText(text) ? tooLargeForTheNumbers(quoted) : formatted(tr("{0} is not a number"), {quoted});
}

std::string tooLargeForTheNumbers(std::string_view quoted) {
    return formatted(tr("{0} is too large for the calculation's numbers"), {quoted});
}

// Strips spaces only, not tabs. The result is a view into the caller's text, which must outlive
// it.
std::string_view withoutBlanksAround(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

}  // namespace drill::study
