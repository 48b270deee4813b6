/*
 * Describes each column of a study point in one constant table and derives from it the units,
 * values and texts the rest of the study reads. A column's enumerator is its index into the table,
 * and its kind decides where a value comes from: the point's inputs, a field of its results, or a
 * formula over both. Values pass from the stored floats through heldValue, which decides whether
 * the point has one, to comparisons and to text. The tables are compile-time constants and the
 * functions keep no state between calls.
 */
#include "point_model.h"

#include <cassert>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <numbers>
#include <string_view>

#include "messages.h"
#include "shortest_number.h"
#include "si_factors.h"
#include "typed_value.h"

namespace drill::study {

namespace {

using enum ColumnKind;
using enum ColumnText;

// Rows stand in the order of the Column enumerators, since info() indexes by the enumerator's
// value; a new column goes at the same place in both. Trailing fields left out mean no results
// field and a plain number as text. A factor of 1 goes with a unit that is the same in both
// systems, and lossCoef shares M's factor because the seconds are common to both of its units.
constexpr std::array<ColumnInfo, kColumnCount> kColumns{{
    {"Np", N_("rev/min"), N_("rev/min"), 1, Input},
    {"Dc", N_("mm"), N_("mm"), 1, Input},
    {"phiOuter", N_("deg"), N_("deg"), 1, Input},
    {"phiInner", N_("deg"), N_("deg"), 1, Input},
    {"m", N_("mm"), N_("mm"), 1, Input},
    {"Gam", N_("deg"), N_("deg"), 1, Input},
    {"p", N_("kG/cm2"), N_("bar"), kBarPerKgfCm2, Input},
    {"S", N_("cm/rev"), N_("mm/rev"), kMmPerCm, Input},
    {"Tstr", N_("degC"), N_("degC"), 1, Input},
    {"Qsoz", N_("cm3/s"), N_("l/min"), kLitrePerMinutePerCm3PerSecond, Result, &CalculationResults::Qsoz},
    {"YT", N_("kG"), N_("N"), kNewtonPerKgf, Result, &CalculationResults::YT},
    {"M", N_("kG*cm"), N_("N*m"), kNewtonMetrePerKgfCm, Result, &CalculationResults::M},
    {"QZ", N_("cal/s"), N_("W"), kWattPerCalPerSecond, Result, &CalculationResults::QZ},
    {"QZstr", N_("cal/s"), N_("W"), kWattPerCalPerSecond, Result, &CalculationResults::QZstr},
    {"QZsoz", N_("cal/s"), N_("W"), kWattPerCalPerSecond, Result, &CalculationResults::QZsoz},
    {"HeatNet", N_("cal/s"), N_("W"), kWattPerCalPerSecond, Result, &CalculationResults::HeatNet},
    {"Temp", N_("degC"), N_("degC"), 1, Result, &CalculationResults::Temp},
    {"Mscaled", N_("kG/cm2"), N_("MPa"), kMegapascalPerKgfCm2, Result, &CalculationResults::Mscaled},
    {"sigma", N_("kG/cm2"), N_("MPa"), kMegapascalPerKgfCm2, Result, &CalculationResults::sigma},
    {"mu", "", "", 1, Result, &CalculationResults::mu},
    {"lossCoef", N_("kG*cm*s"), N_("N*m*s"), kNewtonMetrePerKgfCm, Result, &CalculationResults::lossCoef},
    {"dTemp", N_("degC"), N_("degC"), 1, Result, &CalculationResults::dTemp},
    {"passes", "", "", 1, Passes},
    {"vc", N_("m/min"), N_("m/min"), 1, ShopFloor},
    {"vf", N_("mm/min"), N_("mm/min"), 1, ShopFloor},
    {"Pc", N_("kW"), N_("kW"), 1, ShopFloor},
    {"MRR", N_("cm3/min"), N_("cm3/min"), 1, ShopFloor},
    {"error", "", "", 1, Fault},
    {"location", "", "", 1, Fault},
    {"warnings", "", "", 1, Warnings, nullptr, List},
    {"withinLimits", "", "", 1, AboutLimits, nullptr, Truth},
    {"violated", "", "", 1, AboutLimits, nullptr, List},
    {"best", "", "", 1, AboutGroups, nullptr, Words},
}};

constexpr std::array<Column, kColumnCount> kAll = [] {
    std::array<Column, kColumnCount> all{};
    for (int i = 0; i < kColumnCount; ++i) all[static_cast<std::size_t>(i)] = static_cast<Column>(i);
    return all;
}();

// The inputs are the first kInputCount columns, so that an input's column
// is its index among the nine, and every result column names its field.
static_assert([] {
    // Each test compares two truths, so it holds in both directions: no input stands after the
    // first nine and none of those is anything else; no Result lacks a field and no other kind
    // names one. A breach stops the build.
    for (int i = 0; i < kColumnCount; ++i) {
        const ColumnInfo& c = kColumns[static_cast<std::size_t>(i)];
        if ((c.kind == ColumnKind::Input) != (i < kInputCount)) return false;
        if ((c.kind == ColumnKind::Result) != (c.result != nullptr)) return false;
    }
    return true;
}());

// The columns every point has, in order: all but those about the limits and
// the groups.
constexpr std::size_t kPointColumnCount = [] {
    std::size_t n = 0;
    // The comparison adds 1 or 0, which leaves out withinLimits, violated and best.
    for (const ColumnInfo& c : kColumns) n += c.kind != ColumnKind::AboutLimits && c.kind != ColumnKind::AboutGroups;
    return n;
}();
constexpr std::array<Column, kPointColumnCount> kPointColumns = [] {
    std::array<Column, kPointColumnCount> columns{};
    std::size_t n = 0;
    for (int i = 0; i < kColumnCount; ++i) {
        const ColumnKind kind = kColumns[static_cast<std::size_t>(i)].kind;
        // The same condition as in the count above, so the array is filled exactly. With a looser
        // count the tail would hold value-initialised entries, which read as Np.
        if (kind != ColumnKind::AboutLimits && kind != ColumnKind::AboutGroups) columns[n++] = static_cast<Column>(i);
    }
    return columns;
}();

}  // namespace

const ColumnInfo& info(Column c) { return kColumns[static_cast<std::size_t>(c)]; }

std::string_view unit(Column c, Units units) { return units == Units::SI ? info(c).siUnit : info(c).ownUnit; }

std::string_view unitShown(std::string_view unit) { return tr(unit); }

std::string readableUnit(Column c, Units units) {
    // The rows' units are plain ASCII; a chart or a page is read by people,
    // in their language (the degree sign is every language's).
    std::string_view u = unit(c, units);
    // Degree units skip translation so that the loop below still finds the ASCII "deg" to replace.
    if (!u.starts_with("deg")) u = unitShown(u);
    std::string text;
    while (!u.empty()) {
        if (u.substr(0, 4) == "degC") {
            text += "°C";
            u.remove_prefix(4);
            continue;
        }
        if (u.substr(0, 3) == "deg") {
            text += "°";
            u.remove_prefix(3);
            continue;
        }
        // Copying goes byte by byte, which is harmless to translated UTF-8 text: the bytes of a
        // multi-byte character are never equal to an ASCII '*', '2' or '3'. So "kG*cm" becomes
        // "kG·cm" and "cm3/s" becomes "cm³/s".
        switch (u.front()) {
        case '*': text += "·"; break;
        case '2': text += "²"; break;  // digits in a unit are powers: cm2, cm3
        case '3': text += "³"; break;
        default: text += u.front(); break;
        }
        u.remove_prefix(1);
    }
    return text;
}

std::optional<Column> columnNamed(std::string_view name) {
    for (const Column c : kAll) {
        // The match is exact and case counts: "m" and "M" are two different columns.
        if (symbol(c) == name) return c;
    }
    return std::nullopt;
}

const std::array<Column, kColumnCount>& allColumns() { return kAll; }

std::string allColumnNames() {
    std::string names;
    for (const Column c : kAll) names += (names.empty() ? "" : ", ") + std::string(symbol(c));
    return names;
}

std::span<const Column> pointColumns() { return kPointColumns; }

// The index must be from 0 to kInputCount - 1; it is cast unchecked, relying on the inputs being
// the first columns.
Column inputColumn(int index) { return static_cast<Column>(index); }

namespace {

// The field of `in` that holds input `c` (Tstr for any column not an input).
template <class Inputs>
auto& inputField(Column c, Inputs& in) {
    switch (c) {
    case Column::Np: return in.initial.Np;
    case Column::Dc: return in.initial.Dc;
    case Column::phiOuter: return in.initial.phiOuter;
    case Column::phiInner: return in.initial.phiInner;
    case Column::m: return in.initial.m;
    case Column::Gam: return in.initial.Gam;
    case Column::p: return in.initial.p;
    case Column::S: return in.initial.S;
    default: return in.Tstr;
    }
}

}  // namespace

// Gives a reference into `in`, so assigning to it changes that input; the const overload returns a
// copy.
Real& inputOf(Column c, CalculationInputs& in) { return inputField(c, in); }

Real inputOf(Column c, const CalculationInputs& in) { return inputField(c, in); }

Real valueOf(Column c, const PointOutcome& point) {
    if (isInput(c)) return inputOf(c, point.inputs);
    // Inputs have been dealt with, so only Result columns may get here; for the others the member
    // pointer is null and must not be followed.
    assert(info(c).result != nullptr && "not a stored value");
    return point.results.*(info(c).result);
}

double shopFloorValue(Column c, const PointOutcome& point) {
    const auto Np = static_cast<double>(point.inputs.initial.Np.value());
    const auto Dc = static_cast<double>(point.inputs.initial.Dc.value());
    const auto S = static_cast<double>(point.inputs.initial.S.value());
    constexpr double pi = std::numbers::pi;
    // S is in cm/rev, hence the 10 to get millimetres: S = 0.01 at Np = 1000 gives 0.1 mm/rev and
    // a vf of 100 mm/min.
    const double vf = S * 10 * Np;
    switch (c) {
    case Column::vc: return pi * Dc * Np / 1000;
    case Column::vf: return vf;
    case Column::Pc: {
        // The torque goes to N*m first, then times the angular speed 2π·Np/60 gives watts, and the
        // last 1000 makes kilowatts: M = 100 kG*cm at 1000 rev/min is about 1.03 kW.
        const double torque = static_cast<double>(point.results.M.value()) * kNewtonMetrePerKgfCm;
        return torque * 2 * pi * Np / 60 / 1000;
    }
    // Diameter and feed rate are both turned into centimetres before multiplying: Dc = 20 mm with
    // vf = 100 mm/min gives π/4 · 2² · 10, about 31.4 cm3/min.
    case Column::MRR: return pi / 4 * (Dc / 10) * (Dc / 10) * (vf / 10);
    default: assert(false && "not a shop-floor quantity"); return 0;
    }
}

std::optional<Real> heldValue(Column c, const PointOutcome& point) {
    // Inputs are answered before the fault test, because a faulted point still has them;
    // everything after it reads the results.
    if (isInput(c)) return inputOf(c, point.inputs);
    if (point.faulted) return std::nullopt;
    switch (kindOf(c)) {
    case ColumnKind::Passes: return Real::fromFloat(static_cast<float>(point.results.passes));
    case ColumnKind::ShopFloor: {
        // Rounded to the nearest float as a store rounds: a figure just
        // above the largest float still rounds down to it, one further on
        // rounds to infinity, which is no figure.
        const auto held = static_cast<float>(shopFloorValue(c, point));
        if (std::isinf(held)) return std::nullopt;
        return Real::fromFloat(held);
    }
    default: return valueOf(c, point);
    }
}

std::optional<Ext> quantityValue(Column c, const PointOutcome& point) {
    const std::optional<Real> held = heldValue(c, point);
    if (!held) return std::nullopt;
    return Ext(*held);
}

namespace {

// The significant digits of a number's text: "0.0125" has three, "50" one.
int significantDigits(std::string_view text) {
    // The exponent is cut off first so that its digits are not counted: "1.50e-3" leaves the
    // digits 150, and without the outer zeros two remain.
    text = text.substr(0, text.find_first_of("eE"));
    std::string digits;
    for (const char c : text) {
        if (c >= '0' && c <= '9') digits += c;
    }
    const std::size_t first = digits.find_first_not_of('0');
    // Zero has no digit other than 0 and counts as one, so callers never get a count below 1.
    if (first == std::string::npos) return 1;
    const std::size_t last = digits.find_last_not_of('0');
    return static_cast<int>(last - first + 1);
}

// `value` rounded to `digits` significant digits, as the shortest text of
// that double: "50", not "5e+01".
std::string roundedText(double value, int digits) {
    char buffer[40];
    // The format writes one digit before the point, hence digits - 1 after it; `digits` must be at
    // least 1. With the 17 digits used at most here, the text fits the buffer easily.
    std::snprintf(buffer, sizeof buffer, "%.*e", digits - 1, value);
    std::string text;
    appendShortest(text, std::strtod(buffer, nullptr));
    return text;
}

}  // namespace

void appendValueText(std::string& out, Real stored, Column c, Units units) {
    const double factor = unitsPerStoredUnit(c, units);
    // No conversion is involved, so the float's own shortest text already reads back exactly.
    if (factor == 1) {
        appendShortest(out, stored.value());
        return;
    }
    const double si = static_cast<double>(stored.value()) * factor;
    // Tries a candidate the way a typed value would be stored. The sign bit is compared as well
    // because -0 equals +0, and a text that lost the sign would otherwise pass.
    auto readsBack = [&](const std::string& candidate) {
        const std::optional<Real> back = storeTyped(candidate, factor);
        return back && back->value() == stored.value() && std::signbit(back->value()) == std::signbit(stored.value());
    };
    // The shortest text of the nearest float to the SI value nearly always
    // reads back so, and now and then with a digit or two fewer (the values
    // that read back are not quite the float's neighbourhood); else as many
    // digits of the SI value as it takes.
    std::string text;
    appendShortest(text, static_cast<float>(si));
    if (readsBack(text)) {
        // Drops one digit at a time and stops at the first failure, keeping the last text that
        // passed. Each try rounds `si` afresh, so rounding errors do not add up. For a stored 50
        // bar the text is "50", one significant digit, and the loop does not run.
        for (int digits = significantDigits(text) - 1; digits >= 1; --digits) {
            std::string shorter = roundedText(si, digits);
            if (!readsBack(shorter)) break;
            text = std::move(shorter);
        }
    } else {
        bool found = false;
        // Counting upwards makes the first text that reads back the one with the fewest digits.
        // Seventeen are enough to tell any two doubles apart, so more could add nothing.
        for (int digits = 1; digits <= 17 && !found; ++digits) {
            text = roundedText(si, digits);
            found = readsBack(text);
        }
        if (!found) {
            // Cleared because appendShortest adds to its target, which still holds the last failed
            // try.
            text.clear();
            appendShortest(text, si);
        }
    }
    out += text;
}

void appendQuantityText(std::string& out, Column c, const PointOutcome& point, Units units) {
    if (isInput(c)) {
        appendValueText(out, inputOf(c, point.inputs), c, units);
        return;
    }
    // A faulted point leaves `out` untouched here, which makes an empty cell; its inputs were
    // written above.
    if (point.faulted) return;
    switch (kindOf(c)) {
    case ColumnKind::Result: appendValueText(out, valueOf(c, point), c, units); break;
    case ColumnKind::Passes: appendShortest(out, point.results.passes); break;
    case ColumnKind::ShopFloor:
        // Nothing is appended when the figure rounds beyond a float. `units` plays no part, as the
        // shop-floor units are the same in both systems.
        if (const std::optional<Real> held = heldValue(c, point)) appendShortest(out, held->value());
        break;
    default: assert(false && "not a quantity"); break;
    }
}

}  // namespace drill::study
