// The drilling calculation as a library: the one way in for the dialogue,
// the study command and any other program.
//
//     drill::Calculation calc;
//     const drill::CalculationResults& r = calc.run({initial, Tstr});
//     // r.YT, r.M, r.Temp, …; r.passRecords() the passes of the iteration
//
// A calculation runs the model's stages in order: the parameter set-up,
// then the temperature iteration (coolant flow, edge forces and heat
// balance in every pass).
//
// What a caller may rely on:
//   * The figures are the same bits for the same inputs on every thread
//     and in every process, and so are the faults, whatever floating-point
//     environment the caller works in: run() computes in one of its own on
//     the calling thread (every floating-point exception masked, since the
//     calculation tells its faults by the values; round to nearest, ties to
//     even; the full extended precision of the x87 unit, which a thread of
//     64-bit Windows does not start with; denormals neither read nor
//     written as zero).  A caller may trap invalid operations, round
//     another way or set the x87 unit's precision to 53 bits: a value that
//     is not a number is still the fault of error 5, not a signal.
//   * run() gives the caller's floating-point environment back as it found
//     it whenever it returns or throws: the rounding direction, the traps
//     enabled, the x87 control word and the SSE control register, and the
//     exception flags, which keep what the caller had raised and gain
//     nothing from the calculation.  It changes nothing else of the thread.
//   * A Calculation is one run of calculations, as one dialogue is: the loss
//     coefficient that one run() leaves is the one the next run() on the
//     same object starts with (0 for the first).  Nothing else carries over.
//   * run() can throw drill::ArithmeticFault, which names the error and the
//     location number of the step that failed.  A fault ends the run: the
//     results are then those of no calculation (results().passes is 0), and
//     the next run() on the object is the first calculation of a new run,
//     starting from a loss coefficient of 0, whatever the faulted one had
//     computed before it failed.
//   * Different objects are independent and may run on different threads
//     at once; one object is used by one thread at a time.
#pragma once

#include <array>
#include <cstddef>
#include <span>

#include "drillcalc/arithmetic.h"

namespace drill {

// The drilling data as the engineer typed it (units as entered).
struct InitialData {
    Real Np;        // spindle speed, rev/min
    Real Dc;        // drill diameter, mm
    Real phiOuter;  // approach angle of the outer edge, degrees
    Real phiInner;  // approach angle of the inner edge, degrees
    Real m;         // offset of the drill point: it lies at radius Dc/2 − m, mm
    Real Gam;       // rake angle, degrees
    Real p;         // coolant supply pressure, kG/cm²
    Real S;         // feed, cm/rev
};

// Everything a calculation is given: the drilling data and the chip
// temperature setting.
struct CalculationInputs {
    InitialData initial;
    Real Tstr;  // chip temperature setting, degrees (a dialogue starts with 100)
};

// What one pass of the temperature iteration started from and what it found.
struct PassRecord {
    Real muAtStart;             // friction coefficient the pass's forces used
    Real lossCoefAtStart;       // loss coefficient its heat balance used
    Real M;                     // torque, kG·cm
    Real YT;                    // axial force, kG
    Real QZ;                    // heat generated, cal/s
    Real HeatNet;               // net heat, cal/s
    Real Temp;                  // temperature, degrees
    Real dTemp;                 // change of Temp from the pass before, degrees
    int innerSubintervals = 0;  // sub-intervals of each edge's finest integration
    int outerSubintervals = 0;
};

// The iteration never runs more than three passes: every pass after the
// first starts from the mu and lossCoef that the laws give for the same Dc
// and omega, so the third repeats the second exactly and its dTemp is 0.
inline constexpr int kMaxPasses = 3;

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

    // In the last pass, the net heat was held at its floor of 0.01 cal/s:
    // the chips and the coolant carried away at least the heat generated.
    bool heatNetClamped = false;
    // In the last pass, an edge's moment integral did not settle: its
    // refinement stopped at its cap of sub-intervals.
    bool refinementCapped = false;
    // The magnification of the dynamic factor on the edges' moments: the
    // damped oscillator's response, 1 at standstill and about 5.03 at the
    // resonance (a peripheral speed near 0.5 m/s).
    Real magnification;

    // The passes of the temperature iteration, in order.
    std::span<const PassRecord> passRecords() const {
        return {passLog.data(), static_cast<std::size_t>(passes < kMaxPasses ? passes : kMaxPasses)};
    }
};

// One run's calculations.
class Calculation {
public:
    const CalculationResults& run(const CalculationInputs& inputs);
    // The same, with the drilling data and the chip temperature apart.
    const CalculationResults& run(const InitialData& initial, Real Tstr) {
        return run(CalculationInputs{initial, Tstr});
    }

    // The results of the last run(), or of none after a fault.
    const CalculationResults& results() const { return results_; }
    // The loss coefficient the next run() starts with: the last one's, or
    // 0 at the start of a run and after a fault.
    Real nextLossCoef() const { return lossCoef_; }

private:
    // The one value a calculation hands to the next: omega × lossCoef is the
    // loss torque, kG·cm.
    Real lossCoef_;
    CalculationResults results_;
};

}  // namespace drill
