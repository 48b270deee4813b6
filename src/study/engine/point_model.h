// The point model of a study: what one point is (its nine inputs, and the
// results of its calculation or the fault that ended it) and the columns
// it is written in, each with its symbol, its unit, the factor that turns
// it into SI units and its kind: what it holds and how its text is written,
// which is all the code that computes, compares and writes columns reads.
//
// Three kinds of quantity: the stored ones (the inputs and the results of
// the calculation, single-precision Reals), the pass count, and the
// shop-floor quantities a planner checks first, computed in double
// precision from the stored values and held, as every figure is, in single
// precision (their inputs have no more); one too large for a float is held
// as no value, which no limit is kept by and no best point is chosen by.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "drillcalc/model_calculation.h"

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
    // The point's number in the study's row order (0 for the first); a
    // refined or rounded best point keeps the number of the point it came
    // from.  What ties a row to its input file's row, whose texts the rows
    // may carry.
    std::uint64_t number = 0;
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
// The nine inputs come first, in the order of CalculationInputs' fields
// (point_model.cpp checks it against the kinds of the column table).
inline constexpr int kInputCount = 9;

// What a column holds, which says how it is computed, compared and written.
enum class ColumnKind : std::uint8_t {
    Input,        // one of the nine inputs: a stored Real
    Result,       // a result of the calculation: a stored Real, none when the point faulted
    Passes,       // the pass count of the temperature iteration
    ShopFloor,    // a shop-floor quantity computed from the stored values
    Fault,        // the error or location number of a point that faulted
    Warnings,     // the names of the point's warnings
    AboutLimits,  // whether the point keeps the limits, and those it breaks
    AboutGroups,  // whether a group's row is its best point
};

// How a column's text is written: a number (empty when there is none), a
// truth ("true" or "false"), a list of names or texts joined by ";", or a
// note of words.  JSON quotes lists and notes; a table aligns them left.
enum class ColumnText : std::uint8_t { Number, Truth, List, Words };

struct ColumnInfo {
    std::string_view symbol;
    std::string_view ownUnit;  // "" for a pure number
    std::string_view siUnit;
    double siFactor;  // value in SI units = value × siFactor
    ColumnKind kind;
    // The field of the results a Result column holds.
    Real CalculationResults::*result = nullptr;
    // A number, unless the column is a truth, a list or words.
    ColumnText text = ColumnText::Number;
};

const ColumnInfo& info(Column c);
inline std::string_view symbol(Column c) { return info(c).symbol; }
inline ColumnKind kindOf(Column c) { return info(c).kind; }
inline ColumnText textOf(Column c) { return info(c).text; }
std::string_view unit(Column c, Units units);
// A unit as a reader sees it, in the current language (messages.h): "кГ/см²"
// for kG/cm2 in Russian.  What is parsed or read back (CSV and JSON
// headers, typed values) keeps unit().
std::string_view unitShown(std::string_view unit);
// The unit of a column as people read it, in the current language: "°C",
// "kG·cm", "cm³/s" (the charts', the page's).
std::string readableUnit(Column c, Units units);
// How many units of the chosen kind one stored unit of the column is: the SI
// factor in SI units, 1 in the program's own.
inline double unitsPerStoredUnit(Column c, Units units) { return units == Units::SI ? info(c).siFactor : 1.0; }
inline bool isInput(Column c) { return kindOf(c) == ColumnKind::Input; }
// An input or a result of the calculation: a stored Real.
inline bool isStored(Column c) { return kindOf(c) == ColumnKind::Input || kindOf(c) == ColumnKind::Result; }
inline bool isShopFloor(Column c) { return kindOf(c) == ColumnKind::ShopFloor; }
// A quantity: an input, a result of the calculation, the pass count or a
// shop-floor quantity, which limits and the best point may name (the error
// and location may not, nor what the limits give).
inline bool isQuantity(Column c) { return isStored(c) || kindOf(c) == ColumnKind::Passes || isShopFloor(c); }
// A column about the limits, which a study without limits has not; the
// column of the best point of each group, which only --per gives.
inline bool isAboutLimits(Column c) { return kindOf(c) == ColumnKind::AboutLimits; }
inline bool isAboutGroups(Column c) { return kindOf(c) == ColumnKind::AboutGroups; }

// The column with this symbol, if any.
std::optional<Column> columnNamed(std::string_view name);

// Every column in order, and the nine inputs in order.
const std::array<Column, kColumnCount>& allColumns();
// Every column's symbol, separated by ", ": what a message that refuses a
// name offers instead.
std::string allColumnNames();
// The columns every point has: all but those about the limits and the
// groups, in order.
std::span<const Column> pointColumns();
Column inputColumn(int index);

// The stored input or result (a Real) of a column that holds one
// (isStored), the results only of a point that did not fault.
Real valueOf(Column c, const PointOutcome& point);
// A shop-floor quantity of a point that did not fault, in double precision
// (the stored values are floats, so every one of these is finite):
//   vc  = π · Dc · Np / 1000                  m/min
//   vf  = S · 10 · Np                          mm/min
//   Pc  = M · 0.0980665 · 2π · Np / 60 / 1000  kW (the torque in N·m times the angular speed)
//   MRR = π / 4 · (Dc / 10)² · vf / 10         cm³/min (the hole's section times the feed rate)
double shopFloorValue(Column c, const PointOutcome& point);
Real& inputOf(Column c, CalculationInputs& inputs);
Real inputOf(Column c, const CalculationInputs& inputs);

// The value of a quantity as it is held, in single precision: the stored
// value, the pass count (a few passes, exact in a float), the shop-floor
// value rounded to a float.  What a chart draws.  None for anything but
// the inputs of a point that faulted, and none for a shop-floor quantity
// that rounds beyond the largest float: such a figure is not held at all
// (its cell is empty), as a stored value of that size would be a fault.
// The calculation itself came to an end, so its own results stand.
std::optional<Real> heldValue(Column c, const PointOutcome& point);
// The same value for comparisons (limits, the best point), held exactly in
// the extended format.  The order of the values is that of any units.
std::optional<Ext> quantityValue(Column c, const PointOutcome& point);

// A stored value of column `c` as the rows write it in the chosen units:
// in the program's own units the shortest text of the float itself, which
// reads back as every bit of it; in SI units the shortest text that, read
// as the SI value it is, stores as the same float (a typed 50 bar shows as
// 50, not as the 49.99999870285034 its float is times the factor).
void appendValueText(std::string& out, Real stored, Column c, Units units);

// The text of column `c` of a point as the rows write it: a stored value as
// above, the pass count, a shop-floor quantity as the shortest text of its
// float; nothing where the point has no value held (above).  Not for the
// error, location and warnings.
void appendQuantityText(std::string& out, Column c, const PointOutcome& point, Units units);

}  // namespace drill::study
