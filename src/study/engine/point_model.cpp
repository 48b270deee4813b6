#include "point_model.h"

#include <cassert>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <numbers>
#include <string_view>

#include "shortest_number.h"
#include "typed_value.h"

namespace drill::study {

namespace {

// Conversions into SI units.  A kilogram-force is 9.80665 N, so a kG/cm² is
// 0.980665 bar or 0.0980665 MPa and a kG·cm 0.0980665 N·m; a heat flow in
// cal/s becomes watts with the calculation's own heat equivalent of work,
// 4.187 J/cal, so that the heat generated in watts is the mechanical power
// it came from; a cm³/s is 0.06 l/min; a feed in cm/rev is ten times as
// many mm/rev.
constexpr double kBarPerKgfCm2 = 0.980665;
constexpr double kNewtonPerKgf = 9.80665;
constexpr double kNewtonMetrePerKgfCm = 0.0980665;
constexpr double kMegapascalPerKgfCm2 = 0.0980665;
constexpr double kWattPerCalPerSecond = 4.187;
constexpr double kLitrePerMinutePerCm3PerSecond = 0.06;
constexpr double kMmPerCm = 10;

constexpr std::array<ColumnInfo, kColumnCount> kColumns{{
    {"Np", "rev/min", "rev/min", 1},
    {"Dc", "mm", "mm", 1},
    {"phiOuter", "deg", "deg", 1},
    {"phiInner", "deg", "deg", 1},
    {"m", "mm", "mm", 1},
    {"Gam", "deg", "deg", 1},
    {"p", "kG/cm2", "bar", kBarPerKgfCm2},
    {"S", "cm/rev", "mm/rev", kMmPerCm},
    {"Tstr", "degC", "degC", 1},
    {"Qsoz", "cm3/s", "l/min", kLitrePerMinutePerCm3PerSecond},
    {"YT", "kG", "N", kNewtonPerKgf},
    {"M", "kG*cm", "N*m", kNewtonMetrePerKgfCm},
    {"QZ", "cal/s", "W", kWattPerCalPerSecond},
    {"QZstr", "cal/s", "W", kWattPerCalPerSecond},
    {"QZsoz", "cal/s", "W", kWattPerCalPerSecond},
    {"HeatNet", "cal/s", "W", kWattPerCalPerSecond},
    {"Temp", "degC", "degC", 1},
    {"Mscaled", "kG/cm2", "MPa", kMegapascalPerKgfCm2},
    {"sigma", "kG/cm2", "MPa", kMegapascalPerKgfCm2},
    {"mu", "", "", 1},
    {"lossCoef", "kG*cm*s", "N*m*s", kNewtonMetrePerKgfCm},
    {"dTemp", "degC", "degC", 1},
    {"passes", "", "", 1},
    {"vc", "m/min", "m/min", 1},
    {"vf", "mm/min", "mm/min", 1},
    {"Pc", "kW", "kW", 1},
    {"MRR", "cm3/min", "cm3/min", 1},
    {"error", "", "", 1},
    {"location", "", "", 1},
    {"warnings", "", "", 1},
    {"withinLimits", "", "", 1},
    {"violated", "", "", 1},
    {"best", "", "", 1},
}};

constexpr std::array<Column, kColumnCount> kAll = [] {
    std::array<Column, kColumnCount> all{};
    for (int i = 0; i < kColumnCount; ++i) all[static_cast<std::size_t>(i)] = static_cast<Column>(i);
    return all;
}();

}  // namespace

const ColumnInfo& info(Column c) { return kColumns[static_cast<std::size_t>(c)]; }

std::string_view unit(Column c, Units units) { return units == Units::SI ? info(c).siUnit : info(c).ownUnit; }

std::optional<Column> columnNamed(std::string_view name) {
    for (const Column c : kAll) {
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

std::span<const Column> pointColumns() {
    return std::span<const Column>(kAll).first(static_cast<std::size_t>(Column::withinLimits));
}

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

Real& inputOf(Column c, CalculationInputs& in) { return inputField(c, in); }

Real inputOf(Column c, const CalculationInputs& in) { return inputField(c, in); }

Real valueOf(Column c, const PointOutcome& point) {
    if (isInput(c)) return inputOf(c, point.inputs);
    const CalculationResults& r = point.results;
    switch (c) {
    case Column::Qsoz: return r.Qsoz;
    case Column::YT: return r.YT;
    case Column::M: return r.M;
    case Column::QZ: return r.QZ;
    case Column::QZstr: return r.QZstr;
    case Column::QZsoz: return r.QZsoz;
    case Column::HeatNet: return r.HeatNet;
    case Column::Temp: return r.Temp;
    case Column::Mscaled: return r.Mscaled;
    case Column::sigma: return r.sigma;
    case Column::mu: return r.mu;
    case Column::lossCoef: return r.lossCoef;
    case Column::dTemp: return r.dTemp;
    default: assert(false && "not a stored value"); return Real();
    }
}

double shopFloorValue(Column c, const PointOutcome& point) {
    const auto Np = static_cast<double>(point.inputs.initial.Np.value());
    const auto Dc = static_cast<double>(point.inputs.initial.Dc.value());
    const auto S = static_cast<double>(point.inputs.initial.S.value());
    constexpr double pi = std::numbers::pi;
    const double vf = S * 10 * Np;
    switch (c) {
    case Column::vc: return pi * Dc * Np / 1000;
    case Column::vf: return vf;
    case Column::Pc: {
        const double torque = static_cast<double>(point.results.M.value()) * kNewtonMetrePerKgfCm;
        return torque * 2 * pi * Np / 60 / 1000;
    }
    case Column::MRR: return pi / 4 * (Dc / 10) * (Dc / 10) * (vf / 10);
    default: assert(false && "not a shop-floor quantity"); return 0;
    }
}

Ext quantityValue(Column c, const PointOutcome& point) {
    if (c == Column::passes) return Ext(point.results.passes);
    if (isShopFloor(c)) return Ext(Real::fromFloat(static_cast<float>(shopFloorValue(c, point))));
    return Ext(valueOf(c, point));
}

namespace {

// The significant digits of a number's text: "0.0125" has three, "50" one.
int significantDigits(std::string_view text) {
    text = text.substr(0, text.find_first_of("eE"));
    std::string digits;
    for (const char c : text) {
        if (c >= '0' && c <= '9') digits += c;
    }
    const std::size_t first = digits.find_first_not_of('0');
    if (first == std::string::npos) return 1;
    const std::size_t last = digits.find_last_not_of('0');
    return static_cast<int>(last - first + 1);
}

// `value` rounded to `digits` significant digits, as the shortest text of
// that double: "50", not "5e+01".
std::string roundedText(double value, int digits) {
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%.*e", digits - 1, value);
    std::string text;
    appendShortest(text, std::strtod(buffer, nullptr));
    return text;
}

}  // namespace

void appendValueText(std::string& out, Real stored, Column c, Units units) {
    const double factor = unitsPerStoredUnit(c, units);
    if (factor == 1) {
        appendShortest(out, stored.value());
        return;
    }
    const double si = static_cast<double>(stored.value()) * factor;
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
        for (int digits = significantDigits(text) - 1; digits >= 1; --digits) {
            std::string shorter = roundedText(si, digits);
            if (!readsBack(shorter)) break;
            text = std::move(shorter);
        }
    } else {
        bool found = false;
        for (int digits = 1; digits <= 17 && !found; ++digits) {
            text = roundedText(si, digits);
            found = readsBack(text);
        }
        if (!found) {
            text.clear();
            appendShortest(text, si);
        }
    }
    out += text;
}

void appendQuantityText(std::string& out, Column c, const PointOutcome& point, Units units) {
    if (isInput(c)) {
        appendValueText(out, inputOf(c, point.inputs), c, units);
    } else if (point.faulted) {
        return;
    } else if (c == Column::passes) {
        appendShortest(out, point.results.passes);
    } else if (isShopFloor(c)) {
        appendShortest(out, static_cast<float>(shopFloorValue(c, point)));
    } else {
        appendValueText(out, valueOf(c, point), c, units);
    }
}

}  // namespace drill::study
