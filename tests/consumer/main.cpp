// Computes the worked example through the installed library's C++
// interface and prints the torque and the temperature.
#include <cstdio>

#include <drillcalc/calculation.h>

int main() {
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
