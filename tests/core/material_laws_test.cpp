// The strength law sigma(Temp, S) and the friction law mu(vCut).
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "forces/material_laws.h"
#include "support/calc_support.h"

namespace drill {
namespace {

using testing::Fault;
using testing::faultOf;
using testing::matchesFigure;
using testing::typed;

Real strengthAt(double Temp, double S) { return evaluateStrength(typed(Temp), typed(S)); }

TEST(StrengthLaw, FallsWithTemperature) {
    struct Case {
        double Temp;
        std::string sigma;
    };
    const std::vector<Case> cases = {
        {0.01, "7590"},
        {1, "3090"},
        {20, "2701.80"},
        {100, "2639.80"},
        {300, "2611.71"},
        {500, "2500.54"},
        {600, "1868.53"},
        {650, "190.98"},
        {652, "64.24"},
        {654, "-69.95"},
        {700, "-6914.77"},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(matchesFigure(strengthAt(c.Temp, 0.01), c.sigma)) << "Temp = " << c.Temp;
    }
}

// At the reference temperature the expression gives 3089.9999998, which
// stores as exactly 3090 whatever the feed; without feed the strength is 0.
TEST(StrengthLaw, ReferenceTemperatureAndNoFeed) {
    for (double S : {0.01, 0.001, 0.5, -0.1}) {
        EXPECT_EQ(strengthAt(1, S).value(), 3090.0f) << "S = " << S;
    }
    for (double Temp : {0.01, 1.0, 300.0, 700.0}) {
        EXPECT_EQ(strengthAt(Temp, 0).value(), 0.0f) << "Temp = " << Temp;
    }
}

// The law is evaluated before the feed is tested, so these fault with and
// without feed: root of 0 as a divisor, root of a negative number, a
// strength beyond the Real range, an exponential beyond its limit.
TEST(StrengthLaw, Faults) {
    struct Case {
        double Temp;
        Fault fault;
    };
    const std::vector<Case> cases = {
        {0, {kDivisionByZero, 402}},
        {-1, {kInvalidOperation, 402}},
        {2000, {kOverflow, 402}},
        {5000, {kInvalidOperation, 402}},
    };
    for (const auto& c : cases) {
        for (double S : {0.01, 0.0}) {
            EXPECT_EQ(faultOf([&] { strengthAt(c.Temp, S); }), c.fault) << "Temp = " << c.Temp << ", S = " << S;
        }
    }
}

TEST(FrictionLaw, FollowsCuttingSpeed) {
    struct Case {
        float vCut;
        std::string mu;
    };
    const float aboveTen = std::nextafter(10.0f, std::numeric_limits<float>::infinity());
    const std::vector<Case> cases = {
        {0, "0.205"},
        {0.5f, "0.105058"},
        {1, "0.0670345"},
        {static_cast<float>(std::log(40.0) / 3), "0.0632455"},
        {2, "0.110385"},
        {3, "0.452307"},
        {5, "9.04032"},
        // The law jumps at 10 m/s: exactly 10 is still the exponential.
        {10, "16345.09"},
        {aboveTen, "0.04"},
        {50, "0.04"},
        // A reversed spindle keeps its sign in the exponents.
        {-1, "0.897453"},
        {-10, "653803.5"},
        {-10.5f, "0.04"},
    };
    for (const auto& c : cases) {
        // vCut = Dc × omega / 2000, so omega = 2000 makes vCut the diameter.
        const Real mu = evaluateFriction(Real::fromFloat(c.vCut), typed(2000));
        EXPECT_TRUE(matchesFigure(mu, c.mu)) << "vCut = " << c.vCut;
    }
}

TEST(FrictionLaw, AtRest) {
    EXPECT_TRUE(matchesFigure(evaluateFriction(typed(0), typed(104.71967)), "0.205"));
    EXPECT_TRUE(matchesFigure(evaluateFriction(typed(20), typed(0)), "0.205"));
}

}  // namespace
}  // namespace drill
