#include "tolerance_box.h"

#include <optional>
#include <string>

#include "input_units.h"
#include "messages.h"
#include "quote.h"
#include "typed_value.h"
#include "usage_error.h"

namespace drill::study {

namespace {

// The sign "±" as UTF-8, or "+-" where a keyboard or a shell has none.
std::string_view withoutPlusMinus(std::string_view value, bool& had) {
    for (std::string_view sign : {std::string_view("\xC2\xB1"), std::string_view("+-")}) {
        if (value.substr(0, sign.size()) == sign) {
            had = true;
            return value.substr(sign.size());
        }
    }
    had = false;
    return value;
}

// The spread written after the amount, ":normal" or ":uniform" (the
// default, when none is written), taken off `value`; its name in `name`.
std::optional<Spread> withoutSpread(std::string_view& value, std::string_view& name) {
    const std::size_t colon = value.rfind(':');
    if (colon == std::string_view::npos) return Spread::Uniform;
    name = withoutBlanksAround(value.substr(colon + 1));
    value = value.substr(0, colon);
    if (name == "normal") return Spread::Normal;
    if (name == "uniform") return Spread::Uniform;
    return std::nullopt;
}

}  // namespace

Tolerance parseTolerance(std::string_view text, Units units) {
    const std::string quoted = quoteArgument(text);
    // A reason said of a part of the text, after the option and the text.
    auto refuse = [&](const std::string& why) { throw UsageError("--tolerance: " + quoted + ": " + why); };
    auto refuseForm = [&] {
        throw UsageError(formatted(tr("{0}: {1} is not {2} or {3}"),
                                   {"--tolerance", quoted, "NAME=\xC2\xB1VALUE", "NAME=\xC2\xB1P%"}));
    };
    const std::size_t equals = text.find('=');
    if (equals == std::string_view::npos) refuseForm();
    const std::string_view name = withoutBlanksAround(text.substr(0, equals));
    const std::optional<Column> c = columnNamed(name);
    if (!c || !isInput(*c)) refuse(formatted(tr("{0} is not an input"), {quoteArgument(name)}));
    bool signed_ = false;
    std::string_view value = withoutPlusMinus(withoutBlanksAround(text.substr(equals + 1)), signed_);
    if (!signed_) refuseForm();
    std::string_view spreadName;
    const std::optional<Spread> spread = withoutSpread(value, spreadName);
    if (!spread) {
        refuse(formatted(tr("{0} is not a spread ({1} or {2})"), {quoteArgument(spreadName), "normal", "uniform"}));
    }
    value = withoutBlanksAround(value);
    const bool percent = !value.empty() && value.back() == '%';
    if (percent) value.remove_suffix(1);
    value = withoutBlanksAround(value);
    // An absolute tolerance may carry its unit, as the input's value may
    // (p=±5bar); a bare one is in the units of --units.
    const NumberAndUnit split = percent ? NumberAndUnit{value, {}} : splitUnit(value);
    const InputUnit* unit = &bareUnit(*c, units);
    if (!split.unit.empty()) {
        unit = unitNamed(*c, split.unit);
        if (unit == nullptr || unit->quantity != Quantity::Stored) {
            refuse(formatted(tr("{0} is not a unit of {1}'s tolerance; give {2}"),
                             {quoteArgument(split.unit), symbol(*c), unitNames(*c, Quantity::Stored)}));
        }
    }
    const std::optional<Ext> typed = typedNumber(split.number);
    if (!typed) refuse(whyNotStored(split.number, quoteArgument(split.number)));
    if (typed->value() < 0) refuse(std::string(tr("a tolerance is a distance, at least 0")));
    Tolerance t{*c, *typed, percent, *spread};
    // An absolute tolerance in the input's stored units, as a value is
    // converted: one multiplication or division in extended precision.
    if (!percent) {
        try {
            t.amount = inOwnUnit(*unit, *typed);
        } catch (const ArithmeticFault&) {
            refuse(tooLargeForTheNumbers(quoteArgument(split.number)));
        }
    }
    return t;
}

Ext toleranceOf(const Tolerance& t, Ext value) {
    if (!t.percent) return t.amount;
    // A percentage of the value's size, so that a negative input strays as
    // far to either side as a positive one.
    const ExtendedFormat size = value.value() < 0 ? -value.value() : value.value();
    return Ext(size * t.amount.value() / 100);
}

std::vector<CalculationInputs> cornersOf(const CalculationInputs& centre, const std::vector<Tolerance>& tolerances,
                                         bool& unstorable) {
    unstorable = false;
    std::vector<CalculationInputs> corners;
    const std::size_t k = tolerances.size();
    corners.reserve(std::size_t{1} << k);
    for (std::size_t mask = 0; mask < (std::size_t{1} << k); ++mask) {
        CalculationInputs corner = centre;
        bool stored = true;
        for (std::size_t i = 0; i < k && stored; ++i) {
            const Tolerance& t = tolerances[i];
            const Ext value = Ext(inputOf(t.input, centre));
            const Ext delta = toleranceOf(t, value);
            const bool up = ((mask >> (k - 1 - i)) & 1U) != 0;
            try {
                inputOf(t.input, corner) = storeAsReal(up ? value + delta : value - delta);
            } catch (const ArithmeticFault&) {
                stored = false;
            }
        }
        if (stored) {
            corners.push_back(corner);
        } else {
            unstorable = true;
        }
    }
    return corners;
}

}  // namespace drill::study
