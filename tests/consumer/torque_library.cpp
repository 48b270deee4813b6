// A shared library of someone else's with the calculation linked in from
// the static library.
#include "torque_library.h"

#include <drillcalc/calculation.h>

double workedExampleTorque() {
    drillcalc::Inputs drill;
    drill.Np = 1000;
    drill.Dc = 20;
    drill.phiOuter = 30;
    drill.phiInner = 20;
    drill.m = 5;
    drill.Gam = 0;
    drill.p = 50;
    drill.S = 0.01f;
    drill.Tstr = 100;
    try {
        drillcalc::Calculation calc;
        return static_cast<double>(calc.run(drill).M);
    } catch (const drillcalc::Fault&) {
        return -1;
    }
}
