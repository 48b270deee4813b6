// The parameter table and the coolant flow.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "params/coolant.h"
#include "params/parameters.h"
#include "support/calc_support.h"

namespace drill {
namespace {

using testing::bits;
using testing::inputs;
using testing::matchesFigure;
using testing::tableFor;
using testing::typed;
using testing::workedExample;

struct EntryCase {
    int entry;
    std::string figure;  // to the digits the value is known by
};

// The worked example's table: the fixed constants with their values as
// Reals, and the entries derived from Np 1000, Dc 20, m 5, 30° and 20°.
TEST(ParameterTable, WorkedExampleEntries) {
    const ParameterTable s = tableFor(workedExample());
    const std::vector<EntryCase> cases = {
        {1, "104.71967"},     {6, "0.001"},         {7, "0.05"},        {16, "0.15"},       {17, "0.09"},
        {22, "4.187"},        {26, "125"},          {27, "0.0078"},     {28, "1.3"},        {29, "1"},
        {31, "0.0009"},       {32, "450"},          {51, "0"},          {52, "0.5"},        {53, "0.3490656"},
        {54, "0.0017453278"}, {55, "0.25"},         {56, "0.52359837"}, {61, "0.5"},        {62, "1"},
        {63, "0.52359837"},   {64, "0.0017453278"}, {65, "0.25"},       {66, "0.52359837"},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(matchesFigure(s.P[c.entry], c.figure)) << "P(" << c.entry << ")";
    }
    EXPECT_EQ(s.PI.value(), 3.14159f);
    EXPECT_EQ(s.P[23].value(), 100.0f);
    // Each of these is one rounding of the quotient or product as written.
    EXPECT_EQ(s.P[27].value(), 0.0078f);
    EXPECT_EQ(s.P[31].value(), 0.0009f);
    EXPECT_EQ(s.P[32].value(), 450.0f);
    EXPECT_EQ(s.P[55].value(), 0.25f);
    EXPECT_EQ(bits(s.P[64]), bits(s.P[54]));
    EXPECT_EQ(bits(s.P[66]), bits(s.P[56]));
    EXPECT_EQ(bits(s.P[52]), bits(s.P[61]));
}

TEST(ParameterTable, Geometry) {
    struct Case {
        double Np, Dc, m, phi;
        std::string P1, P52, P61, P62, P63;
    };
    const std::vector<Case> cases = {
        {0, 20, 5, 30, "0", "0.5", "0.5", "1", "0.52359837"},
        // Point on the axis: an inner edge of no length.
        {1000, 20, 10, 30, "104.71967", "0", "0", "1", "0.52359837"},
        // No offset: an outer edge of no length.
        {1000, 20, 0, 30, "104.71967", "1", "1", "1", "0.52359837"},
        // 90° is PI / 2 of the program's PI, not the exact π/2.
        {1000, 20, 5, 90, "104.71967", "0.5", "0.5", "1", "1.5707951"},
        // An offset beyond the radius passes through as a negative radius.
        {1000, 20, 15, 30, "104.71967", "-0.5", "-0.5", "1", "0.52359837"},
    };
    for (const auto& c : cases) {
        const ParameterTable s = tableFor(inputs(c.Np, c.Dc, c.phi, 20, c.m, 0, 50, 0.01));
        EXPECT_TRUE(matchesFigure(s.P[1], c.P1)) << c.Np;
        EXPECT_TRUE(matchesFigure(s.P[52], c.P52)) << c.m;
        EXPECT_TRUE(matchesFigure(s.P[61], c.P61)) << c.m;
        EXPECT_TRUE(matchesFigure(s.P[62], c.P62)) << c.Dc;
        EXPECT_TRUE(matchesFigure(s.P[63], c.P63)) << c.phi;
    }
}

// A changed input changes exactly the entries derived from it; the feed,
// pressure and rake angle enter none.  Entry 23 is the chip temperature the
// calculation is given, whatever the drilling data.
TEST(ParameterTable, EntriesFollowOnlyTheirInputs) {
    struct Case {
        const char* input;
        void (*change)(InitialData&);
        std::vector<int> changed;
    };
    const std::vector<Case> cases = {
        {"S", [](InitialData& d) { d.S = typed(0.02); }, {}},
        {"p", [](InitialData& d) { d.p = typed(80); }, {}},
        {"Gam", [](InitialData& d) { d.Gam = typed(10); }, {}},
        {"Dc", [](InitialData& d) { d.Dc = typed(30); }, {52, 61, 62}},
        {"Np", [](InitialData& d) { d.Np = typed(500); }, {1}},
    };
    const ParameterTable before = setUpParameters(workedExample(), typed(123));
    EXPECT_EQ(before.P[23].value(), 123.0f);
    for (const auto& c : cases) {
        InitialData changed = workedExample();
        c.change(changed);
        const ParameterTable after = setUpParameters(changed, typed(123));
        for (int entry = 0; entry <= 80; ++entry) {
            const bool expectChange = std::find(c.changed.begin(), c.changed.end(), entry) != c.changed.end();
            EXPECT_EQ(bits(after.P[entry]) != bits(before.P[entry]), expectChange) << c.input << " P(" << entry << ")";
        }
    }
}

TEST(CoolantFlow, FlowFromPressure) {
    struct Case {
        double p;
        std::string Qsoz;
    };
    const std::vector<Case> cases = {{10, "269.391"}, {50, "602.377"}, {100, "851.890"}, {0, "0"}};
    const ParameterTable table = tableFor(workedExample());
    for (const auto& c : cases) {
        EXPECT_TRUE(matchesFigure(computeCoolantFlow(typed(c.p), table).Qsoz, c.Qsoz)) << "p = " << c.p;
    }
    EXPECT_TRUE(matchesFigure(computeCoolantFlow(typed(50), table).jetTerm, "108.8889"));
}

// The flow depends on the pressure alone.
TEST(CoolantFlow, IndependentOfTheOtherInputs) {
    const Real reference = computeCoolantFlow(typed(50), tableFor(workedExample())).Qsoz;
    const Real other = computeCoolantFlow(typed(50), tableFor(inputs(300, 35, 45, 10, 2, 8, 50, 0.3))).Qsoz;
    EXPECT_EQ(bits(other), bits(reference));
}

}  // namespace
}  // namespace drill
