// The initial-data dialogue and the continuation menu, in-process with
// scripted keys: which value lands in which input, and what each menu
// choice does to the inputs.
#include <gtest/gtest.h>

#include <string>

#include "initial_data.h"
#include "report_menu.h"
#include "support/calc_support.h"
#include "support/scripted_console.h"

namespace drill {
namespace {

using testing::errorNumberOf;
using testing::Fault;
using testing::faultOf;

// Unwraps a Real to a float, so the checks compare with float literals exactly: .01 typed must
// give the same float as 0.01f.
float f(Real r) { return r.value(); }

// All eight typed values differ, so two inputs swapped by the reading code would show. The first
// line fills six inputs, the second the last two.
TEST(InitialDialogue, AssignsTheValuesInLineOrder) {
    ScriptedConsole s("1500,20,118,25,5,-3\n50,.01\n", Charset::Utf8);
    InitialData in;
    readInitialData(s.console, in);
    EXPECT_EQ(f(in.Np), 1500.0f);
    EXPECT_EQ(f(in.Dc), 20.0f);
    EXPECT_EQ(f(in.phiOuter), 118.0f);
    EXPECT_EQ(f(in.phiInner), 25.0f);
    EXPECT_EQ(f(in.m), 5.0f);
    EXPECT_EQ(f(in.Gam), -3.0f);
    EXPECT_EQ(f(in.p), 50.0f);
    EXPECT_EQ(f(in.S), 0.01f);
}

// Three of the six values are typed and the script holds no second line, so the second prompt
// meets the end of the input.
TEST(InitialDialogue, ShortLineLeavesTheRestZeroAndTheSecondPromptFollows) {
    ScriptedConsole s("1000,20,30\n", Charset::Utf8);
    InitialData in;
    readInitialData(s.console, in);
    EXPECT_EQ(f(in.phiOuter), 30.0f);
    EXPECT_EQ(f(in.phiInner), 0.0f);
    EXPECT_EQ(f(in.Gam), 0.0f);
    EXPECT_EQ(f(in.p), 0.0f);  // input ended: an empty line
    // The typed keys are echoed after each "? ". At the end of the input the prompt still gets its
    // line end, so the screen closes with "? " and a newline.
    EXPECT_EQ(s.shown(),
              "Расчет парам. резания при сверлении глуб. отверстий\n"
              "Введите Np (об,мин),Dc(мм),fi0,fi1,m(мм),Gam (град)\n"
              "? 1000,20,30\n"
              "Введите давление СОЖ -p (кГ/кв.см), S(cм/об)\n"
              "? \n");
}

// 1E39 is above the largest float, about 3.4E38. The fault is compared whole, number and line, so
// an overflow reported at another line fails too.
TEST(InitialDialogue, ValueTooLargeForARealFaultsAtItsInputLine) {
    ScriptedConsole s("1000,1E39\n", Charset::Utf8);
    InitialData in;
    EXPECT_EQ(faultOf([&] { readInitialData(s.console, in); }), (Fault{kOverflow, 101}));
}

// The inputs after the initial dialogue of the worked example, with a chip
// temperature of 100 for the menu to keep or replace, and the results of
// their first calculation for the report.
struct AfterDialogue {
    CalculationInputs inputs{testing::workedExample(), testing::typed(100)};
    Calculation calc;
    // Members are initialised in the order they are declared, so this must stay below inputs and
    // calc: its initialiser runs the calculation on both.
    const CalculationResults& results = calc.run(inputs);
};

// The keys typed at the menu, the answer it must return, and six inputs as they must stand
// afterwards, changed or not.
struct MenuCase {
    const char* typed;
    Continuation expected;
    float Np, Dc, Gam, p, S, Tstr;
};

class MenuChoice : public ::testing::TestWithParam<MenuCase> {};

// The menu reports its choice by the return value and changes state.inputs in place, so both are
// checked. Each case builds a fresh state, and no replacement carries over to the next.
TEST_P(MenuChoice, ReplacesOneGroupOfInputs) {
    const MenuCase c = GetParam();
    ScriptedConsole s(c.typed, Charset::Utf8);
    AfterDialogue state;
    EXPECT_EQ(printReportAndAsk(s.console, state.results, state.inputs), c.expected) << c.typed;
    const InitialData& in = state.inputs.initial;
    EXPECT_EQ(f(in.Np), c.Np);
    EXPECT_EQ(f(in.Dc), c.Dc);
    EXPECT_EQ(f(in.Gam), c.Gam);
    EXPECT_EQ(f(in.p), c.p);
    EXPECT_EQ(f(in.S), c.S);
    EXPECT_EQ(f(state.inputs.Tstr), c.Tstr);
    // The menu never touches the angles of the edges or the point offset.
    EXPECT_EQ(f(in.phiOuter), 30.0f);
    EXPECT_EQ(f(in.phiInner), 20.0f);
    EXPECT_EQ(f(in.m), 5.0f);
}

// The two outcomes in the table below. The choice is compared as a number: "1.0" and "1E0" both
// act as 1, while "1.5" stops and leaves S at 0.01 although .02 follows. A short answer zeroes
// what it omits: "2" then "30" gives p 30 and Tstr 0.
constexpr auto R = Continuation::Recalculate;
constexpr auto X = Continuation::Stop;

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Choices, MenuChoice,
    ::testing::Values(MenuCase{"0\n", X, 1000, 20, 0, 50, 0.01f, 100},
                      MenuCase{"1\n.02\n", R, 1000, 20, 0, 50, 0.02f, 100},
                      MenuCase{"1.0\n.02\n", R, 1000, 20, 0, 50, 0.02f, 100},
                      MenuCase{"1E0\n.02\n", R, 1000, 20, 0, 50, 0.02f, 100},
                      MenuCase{"1.5\n.02\n", X, 1000, 20, 0, 50, 0.01f, 100},
                      MenuCase{"2\n30,200\n", R, 1000, 20, 0, 30, 0.01f, 200},
                      MenuCase{"2\n30\n", R, 1000, 20, 0, 30, 0.01f, 0},
                      MenuCase{"3\n10\n", R, 1000, 20, 10, 50, 0.01f, 100},
                      MenuCase{"4\n25\n", R, 1000, 25, 0, 50, 0.01f, 100},
                      MenuCase{"5\n500\n", R, 500, 20, 0, 50, 0.01f, 100},
                      MenuCase{"5\n", R, 0, 20, 0, 50, 0.01f, 100},  // input ends: the new value is 0
                      MenuCase{"6\n", X, 1000, 20, 0, 50, 0.01f, 100},
                      MenuCase{"-1\n", X, 1000, 20, 0, 50, 0.01f, 100},
                      MenuCase{"2.5\n", X, 1000, 20, 0, 50, 0.01f, 100},
                      MenuCase{"\n", X, 1000, 20, 0, 50, 0.01f, 100},
                      MenuCase{"yes\n", X, 1000, 20, 0, 50, 0.01f, 100},
                      MenuCase{"", X, 1000, 20, 0, 50, 0.01f, 100}));
// clang-format on

TEST(Menu, ChoiceTooLargeForARealFaults) {
    // The choice is itself read as a Real, so 1E39 faults while being read and does not count as
    // an unknown choice, which would stop quietly as "6" does.
    ScriptedConsole s("1E39\n", Charset::Utf8);
    AfterDialogue state;
    EXPECT_EQ(errorNumberOf([&] { printReportAndAsk(s.console, state.results, state.inputs); }), kOverflow);
}

TEST(Menu, OptionPromptComesBeforeItsInputLine) {
    ScriptedConsole s("2\n30,200\n", Charset::Utf8);
    AfterDialogue state;
    printReportAndAsk(s.console, state.results, state.inputs);
    const std::string& out = s.shown();
    const std::string tail = " Продолж. с изменением Np- 5\n? 2\nВведите новое значение  Рсож=р1, Tстр \n? 30,200\n";
    // Without this check a shorter screen text would make the unsigned subtraction below wrap, and
    // substr would throw instead of the test failing plainly. The report printed before the menu
    // is left out of the comparison.
    ASSERT_GE(out.size(), tail.size());
    EXPECT_EQ(out.substr(out.size() - tail.size()), tail);
}

}  // namespace
}  // namespace drill
