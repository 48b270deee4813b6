#include "point_model.h"

#include <cassert>

#include "shortest_number.h"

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
    {"error", "", "", 1},
    {"location", "", "", 1},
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

Ext quantityValue(Column c, const PointOutcome& point, Units units) {
    const double own = c == Column::passes ? point.results.passes : static_cast<double>(valueOf(c, point).value());
    return Ext(own * unitsPerStoredUnit(c, units));
}

void appendValueText(std::string& out, Real stored, Column c, Units units) {
    if (units == Units::SI) {
        appendShortest(out, static_cast<double>(stored.value()) * info(c).siFactor);
    } else {
        appendShortest(out, stored.value());
    }
}

}  // namespace drill::study
