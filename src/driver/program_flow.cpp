#include "driver/program_flow.h"

#include "console/error_report.h"
#include "console/number_format.h"
#include "driver/dialogue.h"
#include "driver/locations.h"
#include "driver/report_menu.h"
#include "driver/texts.h"

namespace drill {

const CalculationResults& runCalculation(Console& console, Calculation& calc, const DialogueInputs& inputs) {
    const CalculationResults& results = calc.run(inputs.initial, inputs.Tstr);
    // The iteration line: the last change of the temperature and the
    // strength the last pass left.
    printValueLine(console, kIterationTemplate, {results.dTemp, results.sigma});
    return results;
}

int runProgram(Console& console) {
    setUpArithmeticEnvironment();
    try {
        DialogueInputs inputs;
        readInitialData(console, inputs.initial);
        at(kLocChipTemperatureSetting);
        inputs.Tstr = 100;
        Calculation calc;
        for (;;) {
            const CalculationResults& results = runCalculation(console, calc, inputs);
            if (printReportAndAsk(console, results, inputs) == Continuation::Stop) break;
        }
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
