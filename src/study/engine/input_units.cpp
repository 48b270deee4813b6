/*
 * Holds a constant table of units for each input and uses it to turn typed text into numbers the
 * study can calculate with. Command-line text goes through splitUnit and unitNamed, a CSV header
 * through headerName and columnUnit, and both end in an entry whose factor inOwnUnit applies.
 * Units that are not Stored convert only to m/min or mm/min; spindleSpeedOf and feedOf then form
 * the input, once a point's diameter or spindle speed is known. The pointers and references handed
 * out lead into the static tables, so they stay valid and nobody frees them.
 */
#include "input_units.h"

#include <array>
#include <vector>

#include "long_decimal.h"
#include "messages.h"
#include "number_grammar.h"
#include "quote.h"
#include "si_factors.h"
#include "typed_value.h"

namespace drill::study {

namespace {

using enum Quantity;

// The SI units by the factors the rows are written with (si_factors.h); a
// pound-force per square inch is 0.45359237 kgf / 6.4516 cm².  An inch is 25.4 mm, a foot 0.3048 m.
constexpr std::array kSpeedUnits{InputUnit{"rev/min", Stored, 1, false},
                                 InputUnit{"rpm", Stored, 1, false},
                                 InputUnit{"m/min", CuttingSpeed, 1, false},
                                 InputUnit{"ft/min", CuttingSpeed, 0.3048, false}};
constexpr std::array kLengthUnits{
    InputUnit{"mm", Stored, 1, false}, InputUnit{"cm", Stored, 10, false}, InputUnit{"in", Stored, 25.4, false}};
// ASCII names only: a command line reaches the program in the system's
// character set, which on Windows is not UTF-8.
constexpr std::array kAngleUnits{InputUnit{"deg", Stored, 1, false}};
// The order matters: bareUnit falls back on the first entry, so the input's own unit has to lead.
constexpr std::array kPressureUnits{InputUnit{"kG/cm2", Stored, 1, false},
                                    InputUnit{"kgf/cm2", Stored, 1, false},
                                    InputUnit{"bar", Stored, kBarPerKgfCm2, true},
                                    InputUnit{"MPa", Stored, kMegapascalPerKgfCm2, true},
                                    InputUnit{"psi", Stored, 0.07030695796391592, false}};
// The two rates convert to mm/min, not to cm/rev: 2 in/min becomes 50.8 mm/min, and feedOf makes a
// feed of it.
constexpr std::array kFeedUnits{InputUnit{"cm/rev", Stored, 1, false},
                                InputUnit{"mm/rev", Stored, kMmPerCm, true},
                                InputUnit{"in/rev", Stored, 2.54, false},
                                InputUnit{"mm/min", FeedRate, 1, false},
                                InputUnit{"in/min", FeedRate, 25.4, false}};
constexpr std::array kTemperatureUnits{InputUnit{"degC", Stored, 1, false}};

// The cast is needed because a plain char may be signed, and a byte from 0x80 up would then
// compare as negative. Such bytes count as a unit's beginning so that a non-ASCII unit is split
// off and refused by its name.
bool canBeginUnit(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') || byte >= 0x80;
}

// π to the extended format's precision, put together from its fields
// (more digits than 18 take the exact conversion), so without arithmetic
// before the arithmetic environment is set up.
const Ext kPi = [] {
    const LongDecimalScan pi = scanLongDecimal("3.14159265358979323846264338327950288", 0);
    return Ext(nearestValue(pi.number));
}();

}  // namespace

std::span<const InputUnit> unitsOf(Column c) {
    switch (c) {
    case Column::Np: return kSpeedUnits;
    case Column::Dc:
    case Column::m: return kLengthUnits;
    case Column::phiOuter:
    case Column::phiInner:
    case Column::Gam: return kAngleUnits;
    case Column::p: return kPressureUnits;
    case Column::S: return kFeedUnits;
    // Takes Tstr and also every column not listed above, results among them, so a caller that may
    // hold a result asks isInput first, as parseLimit does.
    default: return kTemperatureUnits;
    }
}

// The match is exact, case included: "mpa" does not find "MPa".
const InputUnit* unitNamed(Column c, std::string_view name) {
    for (const InputUnit& u : unitsOf(c)) {
        if (u.name == name) return &u;
    }
    return nullptr;
}

const InputUnit& bareUnit(Column c, Units units) {
    const InputUnit* u = unitNamed(c, unit(c, units));
    return u != nullptr ? *u : unitsOf(c).front();
}

std::string unitNames(Column c, std::optional<Quantity> quantity) {
    std::vector<std::string> names;
    for (const InputUnit& u : unitsOf(c)) {
        if (!quantity || u.quantity == *quantity) names.emplace_back(u.name);
    }
    return listedWithOr(names);
}

std::string notAUnit(Column c, std::string_view unit, std::optional<Quantity> quantity) {
    return formatted(tr("{0} is not a unit of {1}; give {2}"),
                     {quoteArgument(unit), symbol(c), unitNames(c, quantity)});
}

NumberAndUnit splitUnit(std::string_view text) {
    std::size_t end = 0;
    bool valid = false;
    // Text that begins with "&" follows parseNumber's grammar; all other text is scanned as a
    // decimal of any length.
    if (!text.empty() && text.front() == '&') {
        const ParsedNumber number = parseNumber(text, 0);
        end = number.end;
        valid = number.valid;
    } else {
        const LongDecimalScan scan = scanLongDecimal(text, 0);
        end = scan.end;
        valid = scan.valid;
    }
    std::size_t unitStart = end;
    while (unitStart < text.size() && text[unitStart] == ' ') ++unitStart;
    // For "0.2 mm/rev" the number ends at 3 and the unit starts at 4. Text such as "50 " or "5 0"
    // comes back whole, its remainder included, for the number's own reading to judge. Both parts
    // are views into `text`, which has to outlive them.
    if (!valid || unitStart == text.size() || !canBeginUnit(text[unitStart])) return {text, {}};
    return {text.substr(0, end), text.substr(unitStart)};
}

Ext inOwnUnit(const InputUnit& unit, Ext typed) {
    // A factor of 1 skips the arithmetic, so the typed value passes unchanged. Otherwise 50 bar
    // gives 50 / 0.980665, about 50.986 kG/cm2.
    if (unit.factor == 1) return typed;
    return unit.divides ? typed / Ext(unit.factor) : typed * Ext(unit.factor);
}

std::optional<Real> storeInUnit(std::string_view number, const InputUnit& unit) {
    const std::optional<Ext> typed = typedNumber(number);
    if (!typed) return std::nullopt;
    // A fault here gives the same empty result as text that is no number; parseLimit tells the two
    // apart by calling typedNumber beforehand.
    try {
        return storeAsReal(inOwnUnit(unit, *typed));
    } catch (const ArithmeticFault&) {
        return std::nullopt;
    }
}

// The 1000 turns metres into the millimetres of Dc: 100 m/min on a 200 mm drill is 100000 /
// 628.32, about 159.2 rev/min.
Ext spindleSpeedOf(Ext vc, Real Dc) { return Ext(1000) * vc / (kPi * Dc); }

// mm/min over rev/min is mm/rev, a tenth of it cm/rev; 10·Np is exact.
Ext feedOf(Ext vf, Real Np) { return vf / (Ext(Np) * 10); }

HeaderName headerName(std::string_view field) {
    const std::size_t open = field.find('[');
    // The search comes first because back() must not be called on an empty field. "S[]" yields an
    // empty unit, not an absent one, so columnUnit refuses it instead of taking the bare unit.
    if (open == std::string_view::npos || field.back() != ']') return {field, std::nullopt};
    return {field.substr(0, open), field.substr(open + 1, field.size() - open - 2)};
}

const InputUnit* columnUnit(Column c, std::optional<std::string_view> named, Units units, std::string& why) {
    if (!named) return &bareUnit(c, units);
    const InputUnit* u = unitNamed(c, *named);
    if (u == nullptr) {
        why = formatted(tr("{0} is not a unit of {1}'s column; give {2}"),
                        {quoteArgument(*named), symbol(c), unitNames(c)});
        return nullptr;
    }
    return u;
}

}  // namespace drill::study
