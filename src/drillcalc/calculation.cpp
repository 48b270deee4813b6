/*
 * Runs one calculation: loads the inputs into the object's state, sets up the parameters, iterates
 * the temperature and copies the outcome into results_. The state lives on between runs, which is
 * how the loss coefficient reaches the next calculation.
 */
#include "drillcalc/calculation.h"

#include "params/parameters.h"
#include "thermal/temperature_iteration.h"

namespace drill {

const CalculationResults& Calculation::run(const InitialData& initial, Real Tstr) {
    CalcState& s = state_;
    s.initial = initial;
    s.Tstr() = Tstr;
    // Cleared before the stages run: if one of them throws, results() shows zero passes and not
    // the previous calculation's figures.
    results_ = CalculationResults{};
    setUpParameters(s);
    runTemperatureIteration(s);
    // The list is positional and must follow the member order of CalculationResults; most members
    // are Real, so the compiler would accept two swapped ones.
    results_ = CalculationResults{s.Qsoz,
                                  s.YT,
                                  s.M,
                                  s.QZ,
                                  s.QZstr,
                                  s.QZsoz,
                                  s.HeatNet,
                                  s.Temp,
                                  s.Mscaled,
                                  s.dTemp,
                                  s.sigma,
                                  s.mu,
                                  s.lossCoef,
                                  s.P[entry::Tstr],
                                  s.P[entry::Tsoz],
                                  s.passes,
                                  s.passRecords};
    // The reference is to the member, so the next run on this object overwrites what the caller
    // sees through it.
    return results_;
}

}  // namespace drill
