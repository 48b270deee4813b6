// The edge-force integration: axial force YT and torque M.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "forces/edge_forces.h"
#include "support/calc_support.h"

namespace drill {
namespace {

using testing::forcesOf;
using testing::inputs;
using testing::matchesFigure;
using testing::refinementCapExample;
using testing::typed;
using testing::workedExample;

// The figures below were worked out apart from the program, in closed form
// with 60-digit arithmetic (mpmath) from the stored table entries: PI
// 3.14159, the friction angle f = PI·0.1/180, the shear angle b = PI·30/180,
// the approach angles PI·20/180 (inner) and PI·30/180 (outer), the inner
// edge from 0 to 0.5 cm and the outer from 0.5 to 1 cm, the edge layer h =
// 0.002 cm, Temp 1.  The force densities do not vary along an edge, so the
// trapezoidal rule is exact for them and for the moment density r·q, linear
// in r, at any sub-interval count: each integral is a density times the
// edge's length, or times (rEnd² − rStart²)/2 for the moment.
//
// The worked example's first pass (S 0.01 cm, mu 0.15):
//   sigma  = 10 (350 − 90 + 50/√1 − e^(2·10^-8)) = 3089.99999998, held as 3090;
//   qEdgeA = h sigma cos(PI/2 − PI − f) / (cos phi sin b sin(f + PI + b))
//          = 0.045742107 (inner), 0.049633088 (outer) kG/cm;
//   qChip  = (S − h) sigma k cos(phiOuter) cos(−f) / (sin b sin(f + PI/2 + b) cos phi)
//          = 57.145961 kG/cm on both edges (k = cos 20°/cos 30° on the inner);
//   qEdgeB = −sigma h cos(−f) / (cos phi sin(f + PI + b) sin b) = 26.227340, 28.458327;
//   YT     = (0.045742 + 0.049633 + 2 × 57.145961) × 0.5 = 57.193649;
//   MEdge  = (1.25 qEdgeB + qChip) (rEnd² − rStart²)/2 = 11.241267, 34.769576;
//   dynFactor at the speed term 20 × 104.71967 / 200 = 10.471967 (below): 3.0688959;
//   M      = 2 (1 cm × 0.15 (sumRadial 0.0045859 + YT) + 3.0688959 × (11.241267 + 34.769576))
//          = 299.56445 kG·cm.
TEST(EdgeForces, WorkedExampleFirstPass) {
    const EdgeForces f = forcesOf(workedExample());
    EXPECT_TRUE(matchesFigure(f.YT, "57.194"));
    EXPECT_TRUE(matchesFigure(f.M, "299.56"));
    EXPECT_TRUE(matchesFigure(f.dynFactor, "3.0689"));
    EXPECT_EQ(f.sigma.value(), 3090.0f);
    // Both moment integrals settle after the first doubling.
    EXPECT_EQ(f.edge(1).finestSubintervals, 10);
    EXPECT_EQ(f.edge(2).finestSubintervals, 10);
}

// A feed thinner than the edge layer gives the chip layer a negative force:
// with S = 0.001 cm, as above, qChip = −7.1432457 kG/cm on both edges, and
// YT = (0.045742 + 0.049633 − 2 × 7.1432457) × 0.5 = −7.0955581.
TEST(EdgeForces, FeedThinnerThanEdgeLayer) {
    const EdgeForces f = forcesOf(inputs(100, 20, 30, 20, 5, 0, 50, 0.001));
    EXPECT_LT(f.edge(1).FChip.value(), 0.0f);
    EXPECT_LT(f.edge(2).FChip.value(), 0.0f);
    EXPECT_TRUE(matchesFigure(f.YT, "-7.0956"));
}

TEST(EdgeForces, SignsAndVanishingTotals) {
    // No feed: no strength, so nothing anywhere.
    const EdgeForces noFeed = forcesOf(inputs(1000, 20, 30, 20, 5, 0, 50, 0));
    EXPECT_EQ(noFeed.YT.value(), 0.0f);
    EXPECT_EQ(noFeed.M.value(), 0.0f);
    // Above about 653 degrees the strength, and with it every force, turns
    // negative.
    const EdgeForces hot = forcesOf(workedExample(), 700);
    EXPECT_LT(hot.sigma.value(), 0.0f);
    EXPECT_LT(hot.YT.value(), 0.0f);
    EXPECT_LT(hot.M.value(), 0.0f);
    // Equal approach angles on edges of equal length: the radial forces cancel.
    const EdgeForces equal = forcesOf(inputs(1000, 20, 30, 30, 5, 0, 50, 0.01));
    EXPECT_NEAR(equal.sumRadial.value(), 0.0f, 1e-5f);
}

// An edge of no length integrates to 0; the other edge alone contributes.
TEST(EdgeForces, EdgeOfNoLength) {
    struct Case {
        double m;
        int emptyEdge;
    };
    for (const Case c : {Case{0, 2}, Case{10, 1}}) {
        const EdgeForces f = forcesOf(inputs(1000, 20, 30, 20, c.m, 0, 50, 0.01));
        EXPECT_EQ(f.edge(c.emptyEdge).FEdgeA.value(), 0.0f) << "m = " << c.m;
        EXPECT_EQ(f.edge(c.emptyEdge).FChip.value(), 0.0f) << "m = " << c.m;
        EXPECT_EQ(f.edge(c.emptyEdge).MEdge.value(), 0.0f) << "m = " << c.m;
        EXPECT_NE(f.edge(3 - c.emptyEdge).MEdge.value(), 0.0f) << "m = " << c.m;
    }
}

// The dynamic factor over the speed term s = Dc × omega / 200: a damped
// resonance peaking at 5, and nothing at standstill, where the torque is
// friction alone.  Worked out as s / √((0.04 s)² + (1 − 0.04 s²)²):
// 1.0407636 at 1, 3.3040930 at 2.5 and at 10 (s and 25/s give the same),
// exactly 1 / 0.2 × 5 = 25 at 5, 1.3314411 at 20.  The magnification is
// the root alone, the factor over s: 1 at standstill, 5 at the resonance.
TEST(EdgeForces, DynamicFactor) {
    struct Case {
        double speedTerm;
        std::string dynFactor;
        std::string magnification;
    };
    const std::vector<Case> cases = {{0, "0", "1"},
                                     {1, "1.0408", "1.0408"},
                                     {2.5, "3.3041", "1.3216"},
                                     {5, "25", "5"},
                                     {10, "3.3041", "0.33041"},
                                     {20, "1.3314", "0.066572"}};
    for (const auto& c : cases) {
        // Dc = 20, so that omega = 10 × speedTerm.
        const DynamicFactor d = computeDynamicFactor(typed(20), typed(c.speedTerm * 10));
        EXPECT_TRUE(matchesFigure(d.dynFactor, c.dynFactor)) << "speedTerm = " << c.speedTerm;
        EXPECT_TRUE(matchesFigure(d.magnification, c.magnification)) << "speedTerm = " << c.speedTerm;
    }
    const EdgeForces standstill = forcesOf(inputs(0, 20, 30, 20, 5, 0, 50, 0.01));
    EXPECT_EQ(standstill.dynFactor.value(), 0.0f);
    EXPECT_EQ(standstill.sumMoment.value(), 0.0f);
    EXPECT_NE(standstill.M.value(), 0.0f);
}

// The outer edge of this drill never settles: rounding alone moves its
// moment integral by more than 0.2, so the refinement stops at the cap and
// the finest pass stands.
TEST(EdgeForces, RefinementStopsAtCap) {
    const EdgeForces f = forcesOf(refinementCapExample());
    EXPECT_EQ(f.edge(2).finestSubintervals, kMaxSubintervals);
    EXPECT_FALSE(f.edge(2).settled);
    EXPECT_LT(f.edge(1).finestSubintervals, kMaxSubintervals);
    EXPECT_TRUE(f.edge(1).settled);
}

}  // namespace
}  // namespace drill
