/*
 * Turns the texts of --limit and --best into Limit and BestSpec records and judges calculated
 * points by them. Parsing looks a name up among the derived quantities first and then among the
 * columns, and ends in a UsageError when it finds neither. A limit's bound is converted to the
 * form its quantity is held in while it is parsed, so keeps can compare the two directly for each
 * point. withinLimits then tells whether a point is admitted, and isBetter ranks two points by one
 * criterion.
 */
#include "point_limits.h"

#include <cmath>

#include "derived_names.h"
#include "input_units.h"
#include "messages.h"
#include "quote.h"
#include "typed_value.h"
#include "usage_error.h"

namespace drill::study {

namespace {

// Either returns a column that isQuantity accepts or throws, so callers use the result unchecked;
// `option` and `whole` serve the messages alone.
Column quantityNamed(std::string_view option, std::string_view whole, std::string_view name) {
    const std::optional<Column> c = columnNamed(name);
    if (!c || !isQuantity(*c)) {
        // A derived quantity the study does not derive: what it needs.
        if (isHoleColumnName(name)) {
            throw UsageError(std::string(option) + ": " + quoteArgument(whole) + ": " + whatDerivesColumn(name));
        }
        throw UsageError(formatted(tr("{0}: {1}: {2} is not an input or a result"),
                                   {option, quoteArgument(whole), quoteArgument(name)}));
    }
    return *c;
}

// Null means only that no derived quantity has this exact name; the callers then try the columns.
// The returned pointer shares ownership, so a Limit or BestSpec keeps its quantity alive.
std::shared_ptr<const PointQuantity> derivedNamed(DerivedQuantities derived, std::string_view name) {
    for (const auto& q : derived) {
        if (q->name() == name) return q;
    }
    return nullptr;
}

// A limit on a derived quantity: its value in the quantity's one unit,
// bare or with that unit, held as a float as the quantity is.
Limit derivedLimit(std::string_view text, std::shared_ptr<const PointQuantity> quantity, bool atMost,
                   std::string_view value) {
    // Throws on every call. The code below relies on that: `stored` is dereferenced without
    // another test after a refusal.
    auto refuse = [&](const std::string& why) { throw UsageError("--limit: " + quoteArgument(text) + ": " + why); };
    const NumberAndUnit given = splitUnit(value);
    if (!given.unit.empty() && given.unit != quantity->unit())
        refuse(formatted(tr("{0} is not a unit of {1}; give {2}"),
                         {quoteArgument(given.unit), quantity->name(), quantity->unit()}));
    const std::optional<Real> stored = storeTyped(given.number, 1);
    if (!stored) refuse(whyNotStored(given.number, quoteArgument(given.number)));
    // The column is a placeholder: limitedValue and sameLimit look at `derived` first and do not
    // reach the column when it is set.
    Limit limit{Column::vf,
                atMost,
                Ext(*stored),
                std::nan(""),
                std::string(value),
                std::string(quantity->name()) + (atMost ? "<=" : ">=") + std::string(value),
                "",
                nullptr,
                nullptr};
    limit.derived = std::move(quantity);
    return limit;
}

}  // namespace

Limit parseLimit(std::string_view text, Units units, DerivedQuantities derived) {
    // "<=" is looked for first, so a text that holds both operators is split at its "<=". Both are
    // two characters long, hence the op + 2 below.
    std::size_t op = text.find("<=");
    bool atMost = true;
    if (op == std::string_view::npos) {
        op = text.find(">=");
        atMost = false;
    }
    if (op == std::string_view::npos)
        throw UsageError(formatted(tr("{0}: {1} is not {2} or {3}"),
                                   {"--limit", quoteArgument(text), "NAME<=VALUE", "NAME>=VALUE"}));
    // This has to come before quantityNamed, which throws for a name that is not a column's.
    if (auto quantity = derivedNamed(derived, withoutBlanksAround(text.substr(0, op))))
        return derivedLimit(text, std::move(quantity), atMost, withoutBlanksAround(text.substr(op + 2)));
    const Column column = quantityNamed("--limit", text, withoutBlanksAround(text.substr(0, op)));
    const std::string_view value = withoutBlanksAround(text.substr(op + 2));
    auto refuse = [&](const std::string& why) { throw UsageError("--limit: " + quoteArgument(text) + ": " + why); };
    // The value in the study's units, or in a unit of its own: one of the
    // input's (S<=0.2mm/rev), or the quantity's own or SI unit.
    const NumberAndUnit given = splitUnit(value);
    // Stored value times this factor is the value in the study's units. A unit typed with the
    // number replaces `factor` only; studyFactor is still needed for drawnAt at the end.
    const double studyFactor = unitsPerStoredUnit(column, units);
    double factor = studyFactor;
    const InputUnit* inputUnit = nullptr;
    if (!given.unit.empty()) {
        if (isInput(column)) {
            inputUnit = unitNamed(column, given.unit);
            // A cutting speed or feed rate is refused as a bound: what it means for Np or S
            // changes with each point's diameter or spindle speed, so it gives no single value to
            // store.
            if (inputUnit == nullptr || inputUnit->quantity != Quantity::Stored) {
                refuse(notAUnit(column, given.unit, Quantity::Stored));
            }
        } else if (!unit(column, Units::Own).empty() && given.unit == unit(column, Units::Own)) {
            factor = 1;
        } else if (!unit(column, Units::SI).empty() && given.unit == unit(column, Units::SI)) {
            // The typed unit decides here, even when the study itself runs in its own units.
            factor = info(column).siFactor;
        } else {
            const std::string_view own = unit(column, Units::Own);
            const std::string_view si = unit(column, Units::SI);
            if (own.empty()) {
                refuse(formatted(tr("{0} is not a unit of {1}, a pure number"),
                                 {quoteArgument(given.unit), symbol(column)}));
            }
            std::vector<std::string> names{std::string(own)};
            // A quantity whose two units are the same has it listed once.
            if (si != own) names.emplace_back(si);
            refuse(formatted(tr("{0} is not a unit of {1}; give {2}"),
                             {quoteArgument(given.unit), symbol(column), listedWithOr(names)}));
        }
    }
    const std::optional<Ext> typed = typedNumber(given.number);
    // Refusing what is no number here leaves an empty result from the storing below to mean a
    // value out of range.
    if (!typed) refuse(whyNotStored(given.number, quoteArgument(given.number)));
    Limit limit{column,
                atMost,
                0,
                0,
                std::string(value),
                std::string(symbol(column)) + (atMost ? "<=" : ">="),
                "",
                nullptr,
                nullptr};
    // The value is kept as typed, unit included, while blanks around the operator are dropped: "S
    // <= 0.2mm/rev" becomes "S<=0.2mm/rev", the text withinLimits reports.
    limit.text += value;
    if (isStored(column) || isShopFloor(column)) {
        // The stored quantity typed so (a shop-floor quantity is held as a
        // float in its one unit); beyond a Real's range the typed value
        // itself orders the same.  (The typed value's own division, not the
        // calculation's checked one: no fault is raised outside a
        // calculation.)
        const std::optional<Real> stored =
            inputUnit != nullptr ? storeInUnit(given.number, *inputUnit) : storeTyped(given.number, factor);
        if (!stored && isInput(column)) refuse(tooLargeForTheNumbers(quoteArgument(value)));
        if (stored) {
            // The bound is rounded to a Real just as the point's own value is, so that a point
            // lying on the typed limit compares as equal.
            limit.bound = Ext(*stored);
        } else {
            limit.bound = Ext(typed->value() / static_cast<ExtendedFormat>(factor));
        }
        // Back in the study's units, whatever unit was typed: with --units si, p<=50bar is bounded
        // at about 50.986 kG/cm2 and drawn at 50 again, to within rounding.
        limit.drawnAt = extended::toDouble(limit.bound.value()) * studyFactor;
    } else {
        // No factor applies and a fraction is not rounded away: an upper bound of 2.5 admits 2 and
        // stops 3.
        limit.bound = *typed;  // the pass count, a whole number
        limit.drawnAt = extended::toDouble(limit.bound.value());
    }
    return limit;
}

// A varying bound takes precedence over the fixed one and is worked out anew for the point.
Ext boundAt(const Limit& limit, const PointOutcome& point) {
    return limit.varying ? limit.varying->at(point) : limit.bound;
}

std::optional<Ext> limitedValue(const Limit& limit, const PointOutcome& point) {
    if (!limit.derived) return quantityValue(limit.column, point);
    const std::optional<Real> held = limit.derived->at(point);
    if (!held) return std::nullopt;
    return Ext(*held);
}

// Named limits are the same by name and direction alone, without a look at their bounds. Derived
// quantities are compared as pointers, so both limits must share one object. The typed text plays
// no part: two spellings with equal stored bounds are one limit.
bool sameLimit(const Limit& a, const Limit& b) {
    if (!a.name.empty() || !b.name.empty()) return a.name == b.name && a.atMost == b.atMost;
    if (a.derived || b.derived) return a.derived == b.derived && a.atMost == b.atMost && a.bound == b.bound;
    return a.column == b.column && a.atMost == b.atMost && a.bound == b.bound;
}

bool keeps(const Limit& limit, const PointOutcome& point) {
    // A figure the point has no value for cannot be shown to keep a limit.
    const std::optional<Ext> value = limitedValue(limit, point);
    if (!value) return false;
    const Ext bound = boundAt(limit, point);
    // Both directions include the bound itself.
    return limit.atMost ? *value <= bound : *value >= bound;
}

// Without `violated` the first broken limit settles the answer; with it, all limits are tried and
// the broken ones are joined, as in "S<=0.2mm/rev;p<=50". The string is appended to, not cleared,
// and a faulted point leaves it untouched.
bool withinLimits(const std::vector<Limit>& limits, const PointOutcome& point, std::string* violated) {
    if (point.faulted) return false;
    bool within = true;
    for (const Limit& limit : limits) {
        if (keeps(limit, point)) continue;
        within = false;
        if (violated == nullptr) return false;
        if (!violated->empty()) *violated += ';';
        *violated += limit.text;
    }
    return within;
}

BestSpec parseBest(std::string_view text, DerivedQuantities derived) {
    const std::size_t colon = text.find(':');
    const std::string_view how = text.substr(0, colon);
    // The colon is tested as well as the word because "max" alone would pass as `how`, and npos +
    // 1 wraps to 0, which would make the whole text the name.
    if (colon == std::string_view::npos || (how != "max" && how != "min")) {
        throw UsageError(
            formatted(tr("{0}: {1} is not {2} or {3}"), {"--best", quoteArgument(text), "max:NAME", "min:NAME"}));
    }
    // As in derivedLimit, the column only fills its place; criterionName and criterionValue go by
    // `derived` when it is set.
    if (auto quantity = derivedNamed(derived, text.substr(colon + 1)))
        return BestSpec{Column::vf, how == "max", std::move(quantity)};
    return BestSpec{quantityNamed("--best", text, text.substr(colon + 1)), how == "max"};
}

std::string_view criterionName(const BestSpec& criterion) {
    return criterion.derived ? criterion.derived->name() : symbol(criterion.column);
}

namespace {

std::optional<Ext> criterionValue(const BestSpec& criterion, const PointOutcome& point) {
    if (!criterion.derived) return quantityValue(criterion.column, point);
    const std::optional<Real> held = criterion.derived->at(point);
    if (!held) return std::nullopt;
    return Ext(*held);
}

}  // namespace

bool hasValueFor(const BestSpec& criterion, const PointOutcome& point) {
    return criterionValue(criterion, point).has_value();
}

// The comparison is strict, so of two equal points neither is better and the one already held as
// best stays. Limits are not looked at here; withinLimits is a separate test.
bool isBetter(const BestSpec& criterion, const PointOutcome& candidate, const PointOutcome& best) {
    const std::optional<Ext> a = criterionValue(criterion, candidate);
    const std::optional<Ext> b = criterionValue(criterion, best);
    if (!a || !b) return a.has_value();  // any value is better than none
    return criterion.maximise ? *a > *b : *a < *b;
}

}  // namespace drill::study
