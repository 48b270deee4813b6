// The calculation's edge forces against the plain point-by-point
// evaluation: the same bits in every pass of whole calculations, in the
// per-edge results of force computations, and the same fault at the same
// step.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "drillcalc/model_calculation.h"
#include "forces/edge_forces.h"
#include "support/calc_support.h"
#include "support/point_by_point_forces.h"

namespace drill {
namespace {

using testing::bits;
using testing::computeEdgeForcesPointByPoint;
using testing::Fault;
using testing::faultOf;
using testing::inputs;
using testing::refinementCapExample;
using testing::tableFor;
using testing::typed;
using testing::workedExample;

struct CalculationCase {
    const char* label;
    InitialData initial;
};

// Every pass of a calculation, run again with the plain forces from the
// friction coefficient it started with, gives the pass's forces bit for bit.
// Each calculation runs twice on one object, so that the second starts from
// the carried loss coefficient.
TEST(PointByPoint, EveryPassOfWholeCalculations) {
    const std::vector<CalculationCase> cases = {
        {"worked example", workedExample()},
        {"one pass", inputs(100, 20, 30, 20, 5, 0, 10, 0.01)},
        {"thin feed", inputs(100, 20, 30, 20, 5, 0, 50, 0.001)},
        {"no feed, no pressure", inputs(1000, 20, 30, 20, 5, 0, 0, 0)},
        {"outer edge of no length", inputs(1000, 20, 30, 20, 0, 0, 50, 0.01)},
        {"inner edge of no length", inputs(1000, 20, 30, 20, 10, 0, 50, 0.01)},
        {"rake angle", inputs(1000, 20, 30, 20, 5, 10, 50, 0.01)},
        {"standstill", inputs(0, 20, 30, 20, 5, 0, 50, 0.01)},
        {"resonance", inputs(477.465, 20, 30, 20, 5, 0, 50, 0.01)},
        {"fast spindle", inputs(20000, 20, 45, 15, 3, -5, 120, 0.05)},
        {"negative diameter", inputs(1000, -20, 30, 20, 5, 0, 50, 0.01)},
        {"large drill", inputs(600, 300, 35, 25, 40, 6, 80, 0.08)},
        {"refinement cap", refinementCapExample()},
    };
    for (const auto& c : cases) {
        Calculation calc;
        for (int run = 1; run <= 2; ++run) {
            const CalculationResults& r = calc.run(c.initial, typed(100));
            const std::string label = std::string(c.label) + ", run " + std::to_string(run);
            ASSERT_GE(r.passes, 1) << label;
            for (const PassRecord& pass : r.passRecords()) {
                const EdgeForces plain =
                    computeEdgeForcesPointByPoint(c.initial, tableFor(c.initial), pass.muAtStart, typed(1));
                EXPECT_EQ(bits(plain.YT), bits(pass.YT)) << label;
                EXPECT_EQ(bits(plain.M), bits(pass.M)) << label;
                EXPECT_EQ(plain.edge(1).finestSubintervals, pass.innerSubintervals) << label;
                EXPECT_EQ(plain.edge(2).finestSubintervals, pass.outerSubintervals) << label;
                EXPECT_EQ(bits(plain.sigma), bits(r.sigma)) << label;
            }
            EXPECT_EQ(bits(r.passRecords().back().M), bits(r.M)) << label;
        }
    }
}

// Force computations at temperatures a calculation never uses (it always
// integrates at 1): a negative strength, and a hot one.  Every result of
// the force model agrees.
TEST(PointByPoint, ForceComputationsAtOtherTemperatures) {
    const ParameterTable table = tableFor(workedExample());
    const Real mu = typed(0.15);
    for (double Temp : {0.01, 300.0, 700.0}) {
        const EdgeForces fast = computeEdgeForces(workedExample(), table, mu, typed(Temp));
        const EdgeForces plain = computeEdgeForcesPointByPoint(workedExample(), table, mu, typed(Temp));
        const std::string label = "Temp = " + std::to_string(Temp);
        EXPECT_EQ(bits(fast.YT), bits(plain.YT)) << label;
        EXPECT_EQ(bits(fast.M), bits(plain.M)) << label;
        EXPECT_EQ(bits(fast.sigma), bits(plain.sigma)) << label;
        EXPECT_EQ(bits(fast.dynFactor), bits(plain.dynFactor)) << label;
        EXPECT_EQ(bits(fast.sumRadial), bits(plain.sumRadial)) << label;
        EXPECT_EQ(bits(fast.sumMoment), bits(plain.sumMoment)) << label;
        for (int e = 1; e <= kEdges; ++e) {
            const EdgeResult& a = fast.edge(e);
            const EdgeResult& b = plain.edge(e);
            EXPECT_EQ(bits(a.FEdgeA), bits(b.FEdgeA)) << label << ", edge " << e;
            EXPECT_EQ(bits(a.FChip), bits(b.FChip)) << label << ", edge " << e;
            EXPECT_EQ(bits(a.FRadial), bits(b.FRadial)) << label << ", edge " << e;
            EXPECT_EQ(bits(a.MEdge), bits(b.MEdge)) << label << ", edge " << e;
            EXPECT_EQ(a.finestSubintervals, b.finestSubintervals) << label << ", edge " << e;
            EXPECT_EQ(a.settled, b.settled) << label << ", edge " << e;
        }
    }
}

// A fault arises at the same step in both.
TEST(PointByPoint, FaultsAtTheSameStep) {
    struct Case {
        const char* label;
        InitialData initial;
        double Temp;
        Fault fault;
    };
    const std::vector<Case> cases = {
        // The strength law at the first point of the inner edge.
        {"Temp 0", workedExample(), 0, {kDivisionByZero, 402}},
        {"Temp below 0", workedExample(), -1, {kInvalidOperation, 402}},
        // A rake angle too large for the sine's argument reduction.
        {"huge rake angle", inputs(1000, 20, 30, 20, 5, 1e21, 50, 0.01), 1, {kInvalidOperation, 372}},
        // Moment densities that fit but whose running sum does not, at the
        // third and at the fourth inner point of the first pass.
        {"moment sum, third point", inputs(1000, 200, 30, 20, 50, 0, 50, 8e33), 1, {kOverflow, 359}},
        {"moment sum, fourth point", inputs(1000, 200, 30, 20, 50, 0, 50, 7e33), 1, {kOverflow, 359}},
    };
    for (const auto& c : cases) {
        const ParameterTable table = tableFor(c.initial);
        const Real mu = typed(0.15);
        EXPECT_EQ(faultOf([&] { computeEdgeForces(c.initial, table, mu, typed(c.Temp)); }), c.fault) << c.label;
        EXPECT_EQ(faultOf([&] { computeEdgeForcesPointByPoint(c.initial, table, mu, typed(c.Temp)); }), c.fault)
            << c.label;
    }
}

}  // namespace
}  // namespace drill
