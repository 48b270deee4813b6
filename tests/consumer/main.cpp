// Computes the worked example through the installed library's C++
// interface and prints the torque and the temperature.
#include <cstdio>

#include <drillcalc/calculation.h>

#include "worked_example.h"

int main() {
    const drillcalc::Inputs drill = workedExample();
    drillcalc::Calculation calc;
    try {
        const drillcalc::Results& r = calc.run(drill);
        std::printf("M %.5f Temp %.5f passes %d\n", static_cast<double>(r.M), static_cast<double>(r.Temp), r.passes);
    } catch (const drillcalc::Fault& fault) {
        std::printf("%s\n", fault.what());
        return 1;
    }
    return 0;
}
