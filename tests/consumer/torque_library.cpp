#include "torque_library.h"

#include <drillcalc/calculation.h>

double workedExampleTorque() {
    auto typed = [](double v) { return drill::storeAsReal(drill::Ext(v)); };
    const drill::InitialData drill{
        typed(1000), typed(20), typed(30), typed(20), typed(5), typed(0), typed(50), typed(0.01)};
    try {
        drill::Calculation calc;
        return static_cast<double>(calc.run({drill, typed(100)}).M.value());
    } catch (const drill::ArithmeticFault&) {
        return -1;
    }
}
