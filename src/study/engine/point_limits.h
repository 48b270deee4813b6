// Limits on a study's quantities, NAME<=VALUE or NAME>=VALUE in the units
// the study uses, and the best point: the one within every limit that
// maximises or minimises a quantity.
//
// A limit's VALUE is rounded the way the quantity it names is held, so that
// a value always keeps a limit equal to itself: a limit on an input or a
// result of the calculation is stored as the quantity would be if it were
// typed so, in its units (the rows write each stored value as a text that
// stores back so); a limit on a shop-floor quantity likewise, as a float in
// its one unit, as those are held and written.  Then --feed 0.01 keeps S>=0.01, and a Temp
// written 920.8516 keeps Temp<=920.8516.
#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "point_model.h"

namespace drill::study {

// A quantity a study derives at each point beside the point model's
// columns (the hole's time and coolant, from --depth), which a limit and
// the best point may be on as on a column.
class PointQuantity {
public:
    virtual ~PointQuantity() = default;
    virtual std::string_view name() const = 0;
    virtual std::string_view unit() const = 0;  // the same in any units
    // Its value at the point as it is held, a float; none where the point
    // has none.
    virtual std::optional<Real> at(const PointOutcome& point) const = 0;
};
using DerivedQuantities = std::span<const std::shared_ptr<const PointQuantity>>;

// A bound that differs from point to point: the power a spindle has at
// the point's speed.  The bound at a point, in the quantity's own unit and
// rounded as the quantity is held, as a constant bound is.
class PointBound {
public:
    virtual ~PointBound() = default;
    virtual Ext at(const PointOutcome& point) const = 0;
};

struct Limit {
    Column column;
    bool atMost;            // NAME<=VALUE; otherwise NAME>=VALUE
    Ext bound;              // VALUE rounded as the quantity is held (see above)
    double drawnAt;         // VALUE as the rows write the quantity, in the study's units
    std::string valueText;  // VALUE as given: "900"
    std::string text;       // "Temp<=900", for the list of limits a point violates
    // A limit of a machine profile: its name ("machine.power"), which is
    // its text; and where the bound depends on the point, that bound in
    // place of `bound` (such a limit has no one value to draw).
    std::string name;
    std::shared_ptr<const PointBound> varying;
    // A limit on a derived quantity: that quantity, in place of the column
    // (which is then the column it is derived from, and is not drawn).
    std::shared_ptr<const PointQuantity> derived;
};

// The limit's bound at `point`: its one bound, or the point's own.
Ext boundAt(const Limit& limit, const PointOutcome& point);

// "Temp<=900", "Temp <= 900" and the like, in `units`, or a limit on one of
// the `derived` quantities ("time<=2"); throws UsageError naming --limit.
Limit parseLimit(std::string_view text, Units units, DerivedQuantities derived = {});

// The value a limit is on at `point`: its quantity's (quantityValue), or
// the derived quantity's.
std::optional<Ext> limitedValue(const Limit& limit, const PointOutcome& point);

// Whether two limits are one: on the same quantity, on the same side, at
// the same bound as held (Temp<=900, Temp<=900.0 and Temp <= 9e2 are one);
// a machine's limits by their names.
bool sameLimit(const Limit& a, const Limit& b);

// Whether the point keeps the limit: never where it has no value of the
// quantity (a point that faulted, a shop-floor quantity beyond a float).
bool keeps(const Limit& limit, const PointOutcome& point);

// A point is within the limits when it did not fault and keeps them all.
// `violated` receives the texts of those it breaks, separated by ";".
bool withinLimits(const std::vector<Limit>& limits, const PointOutcome& point, std::string* violated);

struct BestSpec {
    Column column;
    bool maximise;
    // By a derived quantity: that quantity, in place of the column.
    std::shared_ptr<const PointQuantity> derived = nullptr;
};

// "max:NAME" or "min:NAME", NAME a quantity or one of the `derived`;
// throws UsageError naming --best.
BestSpec parseBest(std::string_view text, DerivedQuantities derived = {});

// The criterion's name: its quantity's symbol, or the derived quantity's
// name.
std::string_view criterionName(const BestSpec& criterion);

// Whether the point has a value of the criterion's quantity to be judged
// by (see heldValue).
bool hasValueFor(const BestSpec& criterion, const PointOutcome& point);

// Whether `candidate` is better than `best` by the criterion (strictly: a tie
// keeps the point that came first).
bool isBetter(const BestSpec& criterion, const PointOutcome& candidate, const PointOutcome& best);

}  // namespace drill::study
