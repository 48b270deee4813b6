#include "box_margin.h"

#include <algorithm>
#include <cmath>

#include "point_calculation.h"
#include "shortest_number.h"

namespace drill::study {

namespace {

// A quantity the limits are on: a column, or a derived quantity.
struct Limited {
    Column column;
    const PointQuantity* derived;
    bool operator==(const Limited&) const = default;
};

Limited limitedOf(const Limit& limit) { return {limit.column, limit.derived.get()}; }

// The quantities the limits are on, each once, in order.
std::vector<Limited> limitedOf(const std::vector<Limit>& limits) {
    std::vector<Limited> quantities;
    for (const Limit& limit : limits) {
        if (std::find(quantities.begin(), quantities.end(), limitedOf(limit)) == quantities.end())
            quantities.push_back(limitedOf(limit));
    }
    return quantities;
}

std::optional<Real> heldValueOf(const Limited& q, const PointOutcome& point) {
    return q.derived != nullptr ? q.derived->at(point) : heldValue(q.column, point);
}

std::vector<AddedColumn> columnsFor(const std::vector<Limited>& quantities, Units units) {
    std::vector<AddedColumn> columns;
    columns.reserve(quantities.size() + 1);
    for (const Limited& q : quantities) {
        if (q.derived != nullptr) {
            columns.push_back(
                {std::string(q.derived->name()) + std::string(kWorstSuffix), std::string(q.derived->unit())});
        } else {
            columns.push_back({worstColumnName(q.column), std::string(unit(q.column, units))});
        }
    }
    columns.push_back({std::string(kMarginName), "%"});
    return columns;
}

// The room `value` leaves to the limit, in % of its bound (of the value's
// own size where the bound is 0), in double precision: the value is a
// float and the bound a float or the typed number beyond one, so the
// figure is the same on every platform.
double roomInPercent(const Limit& limit, Ext heldBound, double value) {
    const double bound = extended::toDouble(heldBound.value());
    const double room = limit.atMost ? bound - value : value - bound;
    const double scale = bound != 0 ? std::fabs(bound) : std::fabs(value);
    if (scale == 0) return 0;  // the value at a bound of 0
    return room / scale * 100;
}

}  // namespace

std::string worstColumnName(Column quantity) { return std::string(symbol(quantity)) + std::string(kWorstSuffix); }

std::vector<Column> limitedQuantities(const std::vector<Limit>& limits) {
    std::vector<Column> quantities;
    for (const Limit& limit : limits) {
        if (!limit.derived && std::find(quantities.begin(), quantities.end(), limit.column) == quantities.end())
            quantities.push_back(limit.column);
    }
    return quantities;
}

std::optional<BoxMargin> boxMarginOf(const PointOutcome& point, const std::vector<Tolerance>& tolerances,
                                     const std::vector<Limit>& limits) {
    if (point.faulted) return std::nullopt;
    bool unstorable = false;
    std::vector<PointOutcome> box{point};
    for (const CalculationInputs& corner : cornersOf(point.inputs, tolerances, unstorable)) {
        box.push_back(calculateFirstOfRun(corner));
        if (box.back().faulted) return std::nullopt;
    }
    if (unstorable) return std::nullopt;

    BoxMargin answer;
    std::optional<double> margin;
    for (const Limited& q : limitedOf(limits)) {
        // The box's points with the largest and the smallest value.
        std::size_t largest = 0;
        std::size_t smallest = 0;
        std::vector<double> values;
        for (std::size_t b = 0; b < box.size(); ++b) {
            const std::optional<Real> held = heldValueOf(q, box[b]);
            if (!held) return std::nullopt;
            values.push_back(static_cast<double>(held->value()));
            if (values[b] > values[largest]) largest = b;
            if (values[b] < values[smallest]) smallest = b;
        }
        // Of the quantity's limits, the one with the least room sets its
        // worst value; the first of equals.
        std::optional<double> least;
        std::size_t worst = largest;
        for (const Limit& limit : limits) {
            if (limitedOf(limit) != q) continue;
            // A bound that moves with the point (a spindle's power at its
            // speed) is met with least room at whichever point of the box
            // comes closest to it there, not at the largest value.
            std::vector<std::size_t> candidates{limit.atMost ? largest : smallest};
            if (limit.varying) {
                candidates.resize(box.size());
                for (std::size_t b = 0; b < box.size(); ++b) candidates[b] = b;
            }
            for (const std::size_t at : candidates) {
                const double room = roomInPercent(limit, boundAt(limit, box[at]), values[at]);
                if (!least || room < *least) {
                    least = room;
                    worst = at;
                }
            }
        }
        answer.worst.push_back(box[worst]);
        if (!margin || *least < *margin) margin = least;
    }
    // Held as a float, as every figure is: one beyond a float's range is
    // no figure.
    if (margin) {
        const auto held = static_cast<float>(*margin);
        if (!std::isinf(held)) answer.margin = Real::fromFloat(held);
    }
    return answer;
}

BoxMarginColumns::BoxMarginColumns(std::vector<Tolerance> tolerances, std::vector<Limit> limits, Units units)
    : ColumnSource(columnsFor(limitedOf(limits), units)),
      tolerances_(std::move(tolerances)),
      limits_(std::move(limits)),
      units_(units) {}

void BoxMarginColumns::fill(const PointOutcome& point, std::span<std::string> texts) const {
    const std::optional<BoxMargin> box = boxMarginOf(point, tolerances_, limits_);
    if (!box) return;
    const std::vector<Limited> quantities = limitedOf(limits_);
    for (std::size_t q = 0; q < quantities.size(); ++q) {
        if (quantities[q].derived == nullptr) {
            appendQuantityText(texts[q], quantities[q].column, box->worst[q], units_);
        } else if (const std::optional<Real> held = quantities[q].derived->at(box->worst[q])) {
            appendShortest(texts[q], held->value());
        }
    }
    if (box->margin) appendShortest(texts[quantities.size()], box->margin->value());
}

}  // namespace drill::study
