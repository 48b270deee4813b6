// The point model of a study: what one point is (its nine inputs, and the
// results of its calculation or the fault that ended it) and the columns
// it is written in, each with its symbol, its unit and the factor that
// turns it into SI units.
//
// Three kinds of quantity: the stored ones (the inputs and the results of
// the calculation, single-precision Reals), the pass count, and the
// shop-floor quantities a planner checks first, computed in double
// precision from the stored values and held, as every figure is, in single
// precision (their inputs have no more).
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "drillcalc/calculation.h"

namespace drill::study {

enum class Units { Own, SI };

// One computed point: its inputs and either the results of its calculation
// or the fault that ended it.
struct PointOutcome {
    CalculationInputs inputs;
    bool faulted = false;
    ErrorNumber error = kInvalidOperation;  // when faulted
    int location = 0;                       // when faulted
    CalculationResults results;             // unless faulted
};

enum class Column {
    Np,
    Dc,
    phiOuter,
    phiInner,
    m,
    Gam,
    p,
    S,
    Tstr,
    Qsoz,
    YT,
    M,
    QZ,
    QZstr,
    QZsoz,
    HeatNet,
    Temp,
    Mscaled,
    sigma,
    mu,
    lossCoef,
    dTemp,
    passes,
    // Shop-floor quantities: cutting speed at the periphery, m/min; feed
    // rate, mm/min; spindle power, kW; material removal rate, cm³/min.
    vc,
    vf,
    Pc,
    MRR,
    error,
    location,
    // The conditions under which the model's figure is no physical answer
    // (warnings.h).
    warnings,
    // Whether the point keeps every limit, and the limits it breaks: columns
    // of a study that has limits.
    withinLimits,
    violated,
    // With --per: whether the group's row is its best point ("found"), or
    // why it has none.
    best,
};
inline constexpr int kColumnCount = static_cast<int>(Column::best) + 1;
inline constexpr int kInputCount = static_cast<int>(Column::Tstr) + 1;

struct ColumnInfo {
    std::string_view symbol;
    std::string_view ownUnit;  // "" for a pure number
    std::string_view siUnit;
    double siFactor;  // value in SI units = value × siFactor
};

const ColumnInfo& info(Column c);
inline std::string_view symbol(Column c) { return info(c).symbol; }
std::string_view unit(Column c, Units units);
// How many units of the chosen kind one stored unit of the column is: the SI
// factor in SI units, 1 in the program's own.
inline double unitsPerStoredUnit(Column c, Units units) { return units == Units::SI ? info(c).siFactor : 1.0; }
constexpr bool isInput(Column c) { return static_cast<int>(c) < kInputCount; }
// An input or a result of the calculation: a stored Real.
constexpr bool isStored(Column c) { return static_cast<int>(c) <= static_cast<int>(Column::dTemp); }
constexpr bool isShopFloor(Column c) {
    return c == Column::vc || c == Column::vf || c == Column::Pc || c == Column::MRR;
}
// A quantity: an input, a result of the calculation or the pass count, which
// limits and the best point may name (the error and location may not, nor
// what the limits give).
constexpr bool isQuantity(Column c) { return static_cast<int>(c) < static_cast<int>(Column::error); }
// A column about the limits, which a study without limits has not; the
// column of the best point of each group, which only --per gives.
constexpr bool isAboutLimits(Column c) { return c == Column::withinLimits || c == Column::violated; }
constexpr bool isAboutGroups(Column c) { return c == Column::best; }

// The column with this symbol, if any.
std::optional<Column> columnNamed(std::string_view name);

// Every column in order, and the nine inputs in order.
const std::array<Column, kColumnCount>& allColumns();
// Every column's symbol, separated by ", ": what a message that refuses a
// name offers instead.
std::string allColumnNames();
// The columns every point has: all but those about the limits and the
// groups.
std::span<const Column> pointColumns();
Column inputColumn(int index);

// The stored input or result (a Real) of a column that holds one
// (isStored), the results only of a point that did not fault.
Real valueOf(Column c, const PointOutcome& point);
// A shop-floor quantity of a point that did not fault:
//   vc  = π · Dc · Np / 1000                  m/min
//   vf  = S · 10 · Np                          mm/min
//   Pc  = M · 0.0980665 · 2π · Np / 60 / 1000  kW (the torque in N·m times the angular speed)
//   MRR = π / 4 · (Dc / 10)² · vf / 10         cm³/min (the hole's section times the feed rate)
double shopFloorValue(Column c, const PointOutcome& point);
Real& inputOf(Column c, CalculationInputs& inputs);
Real inputOf(Column c, const CalculationInputs& inputs);

// The value of a quantity, for comparisons (limits, the best point): the
// stored value exactly, the pass count, the shop-floor value as it is held
// (rounded to a float), each held exactly in the extended format.  The
// order of the values is that of any units.  Not for the results of a
// point that faulted.
Ext quantityValue(Column c, const PointOutcome& point);

// A stored value of column `c` as the rows write it in the chosen units:
// in the program's own units the shortest text of the float itself, which
// reads back as every bit of it; in SI units the shortest text that, read
// as the SI value it is, stores as the same float (a typed 50 bar shows as
// 50, not as the 49.99999870285034 its float is times the factor).
void appendValueText(std::string& out, Real stored, Column c, Units units);

// The text of column `c` of a point as the rows write it: a stored value as
// above, the pass count, a shop-floor quantity as the shortest text of its
// float; nothing for a result of a point that faulted.  Not for the
// error, location and warnings.
void appendQuantityText(std::string& out, Column c, const PointOutcome& point, Units units);

}  // namespace drill::study
