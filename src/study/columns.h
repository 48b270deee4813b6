// The columns of a study's rows: the nine inputs of a point, the results of
// its calculation and how it ended, each with its symbol, its unit and the
// factor that turns it into SI units.
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "drillcalc/calculation.h"

namespace drill::study {

enum class Units { Own, SI };

// The nine inputs of one point, as stored.
struct PointInputs {
    InitialData initial;
    Real Tstr;  // chip temperature setting, degrees
};

// One computed point: its inputs and either the results of its calculation
// or the fault that ended it.
struct PointOutcome {
    PointInputs inputs;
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
    error,
    location,
};
inline constexpr int kColumnCount = static_cast<int>(Column::location) + 1;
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
constexpr bool isInput(Column c) { return static_cast<int>(c) < kInputCount; }
// A quantity: an input, a result of the calculation or the pass count, which
// limits and the best point may name (the error and location may not).
constexpr bool isQuantity(Column c) { return c != Column::error && c != Column::location; }

// The column with this symbol, if any.
std::optional<Column> columnNamed(std::string_view name);

// Every column in order, and the nine inputs in order.
const std::array<Column, kColumnCount>& allColumns();
Column inputColumn(int index);

// The stored input or result (a Real) of a column that holds one: every
// column but passes, error and location, and the results only of a point
// that did not fault.
Real storedValue(Column c, const PointOutcome& point);
Real& inputOf(Column c, PointInputs& inputs);
Real inputOf(Column c, const PointInputs& inputs);

// The value of a quantity in the chosen units, for comparisons: the stored
// value exactly in the program's own units, the stored value times the SI
// factor in double precision in SI units.  Not for the results of a point
// that faulted.
long double quantityValue(Column c, const PointOutcome& point, Units units);

}  // namespace drill::study
