/*
 * Prints the report and the menu from the calculation state, then carries out the choice by
 * writing new values into that same state. The report has to come first, since the options
 * overwrite S, Np, p and Tstr, which it shows. Options that change one value go through askFor;
 * option 2 takes two values from one line and reads them itself. The return value tells the caller
 * whether to calculate again.
 */
#include "driver/report_menu.h"

#include "console/number_format.h"
#include "console/number_input.h"
#include "driver/locations.h"
#include "driver/texts.h"

namespace drill {

namespace {

void printReport(Console& console, CalcState& state) {
    const InitialData& in = state.initial;
    console.writeLine(texts::kInitialDataHeading);
    console.writeLine(texts::kInitialDataColumns);
    // The order must match the column heading above, which alone tells the reader what each number
    // is.
    printValueLine(console, kInitialDataTemplate, {state.Qsoz, in.S, in.Np, state.Tstr(), in.p, state.Tsoz()});
    console.writeLine(texts::kResultsHeading);
    console.writeLine(texts::kHeatColumns);
    printValueLine(console, kHeatTemplate, {state.QZ, state.QZstr, state.QZsoz});
    console.writeLine(texts::kResultsColumns);
    printValueLine(console, kResultsTemplate, {state.YT, state.Temp, state.HeatNet, state.M, state.Mscaled});
}

void printMenu(Console& console) {
    console.writeLine(texts::kMenuQuestion);
    console.writeLine(texts::kMenuFeed);
    console.writeLine(texts::kMenuCoolant);
    console.writeLine(texts::kMenuRake);
    console.writeLine(texts::kMenuDiameter);
    console.writeLine(texts::kMenuSpeed);
}

// Prints `prompt` and reads one input line into `value`.
void askFor(Console& console, std::string_view prompt, int location, Real& value) {
    InputLine line;
    console.writeLine(prompt);
    // Set before the read, so that a fault while the value is read or converted carries this
    // option's own location.
    at(location);
    readInputLine(console, line, "");
    value = nextInputValue(line);
}

}  // namespace

Continuation printReportAndAsk(Console& console, CalcState& state) {
    InitialData& in = state.initial;
    printReport(console, state);
    printMenu(console);

    InputLine line;
    at(kLocMenuChoice);
    readInputLine(console, line, "");
    // Only the first value on the line counts as the choice.
    const Real choice = nextInputValue(line);

    // The choice is compared exactly: 1.0 selects option 1, 1.5 nothing.
    at(kLocMenuChoiceTest);
    // 0 is the stop the menu offers; a number that matches no option, such as 6 or 1.5, ends the
    // same way in the last branch.
    if (choice == 0) return Continuation::Stop;
    if (choice == 1) {
        askFor(console, texts::kFeedPrompt, kLocNewFeed, in.S);
    } else if (choice == 2) {
        console.writeLine(texts::kCoolantPrompt);
        at(kLocNewCoolant);
        readInputLine(console, line, "");
        // These two calls must keep their order, as each takes the next value of the line: 60,150
        // gives p = 60 and Tstr = 150.
        in.p = nextInputValue(line);
        state.Tstr() = nextInputValue(line);
    } else if (choice == 3) {
        askFor(console, texts::kRakePrompt, kLocNewRake, in.Gam);
    } else if (choice == 4) {
        askFor(console, texts::kDiameterPrompt, kLocNewDiameter, in.Dc);
    } else if (choice == 5) {
        askFor(console, texts::kSpeedPrompt, kLocNewSpeed, in.Np);
    } else {
        return Continuation::Stop;
    }
    // Reached only after options 1 to 5, with the new value already in `state`.
    return Continuation::Recalculate;
}

}  // namespace drill
