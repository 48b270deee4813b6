#include "value_list.h"

#include <algorithm>
#include <array>

#include "long_decimal.h"
#include "messages.h"
#include "quote.h"
#include "typed_value.h"
#include "usage_error.h"

namespace drill::study {

namespace {

// `why`, a message with the option for {0} and the value's text for {1}.
[[noreturn]] void refuse(std::string_view why, std::string_view option, std::string_view text) {
    throw UsageError(formatted(why, {option, quoteArgument(text)}));
}

// `why`, a reason said of the value's text or of a part of it, after the
// option it was given to.
[[noreturn]] void refuseFor(std::string_view option, const std::string& why) {
    throw UsageError(std::string(option) + ": " + why);
}

// The unit a value's text names, or the bare number's.
const InputUnit& unitOf(std::string_view option, std::string_view text, Column c, std::string_view named,
                        const InputUnit& bare) {
    if (named.empty()) return bare;
    const InputUnit* unit = unitNamed(c, named);
    if (unit == nullptr) refuseFor(option, quoteArgument(text) + ": " + notAUnit(c, named));
    return *unit;
}

// A range's start, stop or step, exactly: it is stepped in 128 bits.
DecimalNumber rangePart(std::string_view option, std::string_view range, std::string_view part) {
    const LongDecimalScan scan = scanLongDecimal(part, 0);
    if (!scan.valid || scan.end != part.size()) {
        refuse(tr("{0}: {1} is not a range START:STOP:STEP of decimal numbers"), option, range);
    }
    const std::optional<DecimalNumber> d = asDecimalNumber(scan.number);
    if (!d) {
        refuseFor(option,
                  formatted(tr("{0} cannot be stepped exactly: {1} has more than 18 significant digits, or an "
                               "exponent beyond 306"),
                            {quoteArgument(range), quoteArgument(part)}));
    }
    return *d;
}

// The unit of a value given as it is stored.
constexpr InputUnit kAsStored{"", Quantity::Stored, 1, false};

Ext magnitudeOf(Ext x) { return x.value() < 0 ? Ext(-x.value()) : x; }

}  // namespace

ValueList::Value ValueList::valueIn(const InputUnit& unit, Ext typed) {
    // The conversion is one multiplication or division in extended
    // precision; an input is then stored, the one rounding of every store,
    // and a quantity it is formed from is kept as it is until it is.
    const Ext amount = inOwnUnit(unit, typed);
    if (unit.quantity == Quantity::Stored) return Value{Quantity::Stored, storeAsReal(amount), Ext()};
    return Value{unit.quantity, Real(), amount};
}

ValueList::Value ValueList::pointOf(const Segment& segment, std::uint64_t i) const {
    if (!segment.isRange) return segment.value;
    // Checked when the list was parsed: the point is a number that fits.
    return valueIn(*segment.unit, *typedNumber(segment.range.pointText(i)));
}

ValueList ValueList::parse(std::string_view option, std::string_view text, Column c, const InputUnit& bare) {
    ValueList list;
    bool bareValues = false;
    bool valuesWithUnits = false;
    auto valueOf = [&](std::string_view item, std::string_view number, const InputUnit& unit) {
        const std::optional<Ext> typed = typedNumber(number);
        if (!typed) refuseFor(option, whyNotStored(number, quoteArgument(item)));
        try {
            return valueIn(unit, *typed);
        } catch (const ArithmeticFault&) {
            refuseFor(option, tooLargeForTheNumbers(quoteArgument(item)));
        }
    };
    std::size_t begin = 0;
    for (;;) {
        const std::size_t end = text.find(',', begin);
        const std::string_view item =
            withoutBlanksAround(text.substr(begin, end == std::string_view::npos ? end : end - begin));
        if (item.empty()) refuse(tr("{0}: {1} has an empty value"), option, text);
        Segment segment{list.count_, false, &bare, Value{}, DecimalRange()};
        std::uint64_t count = 1;
        if (item.find(':') != std::string_view::npos) {
            segment.isRange = true;
            const std::size_t first = item.find(':');
            const std::size_t second = item.find(':', first + 1);
            if (second == std::string_view::npos || item.find(':', second + 1) != std::string_view::npos) {
                refuse(tr("{0}: {1} is not a range START:STOP:STEP"), option, item);
            }
            // A unit after the step is the whole range's; one after each
            // part must be the same.
            const std::array<NumberAndUnit, 3> parts{
                splitUnit(withoutBlanksAround(item.substr(0, first))),
                splitUnit(withoutBlanksAround(item.substr(first + 1, second - first - 1))),
                splitUnit(withoutBlanksAround(item.substr(second + 1)))};
            const std::string_view named = parts[2].unit;
            const bool startOrStopUnit = !parts[0].unit.empty() || !parts[1].unit.empty();
            if (startOrStopUnit && (named.empty() || parts[0].unit.empty() || parts[1].unit.empty())) {
                refuse(tr("{0}: {1} gives a unit to some of its parts: give it after the step, or after each part"),
                       option,
                       item);
            }
            if (startOrStopUnit && (parts[0].unit != named || parts[1].unit != named)) {
                refuse(tr("{0}: {1} has more than one unit: a range is stepped in one"), option, item);
            }
            segment.unit = &unitOf(option, item, c, named, bare);
            std::string why;
            const std::optional<DecimalRange> points = DecimalRange::make(rangePart(option, item, parts[0].number),
                                                                          rangePart(option, item, parts[1].number),
                                                                          rangePart(option, item, parts[2].number),
                                                                          why);
            // TRANSLATORS: {0} is a range as typed, {1} what is wrong with it ("its step is 0").
            if (!points) refuseFor(option, formatted(tr("{0} cannot be used: {1}"), {quoteArgument(item), why}));
            if (points->count() > kMaxPoints) refuse(tr("{0}: {1} has more than 10^9 points"), option, item);
            segment.range = *points;
            count = points->count();
            // The values run from one end to the other, so both ends fitting
            // means every point does.
            valueOf(item, points->pointText(0), *segment.unit);
            valueOf(item, points->pointText(count - 1), *segment.unit);
            (named.empty() ? bareValues : valuesWithUnits) = true;
        } else {
            const NumberAndUnit value = splitUnit(item);
            segment.unit = &unitOf(option, item, c, value.unit, bare);
            segment.value = valueOf(item, value.number, *segment.unit);
            (value.unit.empty() ? bareValues : valuesWithUnits) = true;
        }
        // A bare number beside one with a unit is too easily meant in that
        // unit: 0.1,0.2mm/rev.
        if (bareValues && valuesWithUnits) {
            refuse(tr("{0}: {1} gives some values a unit and others none; give each value its unit, or none"),
                   option,
                   text);
        }
        if (list.count_ + count > kMaxPoints) refuse(tr("{0}: {1} has more than 10^9 values"), option, text);
        list.formsInput_ = list.formsInput_ || segment.unit->quantity != Quantity::Stored;
        list.segments_.push_back(segment);
        list.count_ += count;
        if (end == std::string_view::npos) break;
        begin = end + 1;
    }
    return list;
}

ValueList ValueList::single(Real value) {
    ValueList list;
    list.segments_.push_back(Segment{0, false, &kAsStored, Value{Quantity::Stored, value, Ext()}, DecimalRange()});
    list.count_ = 1;
    return list;
}

std::optional<Real> ValueList::nearest(Real value, bool above) const {
    std::optional<Real> found;
    auto consider = [&](Real candidate) {
        const bool beyond = above ? candidate > value : candidate < value;
        const bool closer = !found || (above ? candidate < *found : candidate > *found);
        if (beyond && closer) found = candidate;
    };
    for (const Segment& segment : segments_) {
        if (segment.unit->quantity != Quantity::Stored) continue;
        if (!segment.isRange) {
            consider(segment.value.stored);
            continue;
        }
        // A range's points run one way: the first beyond `value` in that
        // way is found by halving, the ends telling which way it runs.
        const std::uint64_t n = segment.range.count();
        auto point = [&](std::uint64_t i) { return pointOf(segment, i).stored; };
        const bool rising = point(n - 1) >= point(0);
        // The points in the order of their values: index i of that order.
        auto ordered = [&](std::uint64_t i) { return point(rising ? i : n - 1 - i); };
        std::uint64_t lo = 0;
        std::uint64_t hi = n;  // the first ordered point beyond, when above; the first not below, when below
        while (lo < hi) {
            const std::uint64_t mid = lo + (hi - lo) / 2;
            const bool before = above ? ordered(mid) <= value : ordered(mid) < value;
            if (before) lo = mid + 1;
            else hi = mid;
        }
        if (above && lo < n) consider(ordered(lo));
        if (!above && lo > 0) consider(ordered(lo - 1));
    }
    return found;
}

void ValueList::takeIn(std::optional<Magnitudes>& found, Ext value) {
    const Ext m = magnitudeOf(value);
    if (!found) found = Magnitudes{m, m};
    found->least = m < found->least ? m : found->least;
    found->greatest = m > found->greatest ? m : found->greatest;
}

std::optional<ValueList::Magnitudes> ValueList::magnitudes(Quantity quantity) const {
    std::optional<Magnitudes> found;
    for (const Segment& segment : segments_) {
        const Quantity q = segment.unit->quantity;
        if (q != quantity) continue;
        auto amount = [&](std::uint64_t i) {
            const Value v = pointOf(segment, i);
            return q == Quantity::Stored ? Ext(v.stored) : v.amount;
        };
        const std::uint64_t n = segment.isRange ? segment.range.count() : 1;
        const Ext firstAmount = amount(0);
        const Ext lastAmount = amount(n - 1);
        takeIn(found, firstAmount);
        takeIn(found, lastAmount);
        // The points run one way: where they pass through 0, the least
        // magnitudes are the two either side of it, found by halving.
        const bool rising = lastAmount >= firstAmount;
        const bool throughZero =
            rising ? firstAmount <= Ext(0) && lastAmount >= Ext(0) : firstAmount >= Ext(0) && lastAmount <= Ext(0);
        if (!throughZero) continue;
        std::uint64_t lo = 0;
        std::uint64_t hi = n - 1;  // the first point on the far side of 0, or at it
        while (lo < hi) {
            const std::uint64_t mid = lo + (hi - lo) / 2;
            const bool before = rising ? amount(mid) < Ext(0) : amount(mid) > Ext(0);
            if (before) lo = mid + 1;
            else hi = mid;
        }
        takeIn(found, amount(lo));
        if (lo > 0) takeIn(found, amount(lo - 1));
    }
    return found;
}

ValueList::Value ValueList::at(std::uint64_t index) const {
    const auto after = std::upper_bound(
        segments_.begin(), segments_.end(), index, [](std::uint64_t i, const Segment& s) { return i < s.first; });
    const Segment& segment = *(after - 1);
    return pointOf(segment, index - segment.first);
}

}  // namespace drill::study
