#include "point_limits.h"

#include "quote.h"
#include "typed_value.h"
#include "usage_error.h"

namespace drill::study {

namespace {

Column quantityNamed(std::string_view option, std::string_view whole, std::string_view name) {
    const std::optional<Column> c = columnNamed(name);
    if (!c || !isQuantity(*c)) {
        throw UsageError(std::string(option) + ": " + quoteArgument(whole) + ": " + quoteArgument(name) +
                         " is not an input or a result");
    }
    return *c;
}

}  // namespace

Limit parseLimit(std::string_view text) {
    std::size_t op = text.find("<=");
    bool atMost = true;
    if (op == std::string_view::npos) {
        op = text.find(">=");
        atMost = false;
    }
    if (op == std::string_view::npos)
        throw UsageError("--limit: " + quoteArgument(text) + " is not NAME<=VALUE or NAME>=VALUE");
    const Column column = quantityNamed("--limit", text, text.substr(0, op));
    const std::string_view value = text.substr(op + 2);
    const std::optional<Ext> bound = typedNumber(value);
    if (!bound) throw UsageError("--limit: " + quoteArgument(text) + ": " + quoteArgument(value) + " is not a number");
    return Limit{column, atMost, *bound, std::string(text)};
}

bool keeps(const Limit& limit, const PointOutcome& point, Units units) {
    const Ext value = quantityValue(limit.column, point, units);
    return limit.atMost ? value <= limit.bound : value >= limit.bound;
}

bool withinLimits(const std::vector<Limit>& limits, const PointOutcome& point, Units units, std::string* violated) {
    if (point.faulted) return false;
    bool within = true;
    for (const Limit& limit : limits) {
        if (keeps(limit, point, units)) continue;
        within = false;
        if (violated == nullptr) return false;
        if (!violated->empty()) *violated += ';';
        *violated += limit.text;
    }
    return within;
}

BestSpec parseBest(std::string_view text) {
    const std::size_t colon = text.find(':');
    const std::string_view how = text.substr(0, colon);
    if (colon == std::string_view::npos || (how != "max" && how != "min")) {
        throw UsageError("--best: " + quoteArgument(text) + " is not max:NAME or min:NAME");
    }
    return BestSpec{quantityNamed("--best", text, text.substr(colon + 1)), how == "max"};
}

bool isBetter(const BestSpec& criterion, const PointOutcome& candidate, const PointOutcome& best, Units units) {
    const Ext a = quantityValue(criterion.column, candidate, units);
    const Ext b = quantityValue(criterion.column, best, units);
    return criterion.maximise ? a > b : a < b;
}

}  // namespace drill::study
