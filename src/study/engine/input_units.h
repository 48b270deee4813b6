// The units a value of an input may carry, whatever --units says:
// --pressure 50bar, --diameter 0.75in, --feed 0.1mm/rev.  A bare number is
// in the input's own unit, or its SI unit with --units si.  Two units give
// a shop floor's other quantities: a cutting speed (m/min, ft/min) for the
// spindle speed, which becomes Np = 1000·vc/(π·Dc) on each drill diameter,
// and a feed rate (mm/min, in/min) for the feed, which becomes S = vf/Np at
// each spindle speed.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "drillcalc/arithmetic.h"
#include "point_model.h"

namespace drill::study {

// What a value in a unit gives: the input itself, or the quantity it is
// formed from on each point.
enum class Quantity : std::uint8_t { Stored, CuttingSpeed, FeedRate };

struct InputUnit {
    std::string_view name;
    Quantity quantity;
    // Into the input's own unit (a cutting speed into m/min, a feed rate
    // into mm/min): multiplied by the factor (10 for cm into mm), or divided
    // by it (0.980665 for bar into kG/cm², the factor the rows are written
    // with, so that 50bar and a bare 50 with --units si are the same).
    double factor;
    bool divides;
};

// Every unit of input `c`, its own unit first and its SI unit where that is
// another (the pressure's bar, the feed's mm/rev) second.
std::span<const InputUnit> unitsOf(Column c);
// The unit of a bare number of input `c`: its own, or with --units si its
// SI unit.
const InputUnit& bareUnit(Column c, Units units);
// The unit of input `c` that `name` names, if any.
const InputUnit* unitNamed(Column c, std::string_view name);
// The names of the units of input `c` that give `quantity` (or all, when
// none is given), for a message: "kG/cm2, kgf/cm2, bar, MPa or psi".
std::string unitNames(Column c, std::optional<Quantity> quantity = std::nullopt);
// The message that refuses `unit` for input `c`, naming its units (those
// that give `quantity`, when one is given).
std::string notAUnit(Column c, std::string_view unit, std::optional<Quantity> quantity = std::nullopt);

// A value's text as its number and its unit ("50bar": "50" and "bar";
// "0.2 mm/rev": "0.2" and "mm/rev"); no unit when the text has none, or
// when what follows the number cannot begin one (a digit, a point, a
// sign...), in which case the number is the whole text.
struct NumberAndUnit {
    std::string_view number;
    std::string_view unit;
};
NumberAndUnit splitUnit(std::string_view text);

// The typed value in the unit's quantity: the input in its own unit, a
// cutting speed in m/min, a feed rate in mm/min; one multiplication or
// division in extended precision.  May raise an ArithmeticFault.
Ext inOwnUnit(const InputUnit& unit, Ext typed);

// The text of a number in `unit` (a Stored one), stored; nothing when it is
// no number or too large to be stored.
std::optional<Real> storeInUnit(std::string_view number, const InputUnit& unit);

// The spindle speed of a cutting speed vc (m/min) on a drill of diameter
// Dc (mm), and the feed (cm/rev) of a feed rate vf (mm/min) at a spindle
// speed Np (rev/min), in extended precision: the caller stores them, the
// one rounding.  May raise an ArithmeticFault.
Ext spindleSpeedOf(Ext vc, Real Dc);
Ext feedOf(Ext vf, Real Np);

// A column's name in a CSV header, with the unit it may carry in brackets:
// "S[mm/rev]" is S in mm/rev.  No unit when the name has no brackets.
struct HeaderName {
    std::string_view symbol;
    std::optional<std::string_view> unit;
};
HeaderName headerName(std::string_view field);

// The unit of an input file's column of input `c`: the one its header
// names (a cutting speed's or a feed rate's among them), or a bare
// number's.  Nothing, with `why`, for a unit that is none of the input's.
const InputUnit* columnUnit(Column c, std::optional<std::string_view> named, Units units, std::string& why);

}  // namespace drill::study
