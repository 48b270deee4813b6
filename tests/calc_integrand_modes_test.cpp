// The faster integration (force densities once per edge, shared angles)
// against the reference that evaluates every point in full: the same bits
// in every stored quantity, and the same fault at the same step and point.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "forces/edge_forces.h"
#include "model/calculation.h"
#include "params/parameters.h"
#include "support/calc_support.h"

namespace drill {
namespace {

using testing::bits;
using testing::Fault;
using testing::faultOf;
using testing::forcesAt;
using testing::inputs;
using testing::refinementCapExample;
using testing::setUpFor;
using testing::typed;
using testing::workedExample;

using Snapshot = std::vector<std::pair<std::string, std::uint32_t>>;

// Every stored quantity of the state, by name and bit pattern.
Snapshot snapshot(const CalcState& s) {
    Snapshot out;
    auto add = [&](const std::string& name, Real r) { out.emplace_back(name, bits(r)); };
#define DRILL_ADD(field) add(#field, s.field)
    DRILL_ADD(PI);
    DRILL_ADD(mu);
    DRILL_ADD(sigma);
    DRILL_ADD(lossCoef);
    DRILL_ADD(tenthDegree);
    DRILL_ADD(jetTerm);
    DRILL_ADD(Qsoz);
    DRILL_ADD(vCut);
    DRILL_ADD(vCutMag);
    DRILL_ADD(strengthExponent);
    DRILL_ADD(hEdge);
    DRILL_ADD(psiEdge);
    DRILL_ADD(gamRad);
    DRILL_ADD(psiRake);
    DRILL_ADD(kThick);
    DRILL_ADD(dynTerm);
    DRILL_ADD(speedTerm);
    DRILL_ADD(ampSquare);
    DRILL_ADD(dynFactor);
    DRILL_ADD(tolerance);
    DRILL_ADD(difference);
    DRILL_ADD(previousMoment);
    DRILL_ADD(edgeBase);
    DRILL_ADD(rStart);
    DRILL_ADD(rEnd);
    DRILL_ADD(phiEdge);
    DRILL_ADD(frictionAngle);
    DRILL_ADD(edgeMomentCoef);
    DRILL_ADD(shearAngle);
    DRILL_ADD(nSub);
    DRILL_ADD(hStep);
    DRILL_ADD(qEdgeA);
    DRILL_ADD(qChip);
    DRILL_ADD(qEdgeB);
    DRILL_ADD(qMoment);
    DRILL_ADD(startEdgeA);
    DRILL_ADD(startChip);
    DRILL_ADD(startMoment);
    DRILL_ADD(endEdgeA);
    DRILL_ADD(endChip);
    DRILL_ADD(endMoment);
    DRILL_ADD(endTermEdgeA);
    DRILL_ADD(endTermChip);
    DRILL_ADD(endTermMoment);
    DRILL_ADD(sumQEdgeA);
    DRILL_ADD(sumQChip);
    DRILL_ADD(sumQMoment);
    DRILL_ADD(k);
    DRILL_ADD(r);
    DRILL_ADD(sumRadial);
    DRILL_ADD(sumMoment);
    DRILL_ADD(torqueHalf);
    DRILL_ADD(YT);
    DRILL_ADD(M);
    DRILL_ADD(Temp);
    DRILL_ADD(TempPrev);
    DRILL_ADD(dTemp);
    DRILL_ADD(QZ);
    DRILL_ADD(QZstr);
    DRILL_ADD(QZsoz);
    DRILL_ADD(HeatNet);
    DRILL_ADD(Mscaled);
    DRILL_ADD(stemArea);
    DRILL_ADD(stemWall);
    DRILL_ADD(stemSection);
#undef DRILL_ADD
    for (int e = 1; e <= kEdges; ++e) {
        const std::string edge = "(" + std::to_string(e) + ")";
        add("FEdgeA" + edge, s.FEdgeA[e]);
        add("FChip" + edge, s.FChip[e]);
        add("FRadial" + edge, s.FRadial[e]);
        add("MEdge" + edge, s.MEdge[e]);
        out.emplace_back("finestSubintervals" + edge, s.finestSubintervals[e]);
    }
    for (int i = 0; i <= 80; ++i) add("P(" + std::to_string(i) + ")", s.P[i]);
    out.emplace_back("passes", s.passes);
    return out;
}

void expectSameStoredValues(const CalcState& fast, const CalcState& reference, const std::string& label) {
    const Snapshot a = snapshot(fast);
    const Snapshot b = snapshot(reference);
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].second, b[i].second) << label << ": " << a[i].first;
    }
}

struct CalculationCase {
    const char* label;
    InitialData initial;
};

// Whole calculations, each run twice on the same object so that the second
// starts from the carried loss coefficient.
TEST(IntegrandModes, CalculationsStoreTheSameBits) {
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
        Calculation fast(IntegrandEvaluation::RadiusTermsOnce);
        Calculation reference(IntegrandEvaluation::EveryPoint);
        for (int run = 1; run <= 2; ++run) {
            fast.run(c.initial);
            reference.run(c.initial);
            expectSameStoredValues(
                fast.state(), reference.state(), std::string(c.label) + ", run " + std::to_string(run));
        }
    }
}

// Force computations at temperatures a calculation never uses (it always
// integrates at 1): a negative strength, and a hot one.
TEST(IntegrandModes, ForceComputationsStoreTheSameBits) {
    for (double Temp : {0.01, 300.0, 700.0}) {
        CalcState fast, reference;
        reference.integrandEvaluation = IntegrandEvaluation::EveryPoint;
        for (CalcState* s : {&fast, &reference}) {
            setUpFor(*s, workedExample());
            forcesAt(*s, Temp);
        }
        expectSameStoredValues(fast, reference, "Temp = " + std::to_string(Temp));
    }
}

// A fault arises at the same step, and at the same point of the same pass.
TEST(IntegrandModes, FaultsAtTheSameStepAndPoint) {
    struct Case {
        const char* label;
        InitialData initial;
        double Temp;
        Fault fault;
        float k;  // the inner point reached; 0 while still at the ends
    };
    const std::vector<Case> cases = {
        // The strength law at the first point of the inner edge.
        {"Temp 0", workedExample(), 0, {kDivisionByZero, 402}, 0},
        {"Temp below 0", workedExample(), -1, {kInvalidOperation, 402}, 0},
        // A rake angle too large for the sine's argument reduction.
        {"huge rake angle", inputs(1000, 20, 30, 20, 5, 1e21, 50, 0.01), 1, {kInvalidOperation, 372}, 0},
        // Moment densities that fit but whose running sum does not.
        {"moment sum, third point", inputs(1000, 200, 30, 20, 50, 0, 50, 8e33), 1, {kOverflow, 359}, 3},
        {"moment sum, fourth point", inputs(1000, 200, 30, 20, 50, 0, 50, 7e33), 1, {kOverflow, 359}, 4},
    };
    for (const auto& c : cases) {
        CalcState fast, reference;
        reference.integrandEvaluation = IntegrandEvaluation::EveryPoint;
        std::vector<std::optional<Fault>> faults;
        for (CalcState* s : {&fast, &reference}) {
            setUpFor(*s, c.initial);
            s->Temp = typed(c.Temp);
            faults.push_back(faultOf([&] { computeEdgeForces(*s); }));
        }
        EXPECT_EQ(faults[0], c.fault) << c.label;
        EXPECT_EQ(faults[1], c.fault) << c.label;
        EXPECT_EQ(fast.k.value(), c.k) << c.label;
        expectSameStoredValues(fast, reference, c.label);
    }
}

}  // namespace
}  // namespace drill
