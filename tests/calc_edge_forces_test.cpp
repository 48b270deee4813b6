// The edge-force integration: axial force YT and torque M.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "forces/edge_forces.h"
#include "model/state.h"
#include "params/parameters.h"
#include "support/calc_support.h"

namespace drill {
namespace {

using testing::forcesAt;
using testing::inputs;
using testing::matchesFigure;
using testing::refinementCapExample;
using testing::setUpFor;
using testing::typed;
using testing::workedExample;

// The forces as the first pass of a calculation computes them: mu = 0.15
// from the set-up, Temp = 1.
CalcState forcesAtReferenceTemperature(const InitialData& initial, double Temp = 1) {
    CalcState s = setUpFor(initial);
    forcesAt(s, Temp);
    return s;
}

TEST(EdgeForces, WorkedExampleFirstPass) {
    const CalcState s = forcesAtReferenceTemperature(workedExample());
    EXPECT_TRUE(matchesFigure(s.YT, "57.194"));
    EXPECT_TRUE(matchesFigure(s.M, "299.56"));
    EXPECT_TRUE(matchesFigure(s.dynFactor, "3.0689"));
    EXPECT_EQ(s.sigma.value(), 3090.0f);
    // Both moment integrals settle after the first doubling.
    EXPECT_EQ(s.finestSubintervals[1], 10);
    EXPECT_EQ(s.finestSubintervals[2], 10);
}

// A feed thinner than the edge layer gives the chip layer a negative force.
TEST(EdgeForces, FeedThinnerThanEdgeLayer) {
    const CalcState s = forcesAtReferenceTemperature(inputs(100, 20, 30, 20, 5, 0, 50, 0.001));
    EXPECT_LT(s.qChip.value(), 0.0f);
    EXPECT_TRUE(matchesFigure(s.YT, "-7.0956"));
}

TEST(EdgeForces, SignsAndVanishingTotals) {
    // No feed: no strength, so nothing anywhere.
    const CalcState noFeed = forcesAtReferenceTemperature(inputs(1000, 20, 30, 20, 5, 0, 50, 0));
    EXPECT_EQ(noFeed.YT.value(), 0.0f);
    EXPECT_EQ(noFeed.M.value(), 0.0f);
    // Above about 653 degrees the strength, and with it every force, turns
    // negative.
    const CalcState hot = forcesAtReferenceTemperature(workedExample(), 700);
    EXPECT_LT(hot.sigma.value(), 0.0f);
    EXPECT_LT(hot.YT.value(), 0.0f);
    EXPECT_LT(hot.M.value(), 0.0f);
    // Equal approach angles on edges of equal length: the radial forces cancel.
    const CalcState equal = forcesAtReferenceTemperature(inputs(1000, 20, 30, 30, 5, 0, 50, 0.01));
    EXPECT_NEAR(equal.sumRadial.value(), 0.0f, 1e-5f);
}

// An edge of no length integrates to 0; the other edge alone contributes.
TEST(EdgeForces, EdgeOfNoLength) {
    struct Case {
        double m;
        int emptyEdge;
    };
    for (const Case c : {Case{0, 2}, Case{10, 1}}) {
        const CalcState s = forcesAtReferenceTemperature(inputs(1000, 20, 30, 20, c.m, 0, 50, 0.01));
        EXPECT_EQ(s.FEdgeA[c.emptyEdge].value(), 0.0f) << "m = " << c.m;
        EXPECT_EQ(s.FChip[c.emptyEdge].value(), 0.0f) << "m = " << c.m;
        EXPECT_EQ(s.MEdge[c.emptyEdge].value(), 0.0f) << "m = " << c.m;
        EXPECT_NE(s.MEdge[3 - c.emptyEdge].value(), 0.0f) << "m = " << c.m;
    }
}

// The dynamic factor over the speed term Dc × omega / 200: a damped
// resonance peaking at 5, and nothing at standstill, where the torque is
// friction alone.
TEST(EdgeForces, DynamicFactor) {
    struct Case {
        double speedTerm;
        std::string dynFactor;
    };
    const std::vector<Case> cases = {
        {0, "0"}, {1, "1.0408"}, {2.5, "3.3041"}, {5, "25"}, {10, "3.3041"}, {20, "1.3314"}};
    for (const auto& c : cases) {
        CalcState s = setUpFor(workedExample());
        s.P[1] = typed(c.speedTerm * 10);  // Dc = 20
        forcesAt(s, 1);
        EXPECT_TRUE(matchesFigure(s.dynFactor, c.dynFactor)) << "speedTerm = " << c.speedTerm;
        if (c.speedTerm == 0) {
            EXPECT_EQ(s.ampSquare.value(), 1.0f);
            EXPECT_EQ(s.sumMoment.value(), 0.0f);
            EXPECT_NE(s.M.value(), 0.0f);
        }
        if (c.speedTerm == 5) {
            EXPECT_TRUE(matchesFigure(s.ampSquare, "25"));
        }
    }
}

TEST(EdgeForces, RakeAngleInDegrees) {
    const CalcState s = forcesAtReferenceTemperature(inputs(1000, 20, 30, 20, 5, 10, 50, 0.01));
    EXPECT_TRUE(matchesFigure(s.gamRad, "0.17453"));
}

// The outer edge of this drill never settles: rounding alone moves its
// moment integral by more than 0.2, so the refinement stops at the cap and
// the finest pass stands.
TEST(EdgeForces, RefinementStopsAtCap) {
    const CalcState s = forcesAtReferenceTemperature(refinementCapExample());
    EXPECT_EQ(s.finestSubintervals[2], kMaxSubintervals);
    EXPECT_EQ(s.nSub.value(), 5120.0f);
    EXPECT_GT(s.difference.value(), 0.2f);
    EXPECT_LT(s.finestSubintervals[1], kMaxSubintervals);
}

}  // namespace
}  // namespace drill
