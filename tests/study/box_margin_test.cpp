// The worst values and the margin over a point's tolerance box, checked
// against the box calculated here by brute force: every corner's inputs
// formed by hand, each calculated on its own, the worst and the room to
// each limit taken by their definitions.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "box_margin.h"
#include "point_calculation.h"
#include "support/example_inputs.h"

namespace drill::study {
namespace {

// A tolerance as the test gives it: chosen so that every corner's value
// is exact in a float.
struct ByHand {
    Column input;
    // Half the width of the box along this input: a percentage of the input's size if `percent` is
    // set, otherwise an amount in the unit the input is held in.
    double amount;
    bool percent;
};

// The centre, then every corner of the box, by hand.
std::vector<PointOutcome> boxByHand(const CalculationInputs& centre, const std::vector<ByHand>& tolerances) {
    // Starts from the centre alone; each tolerance then splits every corner in two, so n
    // tolerances give 2^n corners and a box of 2^n + 1 points.
    std::vector<CalculationInputs> corners{centre};
    for (const ByHand& t : tolerances) {
        std::vector<CalculationInputs> next;
        for (const CalculationInputs& in : corners) {
            const auto value = static_cast<double>(inputOf(t.input, in).value());
            // An input of 50 with 10 % gives a delta of 5 and the corners 45 and 55. An input at 0
            // with a percentage gives a delta of 0, so both corners coincide with it.
            const double delta = t.percent ? std::fabs(value) * t.amount / 100 : t.amount;
            for (const double v : {value - delta, value + delta}) {
                CalculationInputs corner = in;
                inputOf(t.input, corner) = Real::fromFloat(static_cast<float>(v));
                next.push_back(corner);
            }
        }
        corners = next;
    }
    // The centre must stay at the front: the test hands box.front() to the columns as the point.
    std::vector<PointOutcome> box{calculateFirstOfRun(centre)};
    for (const CalculationInputs& in : corners) box.push_back(calculateFirstOfRun(in));
    return box;
}

// The room of `value` to a limit in % of its bound, or of the value's size
// at a bound of 0.
double roomByHand(const Limit& limit, double value) {
    const double bound = extended::toDouble(limit.bound.value());
    // Positive while the limit is kept, negative once it is broken: at a bound of 900 from above,
    // 810 has a room of 10 % and 990 one of -10 %.
    const double room = limit.atMost ? bound - value : value - bound;
    const double scale = bound != 0 ? std::fabs(bound) : std::fabs(value);
    // A value of 0 at a bound of 0 has a room of 0; dividing would give NaN, which no comparison
    // of rooms could order.
    return scale == 0 ? 0 : room / scale * 100;
}

struct Expected {
    std::vector<std::optional<float>> worst;  // by quantity limited
    std::optional<float> margin;
};

Expected expectedOf(const std::vector<PointOutcome>& box, const std::vector<Limit>& limits) {
    Expected e;
    // One faulted point is enough to leave every worst value and the margin empty.
    const bool whole = std::none_of(box.begin(), box.end(), [](const PointOutcome& p) { return p.faulted; });
    std::optional<double> margin;
    for (const Column c : limitedQuantities(limits)) {
        if (!whole) {
            // The empty entry keeps the place of the quantity, so that the index still matches the
            // column.
            e.worst.emplace_back();
            continue;
        }
        std::vector<double> values;
        values.reserve(box.size());
        for (const PointOutcome& p : box) values.push_back(static_cast<double>(heldValue(c, p)->value()));
        const double largest = *std::max_element(values.begin(), values.end());
        const double smallest = *std::min_element(values.begin(), values.end());
        std::optional<double> least;
        double worst = 0;
        for (const Limit& limit : limits) {
            if (limit.column != c) continue;
            const double extreme = limit.atMost ? largest : smallest;
            const double room = roomByHand(limit, extreme);
            // With limits of both kinds on one quantity, the extreme with the least room in % is
            // the worst. If the values ran from 900 to 950 under >=880 and <=1000, the rooms would
            // be 2.27 % and 5 %, and the worst 900. A tie keeps the earlier limit.
            if (!least || room < *least) {
                least = room;
                worst = extreme;
            }
        }
        e.worst.emplace_back(static_cast<float>(worst));
        if (!margin || *least < *margin) margin = least;
    }
    // Rooms are compared as doubles and rounded to float only here. Without limits the margin
    // stays empty.
    if (whole && margin) e.margin = static_cast<float>(*margin);
    return e;
}

// An empty text means no value and so equals an empty expectation, not 0.
std::optional<float> numberIn(const std::string& text) {
    if (text.empty()) return std::nullopt;
    return std::strtof(text.c_str(), nullptr);
}

// Dc can be set because the faulting case needs 2: 100 % of it puts the corners at 0 and 4.
CalculationInputs at(double Np, double S, double Dc = 20) {
    CalculationInputs in;
    in.initial = testing::inputs(Np, Dc, 30, 20, 5, 0, 50, S);
    in.Tstr = testing::typed(100);
    return in;
}

TEST(BoxMargin, WorstAndMarginAreThoseOfTheBoxByHand) {
    struct Case {
        const char* what;
        CalculationInputs centre;
        std::vector<ByHand> tolerances;
        std::vector<std::string> limits;
        bool whole = true;  // every point of the box is calculated to its end
    };
    const ByHand pressure{Column::p, 10, true};
    const ByHand chipTemperature{Column::Tstr, 20, false};
    const std::vector<Case> cases = {
        {"an upper limit kept", at(1400, 0.01), {pressure, chipTemperature}, {"Temp<=900"}},
        {"an upper limit broken over the box", at(1400, 0.012), {pressure, chipTemperature}, {"Temp<=900"}},
        {"a lower limit", at(1400, 0.01), {pressure, chipTemperature}, {"Temp>=500"}},
        {"limits of both kinds, and on a second quantity",
         at(1000, 0.01),
         {{Column::Np, 3, true}, chipTemperature},
         {"Temp>=880", "Temp<=1000", "M<=300"}},
        {"a percentage of an input at 0: no box", at(1400, 0.01), {{Column::Gam, 10, true}}, {"Temp<=900"}},
        {"a limit at 0, on an input at 0", at(1400, 0.01), {{Column::Gam, 2, false}}, {"Gam<=0", "Temp<=900"}},
        {"a corner that faults", at(1000, 0.01, 2), {{Column::Dc, 100, true}}, {"Temp<=900"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<Limit> limits;
        for (const std::string& text : c.limits) limits.push_back(parseLimit(text, Units::Own));
        std::vector<Tolerance> tolerances;
        for (const ByHand& t : c.tolerances) tolerances.push_back({t.input, Ext(t.amount), t.percent});

        const std::vector<PointOutcome> box = boxByHand(c.centre, c.tolerances);
        const Expected expected = expectedOf(box, limits);
        // Makes sure the case is what it claims to be, so that an unexpected fault cannot pass as
        // empty texts matching empty expectations.
        ASSERT_EQ(expected.margin.has_value(), c.whole);
        const BoxMarginColumns columns(tolerances, limits, Units::Own);
        std::vector<std::string> texts(columns.columns().size());
        // Only the centre's outcome is passed in; the corners calculated by hand serve the
        // expectation alone.
        columns.fill(box.front(), texts);

        // One column for each limited quantity, then the margin last. A wrong count stops the test
        // before texts is indexed.
        ASSERT_EQ(texts.size(), expected.worst.size() + 1);
        for (std::size_t q = 0; q < expected.worst.size(); ++q) {
            EXPECT_EQ(numberIn(texts[q]), expected.worst[q]) << columns.columns()[q].name;
        }
        EXPECT_EQ(numberIn(texts.back()), expected.margin);
    }
}

TEST(BoxMargin, ColumnsAreNamedByTheLimitedQuantities) {
    const std::vector<Limit> limits = {
        parseLimit("Temp<=900", Units::SI), parseLimit("p>=40", Units::SI), parseLimit("Temp>=100", Units::SI)};
    // Temp has two limits but gets one column, and the columns follow the order in which the
    // quantities are first limited.
    const BoxMarginColumns columns({{Column::S, Ext(3), true}}, limits, Units::SI);
    std::vector<std::string> named;
    for (const AddedColumn& c : columns.columns()) named.push_back(c.name + " " + c.unit);
    EXPECT_EQ(named, (std::vector<std::string>{"Temp.worst degC", "p.worst bar", "margin %"}));
}

}  // namespace
}  // namespace drill::study
