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

// The worked example's entries derived from its inputs (Np 1000, Dc 20,
// m 5, 30° and 20°) and the program's PI, 3.14159, held as the float
// 3.1415901184, worked out apart (exact fractions of the stored floats):
//   P1  = 1000 × PI / 30 = 104.719670614 rad/s (π would give 104.719755);
//   P53 = PI × 20 / 180 = 0.349065569, the inner approach angle;
//   P54 = P64 = PI × 0.1 / 180 = 0.00174532787, the friction angle;
//   P56 = P63 = P66 = PI × 30 / 180 = 0.523598353, the shear angle and the
//   outer approach angle, held as the float 0.52359837;
//   P52 = P61 = (20 / 2 − 5) / 10 = 0.5 cm, where the edges meet;
//   P62 = 20 / 2 / 10 = 1 cm, the drill radius; P55 = P65 = 0.5 / 2 = 0.25.
TEST(ParameterTable, WorkedExampleEntries) {
    const ParameterTable s = tableFor(workedExample());
    const std::vector<EntryCase> cases = {
        {1, "104.71967"},
        {51, "0"},
        {52, "0.5"},
        {53, "0.3490656"},
        {54, "0.0017453278"},
        {55, "0.25"},
        {56, "0.52359837"},
        {61, "0.5"},
        {62, "1"},
        {63, "0.52359837"},
        {64, "0.0017453278"},
        {65, "0.25"},
        {66, "0.52359837"},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(matchesFigure(s.P[c.entry], c.figure)) << "P(" << c.entry << ")";
    }
    EXPECT_EQ(bits(s.P[64]), bits(s.P[54]));
    EXPECT_EQ(bits(s.P[66]), bits(s.P[56]));
    EXPECT_EQ(bits(s.P[52]), bits(s.P[61]));
}

// The material and coolant constants, by what the heat balance makes of
// them, each figure worked out from the physical values apart:
//   the chips' heat per cm³ and degree over the empirical divisor, P26 ×
//   P27 / P28: 125 × 7.8 g/cm³ (in kg/cm³) / 1.3 = 0.75;
//   the coolant's (an oil of 0.9 g/cm³ and 0.45 cal/(g·K)) per cm³ and per
//   degree of its rise, P29 × P31 × P32: 1 × 0.0009 × 450 = 0.405;
//   the loss coefficient at 1000 rev/min, P1 × P6 + P7: 104.719670614 ×
//   0.001 + 0.05 = 0.154719671;
//   the heat conducted per degree and cm of drill radius, PI × P17:
//   3.1415901184 × 0.09 = 0.282743111;
//   one kG·cm/s in cal/s, 9.81 / (100 × P22): 4.187 J/cal, the International
//   Table calorie 4.1868 J to four figures, gives 0.023429664.
// Each product is formed here in double precision from the stored floats,
// whose own roundings the tolerance of a part in 10^7 allows.
TEST(ParameterTable, ConstantsGiveTheirPhysicalFigures) {
    const ParameterTable s = tableFor(workedExample());
    auto v = [&](int entry) { return static_cast<double>(s.P[entry].value()); };
    struct Case {
        const char* what;
        double figure, worked;
    };
    const std::vector<Case> cases = {
        {"chip heat", v(26) * v(27) / v(28), 0.75},
        {"coolant heat", v(29) * v(31) * v(32), 0.405},
        {"loss coefficient", v(1) * v(6) + v(7), 0.154719671},
        {"conduction", static_cast<double>(s.PI.value()) * v(17), 0.282743111},
        {"kG·cm/s in cal/s", 9.81 / (100 * v(22)), 0.023429664},
    };
    for (const Case& c : cases) EXPECT_NEAR(c.figure, c.worked, c.worked * 1e-7) << c.what;
    // The first pass starts from a friction coefficient of 0.15.
    EXPECT_TRUE(matchesFigure(s.P[16], "0.15"));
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
