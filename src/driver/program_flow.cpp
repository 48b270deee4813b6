#include "driver/program_flow.h"

#include "console/error_report.h"
#include "console/number_format.h"
#include "driver/dialogue.h"
#include "driver/locations.h"
#include "driver/report_menu.h"
#include "driver/texts.h"
#include "model/calculation.h"
#include "model/state.h"

namespace drill {

void runCalculation(Console& console, CalcState& state) {
    runCalculationStages(state);
    // The iteration line: the last change of the temperature and the
    // strength the last pass left.
    printValueLine(console, kIterationTemplate, {state.dTemp, state.sigma});
}

int runProgram(Console& console) {
    setUpArithmeticEnvironment();
    CalcState state;
    try {
        readInitialData(console, state);
        at(kLocChipTemperatureSetting);
        state.Tstr() = 100;
        do {
            runCalculation(console, state);
        } while (printReportAndAsk(console, state) == Continuation::Recalculate);
        console.writeLine(texts::kEndMessage);
        console.flush();
        return 0;
    } catch (const ArithmeticFault& fault) {
        reportArithmeticFault(console, fault.error(), fault.location());
        // A run that ends in a run-time error must not look like success.
        return 1;
    }
}

}  // namespace drill
