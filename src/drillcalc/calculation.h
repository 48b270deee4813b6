// The drilling calculation as a library: the one way in for the dialogue,
// the study command and any other program.
//
//     drill::Calculation calc;
//     const drill::CalculationResults& r = calc.run(initial, Tstr);
//     // r.YT, r.M, r.Temp, …; r.passRecords() the passes of the iteration
//
// A calculation runs the stages in order: the parameter set-up, then the
// temperature iteration (coolant flow, edge forces and heat balance in every
// pass).  It can raise drill::ArithmeticFault, which names the error and
// the location number of the step that failed; the results are then those
// of no complete calculation.
//
// A calculation is independent of every other one except through the loss
// coefficient that one Calculation object carries from one run to its next;
// different objects may run on different threads at once.
#pragma once

#include <span>

#include "console/real_arith.h"
#include "model/state.h"

namespace drill {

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
    Real mu;         // friction coefficient the laws give for a next pass
    Real lossCoef;   // loss coefficient carried into the next calculation
    Real Tstr;       // chip temperature setting the calculation used, degrees
    Real Tsoz;       // temperature rise of the coolant, degrees
    int passes = 0;  // passes the iteration ran
    std::array<PassRecord, kMaxPasses> passLog{};

    // The passes of the temperature iteration, in order.
    std::span<const PassRecord> passRecords() const {
        return {passLog.data(), static_cast<std::size_t>(passes < kMaxPasses ? passes : kMaxPasses)};
    }
};

// One run's calculations.  The loss coefficient that one calculation leaves
// is the one the next calculation on the same object starts with (0 for the
// first), as the recalculations of the dialogue do.
class Calculation {
public:
    // Runs a calculation on `initial` with the chip temperature `Tstr`
    // (degrees; a dialogue starts with 100).
    const CalculationResults& run(const InitialData& initial, Real Tstr);

    const CalculationResults& results() const { return results_; }

private:
    CalcState state_;
    CalculationResults results_;
};

}  // namespace drill
