#include "value_list.h"

#include <algorithm>

#include "quote.h"
#include "typed_value.h"
#include "usage_error.h"

namespace drill::study {

namespace {

// A typed number has at most 18 digits, and a scale within ±306.
constexpr int kTypedDigits = 18;
constexpr int kTypedScale = 306;

[[noreturn]] void refuse(std::string_view option, std::string_view text, const std::string& why) {
    throw UsageError(std::string(option) + ": " + quoteArgument(text) + " " + why);
}

Real valueOf(std::string_view option, std::string_view text, double unitsPerStoredUnit) {
    const std::optional<Real> value = storeTyped(text, unitsPerStoredUnit);
    if (!value) refuse(option, text, whyNotStored(text));
    return *value;
}

DecimalNumber rangePart(std::string_view option, std::string_view range, std::string_view part) {
    const std::optional<DecimalNumber> d = wholeDecimalNumber(part);
    if (!d) refuse(option, range, "is not a range START:STOP:STEP of decimal numbers");
    return *d;
}

DecimalRange rangeOf(std::string_view option, std::string_view range, double unitsPerStoredUnit) {
    const std::size_t first = range.find(':');
    const std::size_t second = range.find(':', first + 1);
    if (second == std::string_view::npos || range.find(':', second + 1) != std::string_view::npos) {
        refuse(option, range, "is not a range START:STOP:STEP");
    }
    const DecimalNumber start = rangePart(option, range, range.substr(0, first));
    const DecimalNumber stop = rangePart(option, range, range.substr(first + 1, second - first - 1));
    const DecimalNumber step = rangePart(option, range, range.substr(second + 1));
    std::string why;
    const std::optional<DecimalRange> points = DecimalRange::make(start, stop, step, why);
    if (!points) refuse(option, range, "cannot be used: " + why);
    if (points->count() > kMaxPoints) refuse(option, range, "has more than 10^9 points");
    // Every point can be typed when the widest can and every exponent stays
    // within a typed number's scale, counting the digits a point's text has
    // (1e30:1e30:1 is the one point 1E30, as a value 1e30 is); the values
    // lie between the two ends, so both ends fitting a Real means all do.
    const DecimalRange& r = *points;
    const int zeros = r.commonZeros();
    if (r.widestPoint() - zeros > kTypedDigits || r.exponent() + zeros < -kTypedScale ||
        r.exponent() + r.widestPoint() > kTypedScale) {
        refuse(option, range, "has points with more digits than a typed number may have");
    }
    valueOf(option, r.pointText(0), unitsPerStoredUnit);
    valueOf(option, r.pointText(r.count() - 1), unitsPerStoredUnit);
    return r;
}

}  // namespace

ValueList ValueList::parse(std::string_view option, std::string_view text, double unitsPerStoredUnit) {
    ValueList list;
    list.unitsPerStoredUnit_ = unitsPerStoredUnit;
    std::size_t begin = 0;
    for (;;) {
        const std::size_t end = text.find(',', begin);
        const std::string_view item =
            withoutBlanksAround(text.substr(begin, end == std::string_view::npos ? end : end - begin));
        if (item.empty()) refuse(option, text, "has an empty value");
        Segment segment{list.count_, false, Real(), DecimalRange()};
        std::uint64_t count = 1;
        if (item.find(':') != std::string_view::npos) {
            segment.isRange = true;
            segment.range = rangeOf(option, item, unitsPerStoredUnit);
            count = segment.range.count();
        } else {
            segment.value = valueOf(option, item, unitsPerStoredUnit);
        }
        if (list.count_ + count > kMaxPoints) refuse(option, text, "has more than 10^9 values");
        list.segments_.push_back(segment);
        list.count_ += count;
        if (end == std::string_view::npos) break;
        begin = end + 1;
    }
    return list;
}

ValueList ValueList::single(Real value) {
    ValueList list;
    list.segments_.push_back(Segment{0, false, value, DecimalRange()});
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
    for (std::size_t k = 0; k < segments_.size(); ++k) {
        const Segment& segment = segments_[k];
        if (!segment.isRange) {
            consider(segment.value);
            continue;
        }
        // A range's points run one way: the first beyond `value` in that
        // way is found by halving, the ends telling which way it runs.
        const std::uint64_t n = segment.range.count();
        auto point = [&](std::uint64_t i) { return *storeTyped(segment.range.pointText(i), unitsPerStoredUnit_); };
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

Real ValueList::at(std::uint64_t index) const {
    const auto after = std::upper_bound(
        segments_.begin(), segments_.end(), index, [](std::uint64_t i, const Segment& s) { return i < s.first; });
    const Segment& segment = *(after - 1);
    if (!segment.isRange) return segment.value;
    // Checked when the list was parsed: the point is a number that fits.
    return *storeTyped(segment.range.pointText(index - segment.first), unitsPerStoredUnit_);
}

}  // namespace drill::study
