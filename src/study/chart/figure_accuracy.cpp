#include "figure_accuracy.h"

#include <array>
#include <cmath>
#include <cstdint>

#include "chart_figures.h"

namespace drill::study {

namespace {

struct Decimals {
    int own;
    int si;
};

std::optional<Decimals> decimalsOf(Column c) {
    switch (c) {
    case Column::Temp:
    case Column::dTemp: return Decimals{0, 0};
    case Column::YT: return Decimals{1, 0};
    case Column::M:
    case Column::Mscaled:
    case Column::sigma: return Decimals{1, 2};
    case Column::QZ:
    case Column::QZstr:
    case Column::QZsoz:
    case Column::HeatNet: return Decimals{0, 0};
    case Column::Qsoz: return Decimals{1, 2};
    case Column::lossCoef: return Decimals{3, 4};
    case Column::mu: return Decimals{3, 3};
    case Column::vc:
    case Column::MRR: return Decimals{1, 1};
    case Column::vf: return Decimals{0, 0};
    case Column::Pc: return Decimals{2, 2};
    default: return std::nullopt;
    }
}

// Beyond this many units of the last place a double no longer holds every
// whole number, and the rounded figure would not be the one written.
constexpr double kExactWhole = 0x1p53;
// A value needing more places than these to show two digits is written as
// the rows write it.  The powers of ten are exact doubles, whatever a
// system's pow() gives.
constexpr std::array<double, 13> kPowersOfTen{1, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12};
constexpr int kMostDecimals = static_cast<int>(kPowersOfTen.size()) - 1;

}  // namespace

std::optional<int> labelDecimals(Column c, Units units) {
    const std::optional<Decimals> d = decimalsOf(c);
    if (!d) return std::nullopt;
    return units == Units::SI ? d->si : d->own;
}

std::string roundedText(double value, int decimals) {
    if (!std::isfinite(value) || decimals < 0 || decimals > kMostDecimals) return "";
    // Two significant digits at least: a place more while the value is
    // below ten units of the last one.
    auto scaled = [&] { return value * kPowersOfTen[static_cast<std::size_t>(decimals)]; };
    while (value != 0 && std::fabs(scaled()) < 10) {
        if (decimals == kMostDecimals) return "";
        ++decimals;
    }
    // Whole units of the last place, rounded half away from zero: one
    // multiplication and one rounding, the same on every machine.
    const double units = std::round(scaled());
    if (!(std::fabs(units) < kExactWhole)) return "";
    std::string digits = std::to_string(static_cast<std::int64_t>(std::fabs(units)));
    if (decimals > 0) {
        const auto places = static_cast<std::size_t>(decimals);
        if (digits.size() <= places) digits.insert(0, places + 1 - digits.size(), '0');
        digits.insert(digits.size() - places, 1, '.');
    }
    // A value that rounds to zero is 0, without the sign of a negative one.
    return (units < 0 ? "-" : "") + digits;
}

std::string accurateFigure(Column c, const PointOutcome& point, Units units) {
    const std::optional<int> decimals = labelDecimals(c, units);
    const std::optional<Real> held = heldValue(c, point);
    if (decimals && held) {
        const std::string text =
            roundedText(static_cast<double>(held->value()) * unitsPerStoredUnit(c, units), *decimals);
        if (!text.empty()) return std::string(symbol(c)) + " = " + text + unitAfter(c, units);
    }
    return resultFigure(c, point, units);
}

}  // namespace drill::study
