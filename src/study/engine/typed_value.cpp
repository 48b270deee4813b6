#include "typed_value.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>
#include <type_traits>

#include "number_grammar.h"

namespace drill::study {

namespace {

template <class Number>
Number nearest(ExtendedFormat x) {
    if constexpr (std::is_same_v<Number, float>) {
        return extended::toFloat(x);
    } else {
        return extended::toDouble(x);
    }
}

// Plain decimal text read as the nearest Number, correctly rounded; nothing
// beyond the type's range (an infinity, or a number other than zero that
// would be read as zero), as the standard conversion has it.
template <class Number>
std::optional<Number> readPlain(const std::string& plain, bool isZero) {
#if defined(__cpp_lib_to_chars)
    (void)isZero;
    Number value{};
    const auto [end, error] = std::from_chars(plain.data(), plain.data() + plain.size(), value);
    if (error != std::errc() || end != plain.data() + plain.size()) return std::nullopt;
    return value;
#else
    // A standard library without the floating-point conversions of
    // <charconv> (Emscripten 3.1.6): the C library's, also correctly rounded.
    char* end = nullptr;
    Number value{};
    if constexpr (std::is_same_v<Number, float>) {
        value = std::strtof(plain.c_str(), &end);
    } else {
        value = std::strtod(plain.c_str(), &end);
    }
    if (end != plain.c_str() + plain.size() || std::isinf(value) || (value == 0 && !isZero)) return std::nullopt;
    return value;
#endif
}

// The number as plain decimal text the standard conversion reads ("-15e-3"
// for "-0.015", "1D2" or "+1.5"), converted by it: correctly rounded.
template <class Number>
std::optional<Number> typedAs(std::string_view text) {
    const std::optional<Ext> whole = typedNumber(text);
    if (!whole) return std::nullopt;
    const std::optional<DecimalNumber> decimal = wholeDecimalNumber(text);
    if (!decimal) return nearest<Number>(whole->value());  // an "&" form: a 16-bit whole number, exact
    std::string plain = decimal->negative ? "-" : "";
    plain += std::to_string(decimal->mantissa) + "e" + std::to_string(decimal->scale);
    return readPlain<Number>(plain, decimal->mantissa == 0);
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
