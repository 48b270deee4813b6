#include "typed_value.h"

#include <charconv>
#include <string>

#include "number_grammar.h"

namespace drill::study {

namespace {

// The number as plain decimal text the standard conversion reads ("-15e-3"
// for "-0.015", "1D2" or "+1.5"), converted by it: correctly rounded.
template <class Number>
std::optional<Number> typedAs(std::string_view text) {
    const std::optional<Ext> whole = typedNumber(text);
    if (!whole) return std::nullopt;
    const std::optional<DecimalNumber> decimal = wholeDecimalNumber(text);
    if (!decimal) return static_cast<Number>(whole->value());  // an "&" form: a 16-bit whole number, exact
    std::string plain = decimal->negative ? "-" : "";
    plain += std::to_string(decimal->mantissa) + "e" + std::to_string(decimal->scale);
    Number value{};
    const auto [end, error] = std::from_chars(plain.data(), plain.data() + plain.size(), value);
    if (error != std::errc() || end != plain.data() + plain.size()) return std::nullopt;
    return value;
}

}  // namespace

std::optional<float> typedAsFloat(std::string_view text) { return typedAs<float>(text); }

std::optional<double> typedAsDouble(std::string_view text) { return typedAs<double>(text); }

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

}  // namespace drill::study
