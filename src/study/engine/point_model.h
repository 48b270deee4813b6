// The point model of a study: what one point is (its nine inputs, and the
// results of its calculation or the fault that ended it) and the columns
// it is written in, each with its symbol, its unit and the factor that
// turns it into SI units.
#pragma once

#include <array>
#include <optional>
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
// How many units of the chosen kind one stored unit of the column is: the SI
// factor in SI units, 1 in the program's own.
inline double unitsPerStoredUnit(Column c, Units units) { return units == Units::SI ? info(c).siFactor : 1.0; }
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
Real valueOf(Column c, const PointOutcome& point);
Real& inputOf(Column c, CalculationInputs& inputs);
Real inputOf(Column c, const CalculationInputs& inputs);

// The value of a quantity in the chosen units, for comparisons: the stored
// value exactly in the program's own units, the stored value times the SI
// factor in double precision in SI units.  Not for the results of a point
// that faulted.
Ext quantityValue(Column c, const PointOutcome& point, Units units);

// A stored value of column `c` as the rows write it in the chosen units:
// the shortest text of the float itself in the program's own units, of the
// float times the SI factor as a double in SI.
void appendValueText(std::string& out, Real stored, Column c, Units units);

}  // namespace drill::study
