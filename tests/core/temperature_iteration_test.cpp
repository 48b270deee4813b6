// The heat balance and the temperature iteration, pass by pass, through the
// library entry point.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "drillcalc/model_calculation.h"
#include "support/calc_support.h"

namespace drill {
namespace {

using testing::bits;
using testing::Fault;
using testing::faultOf;
using testing::inputs;
using testing::matchesFigure;
using testing::typed;
using testing::workedExample;

// The figures were worked out apart from the program, with 60-digit
// arithmetic (mpmath) from the stored table entries, the forces in closed
// form (tests/core/edge_forces_test.cpp gives how: YT = 57.193649, and M =
// 299.56445 kG·cm with mu 0.15, 289.91262 with the second pass's mu).  With
// omega = 1000 × 3.14159 / 30 = 104.71967 rad/s:
//   Pass 1 (lossCoef 0):
//     QZ      = (omega × 0 + M) × 9.81 × omega / (4.187 × 100) = 734.99539 cal/s;
//     QZstr   = S Tstr omega PI (20² / 400) × 125 × 0.0078 / 1.3 = 246.73971;
//     QZsoz   = Qsoz (0.35² PI/4 × 0.6 × 1000 × √(50 × 1.96 / 0.9) = 602.37738) × 1 × 0.0009 × 450 = 243.96284;
//     HeatNet = 734.99539 − 246.73971 − 243.96284 = 244.29284;
//     Temp    = HeatNet / (PI × 0.09 × 0.05 × 20 = 0.28274312) = 864.00983.
//   Pass 2: mu = 0.2 e^(−1.5 v) + 0.005 e^(1.5 v) at v = 20 × omega / 2000 =
//   1.0471967 m/s: 0.065628324; lossCoef = omega × 0.001 + 0.05 = 0.15471968:
//     QZ      = (omega × 0.15471968 + 289.91262) × 9.81 × omega / 418.7 = 751.06703;
//     HeatNet = 751.06703 − 246.73971 − 243.96284 = 260.36448;
//     Temp    = 920.85169, dTemp = 56.841860;
//     Mscaled = 289.91263 / (2 × 1.23 × 0.2) = 589.25331 kG/cm².
TEST(TemperatureIteration, WorkedExampleThreePasses) {
    Calculation calc;
    const CalculationResults& r = calc.run(workedExample(), typed(100));
    const auto passes = r.passRecords();
    ASSERT_EQ(passes.size(), 3u);

    // Pass 1: mu = 0.15, lossCoef = 0.
    const PassRecord& p1 = passes[0];
    EXPECT_EQ(p1.muAtStart.value(), 0.15f);
    EXPECT_EQ(p1.lossCoefAtStart.value(), 0.0f);
    EXPECT_TRUE(matchesFigure(p1.M, "299.56"));
    EXPECT_TRUE(matchesFigure(p1.YT, "57.194"));
    EXPECT_TRUE(matchesFigure(p1.QZ, "735.00"));
    EXPECT_TRUE(matchesFigure(p1.HeatNet, "244.29"));
    EXPECT_TRUE(matchesFigure(p1.Temp, "864.01"));
    EXPECT_EQ(bits(p1.dTemp), bits(p1.Temp));
    EXPECT_EQ(p1.innerSubintervals, 10);
    EXPECT_EQ(p1.outerSubintervals, 10);

    // Pass 2 with the friction and loss of the current speed.
    const PassRecord& p2 = passes[1];
    EXPECT_TRUE(matchesFigure(p2.muAtStart, "0.065628"));
    EXPECT_TRUE(matchesFigure(p2.lossCoefAtStart, "0.15472"));
    EXPECT_TRUE(matchesFigure(p2.M, "289.91"));
    EXPECT_TRUE(matchesFigure(p2.QZ, "751.07"));
    EXPECT_TRUE(matchesFigure(p2.HeatNet, "260.36"));
    EXPECT_TRUE(matchesFigure(p2.Temp, "920.85"));
    EXPECT_TRUE(matchesFigure(p2.dTemp, "56.84"));

    // Pass 3 starts from the same mu and lossCoef and repeats pass 2 exactly.
    const PassRecord& p3 = passes[2];
    for (auto field : {&PassRecord::muAtStart,
                       &PassRecord::lossCoefAtStart,
                       &PassRecord::M,
                       &PassRecord::YT,
                       &PassRecord::QZ,
                       &PassRecord::HeatNet,
                       &PassRecord::Temp}) {
        EXPECT_EQ(bits(p3.*field), bits(p2.*field));
    }
    EXPECT_EQ(p3.dTemp.value(), 0.0f);

    EXPECT_EQ(r.passes, 3);
    EXPECT_EQ(r.dTemp.value(), 0.0f);
    EXPECT_EQ(r.sigma.value(), 3090.0f);
    EXPECT_TRUE(matchesFigure(r.Qsoz, "602.38"));
    EXPECT_TRUE(matchesFigure(r.YT, "57.194"));
    EXPECT_TRUE(matchesFigure(r.M, "289.91"));
    EXPECT_TRUE(matchesFigure(r.Temp, "920.85"));
    EXPECT_TRUE(matchesFigure(r.HeatNet, "260.36"));
    EXPECT_TRUE(matchesFigure(r.Mscaled, "589.25"));
    EXPECT_TRUE(matchesFigure(r.QZstr, "246.74"));
    EXPECT_TRUE(matchesFigure(r.QZsoz, "243.96"));
    EXPECT_TRUE(matchesFigure(r.mu, "0.065628"));
    EXPECT_TRUE(matchesFigure(r.lossCoef, "0.15472"));
}

// Too little heat: the net heat is raised to 0.01 and the temperature stays
// below 0.2, so one pass ends the iteration with dTemp = Temp.  Worked out
// as above: at 100 rev/min (omega 10.471967) M = 117.84865, so QZ =
// 117.84865 × 9.81 × 10.471967 / 418.7 = 28.914715; the chips take 24.673970
// and the coolant at 10 kG/cm² (Qsoz 269.39136) 109.10350, 133.77747 in all;
// Temp = 0.01 / 0.28274312 = 0.035367792.
TEST(TemperatureIteration, OnePassWhenTheHeatIsCarriedAway) {
    Calculation calc;
    const CalculationResults& r = calc.run(inputs(100, 20, 30, 20, 5, 0, 10, 0.01), typed(100));
    EXPECT_EQ(r.passes, 1);
    EXPECT_TRUE(matchesFigure(r.QZ, "28.915"));
    EXPECT_TRUE(matchesFigure(Real(r.QZstr + r.QZsoz), "133.78"));
    EXPECT_EQ(r.HeatNet.value(), 0.01f);
    EXPECT_TRUE(matchesFigure(r.Temp, "0.035368"));
    EXPECT_EQ(bits(r.dTemp), bits(r.Temp));
}

// The loss coefficient is the one quantity a calculation hands to the next.
// Without feed and pressure the first calculation of a run makes no heat at
// all; the same inputs recalculated start with the loss of the first.
// Worked out: with no feed M = 0, so the heat is the loss torque's alone,
// QZ = omega × 0.15471968 × 9.81 × omega / 418.7 = 39.752842 cal/s at omega
// 104.71967, and Temp = 39.752842 / 0.28274312 = 140.59703.
TEST(TemperatureIteration, LossCoefficientCarriesIntoTheNextCalculation) {
    const InitialData idle = inputs(1000, 20, 30, 20, 5, 0, 0, 0);
    Calculation calc;

    const CalculationResults first = calc.run(idle, typed(100));
    EXPECT_EQ(first.passes, 1);
    EXPECT_EQ(first.M.value(), 0.0f);
    EXPECT_EQ(first.QZ.value(), 0.0f);
    EXPECT_EQ(first.HeatNet.value(), 0.01f);
    EXPECT_EQ(first.sigma.value(), 0.0f);
    EXPECT_TRUE(matchesFigure(first.Temp, "0.035368"));
    EXPECT_TRUE(matchesFigure(first.lossCoef, "0.15472"));

    const CalculationResults second = calc.run(idle, typed(100));
    EXPECT_EQ(second.passes, 2);
    EXPECT_EQ(bits(second.HeatNet), bits(second.QZ));
    EXPECT_TRUE(matchesFigure(second.QZ, "39.753"));
    EXPECT_TRUE(matchesFigure(second.Temp, "140.60"));
    EXPECT_EQ(second.dTemp.value(), 0.0f);

    // From here on the carried value no longer changes anything.
    const CalculationResults third = calc.run(idle, typed(100));
    EXPECT_EQ(third.passes, second.passes);
    EXPECT_EQ(bits(third.Temp), bits(second.Temp));
    EXPECT_EQ(bits(third.QZ), bits(second.QZ));
    EXPECT_EQ(bits(third.dTemp), bits(second.dTemp));

    // A fresh object is a fresh run.
    Calculation fresh;
    EXPECT_EQ(bits(fresh.run(idle, typed(100)).Temp), bits(first.Temp));
}

// The chip temperature enters the chip heat as a factor; the results give
// it back with the coolant's temperature rise for the report.
TEST(TemperatureIteration, ChipTemperature) {
    Calculation atHundred, atTwoHundred;
    const Real chipHeat = atHundred.run(workedExample(), typed(100)).QZstr;
    const CalculationResults& r = atTwoHundred.run(workedExample(), typed(200));
    EXPECT_EQ(r.QZstr.value(), 2 * chipHeat.value());
    EXPECT_EQ(r.Tstr.value(), 200.0f);
    EXPECT_EQ(r.Tsoz.value(), 1.0f);
}

TEST(TemperatureIteration, Faults) {
    struct Case {
        const char* label;
        InitialData initial;
        Fault fault;
    };
    const std::vector<Case> cases = {
        // No diameter: the temperature divides by the drill radius, after
        // the first pass's forces and heat balance.
        {"Dc = 0", inputs(1000, 0, 30, 20, 5, 0, 50, 0.01), {kDivisionByZero, 510}},
        // A negative pressure: the root of the jet speed is invalid.
        {"p < 0", inputs(1000, 20, 30, 20, 5, 0, -50, 0.01), {kInvalidOperation, 252}},
        // A pressure whose jet term does not fit a Real.
        {"huge p", inputs(1000, 20, 30, 20, 5, 0, 2e38, 0.01), {kOverflow, 251}},
    };
    for (const auto& c : cases) {
        Calculation calc;
        EXPECT_EQ(faultOf([&] { calc.run(c.initial, typed(100)); }), c.fault) << c.label;
        EXPECT_EQ(calc.results().passes, 0) << c.label;  // no results of a calculation that faulted
    }
}

// A fault ends the run, wherever it arises: the calculation after it is the
// first of a new run, starting from no loss coefficient, whatever the
// faulted one had computed before it failed.  So the point after it gives
// what it gives as the first calculation of a run.
TEST(TemperatureIteration, AFaultEndsTheRun) {
    struct Case {
        const char* label;
        InitialData faulting;
    };
    const std::vector<Case> cases = {
        // Before the first pass's forces.
        {"in the coolant flow", inputs(1000, 20, 30, 20, 5, 0, -50, 0.01)},
        // After the first pass's heat balance has computed a loss coefficient.
        {"in the temperature", inputs(1000, 0, 30, 20, 5, 0, 0, 0.01)},
        // In the strength law of the force integration.
        {"in the forces", inputs(1000, 20, 30, 20, 5, 1e21, 50, 0.01)},
    };
    const InitialData next = inputs(2000, 20, 30, 20, 5, 0, 50, 0.01);
    Calculation fresh;
    const CalculationResults firstOfRun = fresh.run(next, typed(100));
    EXPECT_EQ(firstOfRun.passes, 1);
    EXPECT_TRUE(matchesFigure(firstOfRun.M, "133.49199"));
    for (const auto& c : cases) {
        Calculation calc;
        calc.run(inputs(500, 20, 30, 20, 5, 0, 50, 0.01), typed(100));  // a run with a loss coefficient
        EXPECT_TRUE(faultOf([&] { calc.run(c.faulting, typed(100)); })) << c.label;
        const CalculationResults after = calc.run(next, typed(100));
        EXPECT_EQ(after.passes, firstOfRun.passes) << c.label;
        EXPECT_EQ(bits(after.M), bits(firstOfRun.M)) << c.label;
        EXPECT_EQ(bits(after.Temp), bits(firstOfRun.Temp)) << c.label;
        EXPECT_EQ(after.passRecords().front().lossCoefAtStart.value(), 0.0f) << c.label;
    }
}

}  // namespace
}  // namespace drill
