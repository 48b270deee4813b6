// What a study says of a point besides the calculation's figures: the
// warnings under which a figure is no physical answer, the shop-floor
// quantities, and SI values written as the shortest text that stores back.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "point_model.h"
#include "runner.h"
#include "support/example_inputs.h"
#include "support/real_values.h"
#include "typed_value.h"
#include "warnings.h"

namespace drill {
namespace {

using study::Column;
using study::PointOutcome;
using study::Units;
using testing::inputs;
using testing::typed;

PointOutcome calculated(const InitialData& initial) {
    CalculationInputs in;
    in.initial = initial;
    in.Tstr = typed(100);
    Calculation calc;
    return study::calculatePoint(in, calc);
}

std::string warningsText(const PointOutcome& point) {
    std::string text;
    study::appendWarnings(text, study::warningsOf(point));
    return text;
}

TEST(PointWarnings, OfRealCalculations) {
    struct Case {
        const char* what;
        InitialData in;
        const char* warnings;
    };
    const std::vector<Case> cases = {
        {"the worked example", testing::workedExample(), ""},
        // More heat leaves with the chips and the coolant than is made: the
        // net heat is held at its floor and the temperature means nothing.
        {"4700 rpm at 0.05 cm/rev", inputs(4700, 20, 30, 20, 5, 0, 50, 0.05), "heat-clamped;friction-runaway"},
        {"1900 rpm at 0.024 cm/rev", inputs(1900, 20, 30, 20, 5, 0, 50, 0.024), ""},
        {"a spindle at rest", inputs(0, 20, 30, 20, 5, 0, 50, 0.01), "heat-clamped;speed-not-positive"},
        // Below the edge layer the chip force turns: a negative thrust.
        {"6000 rpm at 0.001 cm/rev",
         inputs(6000, 20, 30, 20, 5, 0, 50, 0.001),
         "heat-clamped;negative-thrust;feed-below-edge-layer;friction-runaway"},
        {"no feed",
         inputs(1000, 20, 30, 20, 5, 0, 50, 0),
         "heat-clamped;negative-thrust;negative-torque;feed-not-positive"},
        // Nothing carries the heat away but the chips: 1784 °C.
        {"no coolant pressure", inputs(1000, 20, 30, 20, 5, 0, 0, 0.01), "pressure-not-positive;above-melting"},
        {"the point on the axis", inputs(1000, 20, 30, 20, 10, 0, 50, 0.01), "point-outside-drill"},
        {"an offset outwards", inputs(1000, 20, 30, 20, -1, 0, 50, 0.01), "point-outside-drill"},
        {"an outer edge at 90°", inputs(1000, 20, 90, 20, 5, 0, 50, 0.01), "outer-angle-out-of-range;above-melting"},
        {"an inner edge below 0°", inputs(1000, 20, 30, -5, 5, 0, 50, 0.01), "inner-angle-out-of-range"},
        {"a rake of 90°", inputs(1000, 20, 30, 20, 5, 90, 50, 0.01), "heat-clamped;rake-out-of-range"},
        {"a drill so large that an edge's integral never settles",
         testing::refinementCapExample(),
         "refinement-capped;above-melting"},
    };
    for (const Case& c : cases) {
        const PointOutcome point = calculated(c.in);
        if (point.faulted) {
            ADD_FAILURE() << c.what << ": faulted with error " << static_cast<int>(point.error);
            continue;
        }
        EXPECT_EQ(warningsText(point), c.warnings) << c.what;
    }
}

// The guards against figures beyond the model's physics, each at its
// threshold: the last value that passes and the first that warns, by a real
// calculation on the worked example's drill unless said otherwise.
TEST(PointWarnings, PlausibilityGuardsAtTheirThresholds) {
    struct Case {
        const char* what;
        InitialData in;
        const char* warnings;
    };
    const std::vector<Case> cases = {
        // The iteration stops after its first pass when that pass's
        // temperature is below 0.2 °C.  At 2121 rev/min the first pass
        // (friction 0.15, no loss torque) finds 0.142 °C at 0.049 cm/rev and
        // stops: 0.04901 cm/rev finds 0.242 °C, and its later passes 1076 °C.
        {"one pass of 0.14 °C", inputs(2121, 20, 30, 20, 5, 0, 50, 0.049), "no-heat"},
        {"three passes after 0.24 °C", inputs(2121, 20, 30, 20, 5, 0, 50, 0.04901), ""},
        {"one pass of 0.041 °C", inputs(2121, 20, 30, 20, 5, 0, 50, 0.04899), "no-heat"},
        // A net heat held at its floor is said once, by heat-clamped.
        {"one pass of no net heat", inputs(2121, 20, 30, 20, 5, 0, 50, 0.04898), "heat-clamped"},
        // The temperature rises by about 111 °C per 0.001 cm/rev.
        {"1399.92 °C", inputs(1000, 20, 30, 20, 5, 0, 50, 0.014312), ""},
        {"1400.03 °C", inputs(1000, 20, 30, 20, 5, 0, 50, 0.014313), "above-melting"},
        {"an outer edge at 89°: 35,467 °C", inputs(1000, 20, 89, 20, 5, 0, 50, 0.01), "above-melting"},
        // A magnification of 2 or more from 344.7 to 572.7 rev/min on a 20 mm
        // drill (0.361 to 0.600 m/s at the periphery).
        {"344 rev/min", inputs(344, 20, 30, 20, 5, 0, 50, 0.005), ""},
        {"345 rev/min", inputs(345, 20, 30, 20, 5, 0, 50, 0.005), "near-resonance"},
        {"572 rev/min", inputs(572, 20, 30, 20, 5, 0, 50, 0.0025), "near-resonance"},
        {"573 rev/min", inputs(573, 20, 30, 20, 5, 0, 50, 0.0025), ""},
        {"420 rev/min, 80 kG/cm², 0.0022 cm/rev: 875 °C", inputs(420, 20, 30, 20, 5, 0, 80, 0.0022), "near-resonance"},
        // The stem tube is 14.5143 mm across outside.
        {"a drill of 14.514 mm", inputs(1000, 14.514, 30, 20, 5, 0, 50, 0.005), "stem-larger-than-drill"},
        {"a drill of 14.515 mm", inputs(1000, 14.515, 30, 20, 5, 0, 50, 0.005), ""},
    };
    for (const Case& c : cases) {
        const PointOutcome point = calculated(c.in);
        ASSERT_FALSE(point.faulted) << c.what;
        EXPECT_EQ(warningsText(point), c.warnings) << c.what;
    }
}

// The thresholds that the results are compared with, at the value itself:
// the worked example's results with one figure set.
TEST(PointWarnings, ResultThresholdsIncludeTheirValue) {
    struct Case {
        const char* what;
        void (*set)(CalculationResults&);
        const char* warnings;
    };
    const std::vector<Case> cases = {
        {"1400 °C", [](CalculationResults& r) { r.Temp = typed(1400); }, "above-melting"},
        {"just below 1400 °C",
         [](CalculationResults& r) { r.Temp = Real::fromFloat(std::nextafter(1400.0f, 0.0f)); },
         ""},
        {"a magnification of 2", [](CalculationResults& r) { r.magnification = typed(2); }, "near-resonance"},
        {"just below 2",
         [](CalculationResults& r) { r.magnification = Real::fromFloat(std::nextafter(2.0f, 0.0f)); },
         ""},
    };
    const PointOutcome example = calculated(testing::workedExample());
    ASSERT_EQ(warningsText(example), "");
    for (const Case& c : cases) {
        PointOutcome point = example;
        c.set(point.results);
        EXPECT_EQ(warningsText(point), c.warnings) << c.what;
    }
}

// A point that faulted has the warnings of its inputs alone: its results
// are none.  A diameter of 0 divides by zero.
TEST(PointWarnings, OfAFaultedPointOnlyItsInputs) {
    const PointOutcome point = calculated(inputs(1000, 0, 30, 20, 5, 0, 50, 0.01));
    ASSERT_TRUE(point.faulted);
    EXPECT_EQ(warningsText(point), "diameter-not-positive;point-outside-drill");
}

// The shop-floor quantities of the worked example (Np 1000 rev/min, Dc 20
// mm, S 0.01 cm/rev, stored as the float 0.0099999997764825820922851562
// cm), worked out with 60-digit arithmetic from the stored inputs and the
// torque M = 289.91262817382812 kG·cm (the float of the calculation's
// 289.91263):
//   vc  = π · 20 mm · 1000 /min / 1000 = 20π = 62.831853071795865 m/min,
//         held as 62.831852;
//   vf  = 0.0099999997764825821 cm · 10 · 1000 /min = 99.999997764825821
//         mm/min, held as 100 (the float nearest it);
//   Pc  = M in N·m (× 9.80665 / 100 = 28.430716750808716) × ω (2π · 1000
//         / 60 = 104.71975511965977 rad/s) / 1000 = 2.9772576960210979 kW,
//         held as 2.9772577;
//   MRR = π/4 · (2 cm)² · vf (9.9999997764825821 cm/min) =
//         31.415925833697254 cm³/min, held as 31.415926.
TEST(ShopFloorQuantities, OfTheWorkedExample) {
    const PointOutcome point = calculated(testing::workedExample());
    ASSERT_FALSE(point.faulted);
    ASSERT_EQ(point.results.M.value(), 289.91263f);
    struct Case {
        Column column;
        double worked;
        const char* text;
    };
    const std::vector<Case> cases = {
        {Column::vc, 62.831853071795865, "62.831852"},
        {Column::vf, 99.999997764825821, "100"},
        {Column::Pc, 2.9772576960210979, "2.9772577"},
        {Column::MRR, 31.415925833697254, "31.415926"},
    };
    for (const Case& c : cases) {
        const std::string name(study::symbol(c.column));
        // Computed in double precision from the stored values: within a few
        // units of its last place of the exact figure.
        EXPECT_NEAR(study::shopFloorValue(c.column, point), c.worked, c.worked * 1e-15) << name;
        std::string own;
        std::string si;
        study::appendQuantityText(own, c.column, point, Units::Own);
        study::appendQuantityText(si, c.column, point, Units::SI);
        EXPECT_EQ(own, c.text) << name;
        EXPECT_EQ(si, c.text) << name << ": the same units in either";
    }
}

// A shop-floor figure is held as a float is stored: one just above the
// largest float rounds down to it, one further on is no value at all (its
// text empty), whatever the sign.  The points are made up, the results
// only the torque: no calculation reaches such a power or removal rate.
TEST(ShopFloorQuantities, BeyondTheLargestFloat) {
    struct Case {
        const char* what;
        double Np, Dc, S, M;
        Column column;
        const char* text;
    };
    constexpr double kLargest = 3.4028234663852886e38;
    const std::vector<Case> cases = {
        // 3.4028235e38 · 1.0000000149: below the half-way point to 2^128.
        {"a feed rate that rounds down", kLargest, 1, 0.1, 0, Column::vf, "3.4028235e+38"},
        {"a feed rate beyond", kLargest, 1, 0.11, 0, Column::vf, ""},
        {"a cutting speed beyond, backwards", -3.4e38, 1000, 0, 0, Column::vc, ""},
        {"a power beyond", 1e30, 20, 0.01, 3e38, Column::Pc, ""},
        {"a removal rate beyond", 1e30, 1e20, 1, 0, Column::MRR, ""},
        {"a removal rate within", 1e30, 1e5, 1, 0, Column::MRR, "7.853982e+37"},
    };
    for (const Case& c : cases) {
        PointOutcome point;
        point.inputs.initial = inputs(c.Np, c.Dc, 30, 20, 5, 0, 50, c.S);
        point.results.M = typed(c.M);
        std::string text;
        study::appendQuantityText(text, c.column, point, Units::Own);
        EXPECT_EQ(text, c.text) << c.what;
        EXPECT_EQ(study::heldValue(c.column, point).has_value(), *c.text != '\0') << c.what;
    }
}

// In SI units a value is written as the shortest text that, read as the SI
// value it is, stores as the same float: every bit recovered, no digit more.
TEST(SiValueText, ShortestTextThatStoresBack) {
    std::mt19937 random(20261225);
    std::uniform_real_distribution<float> exponent(-6, 6);
    for (const Column c : {Column::p, Column::S, Column::YT, Column::M, Column::Qsoz, Column::QZ, Column::Mscaled}) {
        const double factor = study::info(c).siFactor;
        for (int k = 0; k < 3000; ++k) {
            const Real stored = Real::fromFloat(std::pow(10.0f, exponent(random)) * (k % 7 == 0 ? -1.0f : 1.0f));
            std::string text;
            study::appendValueText(text, stored, c, Units::SI);
            const std::optional<Real> back = study::storeTyped(text, factor);
            ASSERT_TRUE(back.has_value()) << text;
            ASSERT_EQ(testing::bits(*back), testing::bits(stored)) << study::symbol(c) << " " << text;
            // A digit fewer does not store back so.
            const int digits = static_cast<int>(testing::significantDigits(text).size());
            if (digits <= 1) continue;
            const std::string shorter = testing::withDigits(std::strtod(text.c_str(), nullptr), digits - 1);
            const std::optional<Real> fewer = study::storeTyped(shorter, factor);
            EXPECT_FALSE(fewer && testing::bits(*fewer) == testing::bits(stored))
                << study::symbol(c) << ": " << text << " where " << shorter << " will do";
        }
    }
    // What is typed in SI units is written as typed.
    for (const auto& [c, typedText] : std::vector<std::pair<Column, const char*>>{
             {Column::p, "50"}, {Column::p, "49.03325"}, {Column::S, "0.1"}, {Column::S, "0.13"}}) {
        const std::optional<Real> stored = study::storeTyped(typedText, study::info(c).siFactor);
        ASSERT_TRUE(stored.has_value());
        std::string text;
        study::appendValueText(text, *stored, c, Units::SI);
        EXPECT_EQ(text, typedText);
    }
}

}  // namespace
}  // namespace drill
