// Computes the worked example through the installed library and prints the
// torque and the temperature.
#include <cstdio>

#include <drillcalc/calculation.h>

int main() {
    auto typed = [](double v) { return drill::storeAsReal(drill::Ext(v)); };
    const drill::InitialData drill{
        typed(1000), typed(20), typed(30), typed(20), typed(5), typed(0), typed(50), typed(0.01)};
    drill::Calculation calc;
    try {
        const drill::CalculationResults& r = calc.run(drill, typed(100));
        std::printf("M %.5f Temp %.5f passes %d\n",
                    static_cast<double>(r.M.value()),
                    static_cast<double>(r.Temp.value()),
                    r.passes);
    } catch (const drill::ArithmeticFault& fault) {
        std::printf("%s\n", fault.what());
        return 1;
    }
    return 0;
}
