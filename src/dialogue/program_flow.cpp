#include "program_flow.h"

#include "error_report.h"
#include "exit_status.h"
#include "initial_data.h"
#include "locations.h"
#include "report_menu.h"
#include "report_templates.h"
#include "texts.h"
#include "value_line.h"

namespace drill {

namespace {

// One calculation on the current inputs (and the loss coefficient that
// `calc` carries), ending with its iteration line.
const CalculationResults& runCalculation(Console& console, Calculation& calc, const CalculationInputs& inputs) {
    const CalculationResults& results = calc.run(inputs);
    // The iteration line: the last change of the temperature and the
    // strength the last pass left.
    printValueLine(console, kIterationTemplate, {results.dTemp, results.sigma});
    return results;
}

}  // namespace

int runProgram(Console& console) {
    setUpArithmeticEnvironment();
    try {
        CalculationInputs inputs;
        readInitialData(console, inputs.initial);
        step(kLocChipTemperatureSetting);
        inputs.Tstr = 100;
        Calculation calc;
        for (;;) {
            const CalculationResults& results = runCalculation(console, calc, inputs);
            if (printReportAndAsk(console, results, inputs) == Continuation::Stop) break;
        }
        console.writeLine(texts::kEndMessage);
        console.flush();
        return exit_status::kSuccess;
    } catch (const ArithmeticFault& fault) {
        reportArithmeticFault(console, fault.error(), fault.location());
        // A run that ends in a run-time error must not look like success.
        return exit_status::kFault;
    }
}

}  // namespace drill
