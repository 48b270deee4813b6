// A shared library of someone else's with the calculation linked in from
// the static library.
#include "torque_library.h"

#include <drillcalc/calculation.h>

#include "worked_example.h"

double workedExampleTorque() {
    const drillcalc::Inputs drill = workedExample();
    try {
        drillcalc::Calculation calc;
        return static_cast<double>(calc.run(drill).M);
    } catch (const drillcalc::Fault&) {
        return -1;
    }
}
