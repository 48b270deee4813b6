#include "typed_value.h"

#include <string>

#include "number_grammar.h"

namespace drill::study {

std::optional<Ext> typedNumber(std::string_view text) {
    const ParsedNumber number = parseNumber(text, 0);
    if (!number.valid || number.end != text.size()) return std::nullopt;
    return number.value;
}

std::optional<Real> storeTyped(std::string_view text, double unitsPerStoredUnit) {
    const std::optional<Ext> number = typedNumber(text);
    if (!number) return std::nullopt;
    try {
        // The conversion is one division in extended precision, then the
        // one rounding of every store.
        if (unitsPerStoredUnit == 1) return storeAsReal(*number);
        return storeAsReal(*number / Ext(unitsPerStoredUnit));
    } catch (const ArithmeticFault&) {
        return std::nullopt;
    }
}

const char* whyNotStored(std::string_view text) {
    return typedNumber(text) ? "is too large for the calculation's numbers" : "is not a number";
}

std::string_view withoutBlanksAround(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

}  // namespace drill::study
