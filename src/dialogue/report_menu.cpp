/*
 * Prints the report of the calculation just run, then the continuation menu, and turns the typed
 * choice into changed inputs or a stop. The report mixes results with the inputs they came from,
 * so it must be written before a menu option overwrites any input. The options share askFor, which
 * has the new values stored straight into the caller's inputs.
 */
#include "report_menu.h"

#include "input_step.h"
#include "locations.h"
#include "report_templates.h"
#include "texts.h"
#include "value_line.h"

namespace drill {

namespace {

void printReport(Console& console, const CalculationResults& r, const InitialData& in) {
    console.writeLine(texts::kInitialDataHeading);
    console.writeLine(texts::kInitialDataColumns);
    // Values follow the column heading above: Tstr is the setting this calculation used, taken
    // from the results, while S, Np and p come from the inputs.
    printValueLine(console, kInitialDataTemplate, {r.Qsoz, in.S, in.Np, r.Tstr, in.p, r.Tsoz});
    console.writeLine(texts::kResultsHeading);
    console.writeLine(texts::kHeatColumns);
    printValueLine(console, kHeatTemplate, {r.QZ, r.QZstr, r.QZsoz});
    console.writeLine(texts::kResultsColumns);
    printValueLine(console, kResultsTemplate, {r.YT, r.Temp, r.HeatNet, r.M, r.Mscaled});
}

void printMenu(Console& console) {
    console.writeLine(texts::kMenuQuestion);
    console.writeLine(texts::kMenuFeed);
    console.writeLine(texts::kMenuCoolant);
    console.writeLine(texts::kMenuRake);
    console.writeLine(texts::kMenuDiameter);
    console.writeLine(texts::kMenuSpeed);
}

// Prints the prompt of a menu option and reads its new value or values.
void askFor(Console& console, const ConsoleText& prompt, int location, std::initializer_list<Real*> targets) {
    console.writeLine(prompt);
    readInputStep(console, location, targets);
}

}  // namespace

Continuation printReportAndAsk(Console& console, const CalculationResults& results, CalculationInputs& inputs) {
    InitialData& in = inputs.initial;
    printReport(console, results, in);
    printMenu(console);

    Real choice;
    // A choice too large for a Real faults at 110; the comparisons below run under their own
    // number, 111.
    readInputStep(console, kLocMenuChoice, {&choice});

    // The choice is compared exactly: 1.0 selects option 1, 1.5 nothing.
    step(kLocMenuChoiceTest);
    if (choice == 1) {
        askFor(console, texts::kFeedPrompt, kLocNewFeed, {&in.S});
    } else if (choice == 2) {
        // One line supplies both values, pressure first: 60,150 gives p = 60 and Tstr = 150. The
        // other inputs keep their values.
        askFor(console, texts::kCoolantPrompt, kLocNewCoolant, {&in.p, &inputs.Tstr});
    } else if (choice == 3) {
        askFor(console, texts::kRakePrompt, kLocNewRake, {&in.Gam});
    } else if (choice == 4) {
        askFor(console, texts::kDiameterPrompt, kLocNewDiameter, {&in.Dc});
    } else if (choice == 5) {
        askFor(console, texts::kSpeedPrompt, kLocNewSpeed, {&in.Np});
    } else {
        return Continuation::Stop;  // 0, and any other value
    }
    return Continuation::Recalculate;
}

}  // namespace drill
