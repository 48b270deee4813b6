#include "thermal/temperature_iteration.h"

#include "forces/edge_forces.h"
#include "params/coolant.h"
#include "thermal/heat_balance.h"

namespace drill {

// Each formula stands on one line behind the number of its step, like a
// numbered program listing; the formatter would split every such line.
// clang-format off

namespace {

// What a pass computes after its heat balance.
struct PassEnd {
    Real Temp;     // temperature the net heat gives, degrees
    Real Mscaled;  // shear stress of the drill stem under M, kG/cm²
    Real dTemp;    // change of Temp from the pass before, degrees
};

// The temperature the net heat gives, the stress of the drill stem, and the
// change of the temperature from the pass before.
PassEnd finishPass(const InitialData& in, const ParameterTable& table, Real HeatNet, Real M, Real TempPrev) {
    const Real& PI = table.PI;
    const Real& heatConduction = table.P[entry::heatConduction];
    PassEnd end;
    // Net heat over π, the conduction coefficient and the drill radius in
    // cm (0.05 × Dc with Dc in mm).
    step(510); end.Temp = HeatNet / (PI * heatConduction * 0.05 * in.Dc);
    // Shear stress of the drill stem as a thin-walled tube, M / (2 A t),
    // with the enclosed area A = 1.23 cm² and the wall t = 0.2 cm.
    step(511); const Real stemArea = 1.23;
    step(512); const Real stemWall = 0.2;
    step(513); const Real stemSection = 2 * stemArea * stemWall;
    step(514); end.Mscaled = M / stemSection;
    step(515); end.dTemp = end.Temp - TempPrev;
    return end;
}

}  // namespace

CalculationResults runTemperatureIteration(const InitialData& in, const ParameterTable& table, Real lossCoef) {
    CalculationResults r;
    // The set-up's start value of the friction coefficient; the strength is
    // set before its first use.
    PassCarry carry{table.P[entry::muStart], lossCoef, Real()};
    step(501); Real TempPrev = 0;
    for (;;) {
        PassRecord pass;
        pass.muAtStart = carry.mu;
        pass.lossCoefAtStart = carry.lossCoef;
        const CoolantSupply coolant = computeCoolantFlow(in.p, table);
        // The forces are always those at the reference temperature; the
        // temperature a pass computes only decides whether another pass runs.
        step(502); const Real Temp = 1;
        const EdgeForces forces = computeEdgeForces(in, table, carry.mu, Temp);
        const HeatBalance heat = balanceHeat(in, table, coolant.Qsoz, forces.M, Temp, carry);
        const PassEnd end = finishPass(in, table, heat.HeatNet, forces.M, TempPrev);

        pass.M = forces.M;
        pass.YT = forces.YT;
        pass.QZ = heat.QZ;
        pass.HeatNet = heat.HeatNet;
        pass.Temp = end.Temp;
        pass.dTemp = end.dTemp;
        pass.innerSubintervals = forces.edge(1).finestSubintervals;
        pass.outerSubintervals = forces.edge(2).finestSubintervals;
        if (r.passes < kMaxPasses) r.passLog[static_cast<std::size_t>(r.passes)] = pass;
        ++r.passes;

        r.Qsoz = coolant.Qsoz;
        r.YT = forces.YT;
        r.M = forces.M;
        r.QZ = heat.QZ;
        r.QZstr = heat.QZstr;
        r.QZsoz = heat.QZsoz;
        r.HeatNet = heat.HeatNet;
        r.Temp = end.Temp;
        r.Mscaled = end.Mscaled;
        r.magnification = forces.magnification;
        r.dTemp = end.dTemp;
        r.heatNetClamped = heat.clamped;
        r.refinementCapped = !forces.edge(1).settled || !forces.edge(2).settled;
        step(516);
        if (abs(end.dTemp) < 0.2) break;
        step(517); TempPrev = end.Temp;
    }
    r.sigma = carry.sigma;
    r.mu = carry.mu;
    r.lossCoef = carry.lossCoef;
    r.Tstr = table.P[entry::Tstr];
    r.Tsoz = table.P[entry::Tsoz];
    return r;
}

// clang-format on

}  // namespace drill
