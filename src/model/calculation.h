// The calculation core as a library: one calculation on given drilling data,
// with every result readable afterwards, and no console involved.
//
//     drill::Calculation calc;
//     const drill::CalculationResults& r = calc.run(initial, tstr);
//     // r.YT, r.M, r.Temp, …; calc.state() holds every quantity
//
// A calculation can raise drill::ArithmeticFault (error and location
// number); the results are then those of no complete calculation.
#pragma once

#include "model/state.h"

namespace drill {

// The stages of one calculation on the state as it stands: the parameter
// set-up, then the temperature iteration.  Reads `initial`, Tstr and
// lossCoef; the console driver calls this and prints the results itself.
void runCalculationStages(CalcState& state);

// The results of a calculation, as its last pass left them.
struct CalculationResults {
    Real Qsoz;       // coolant flow, cm³/s
    Real YT;         // axial force, kG
    Real M;          // torque, kG·cm
    Real QZ;         // heat generated, cal/s
    Real QZstr;      // heat carried away by the chips, cal/s
    Real QZsoz;      // heat carried away by the coolant, cal/s
    Real HeatNet;    // net heat, cal/s
    Real Temp;       // temperature, degrees
    Real Mscaled;    // shear stress of the drill stem, kG/cm²
    Real dTemp;      // change of Temp in the last pass, degrees
    Real sigma;      // strength of the work material, kG/cm²
    Real mu;         // friction coefficient for a next pass
    Real lossCoef;   // loss coefficient carried into the next calculation
    int passes = 0;  // passes the iteration ran
};

// One calculation state and the calculations run on it.  The loss
// coefficient that one run leaves is the one the next run on the same
// object starts with (0 for the first), as in a run of the program.
class Calculation {
public:
    Calculation() = default;
    explicit Calculation(IntegrandEvaluation evaluation);

    // Runs a calculation on `initial` with the chip temperature `Tstr`
    // (degrees; a run of the program starts with 100).
    const CalculationResults& run(const InitialData& initial, Real Tstr);
    const CalculationResults& run(const InitialData& initial);

    const CalculationResults& results() const { return results_; }
    // Every quantity of the last calculation, the parameter table and the
    // per-edge results included.
    const CalcState& state() const { return state_; }

private:
    CalcState state_;
    CalculationResults results_;
};

}  // namespace drill
