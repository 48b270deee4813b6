#include "forces/edge_forces.h"

#include "forces/angle_memo.h"
#include "forces/material_laws.h"

namespace drill {

// Each formula stands on one line behind the number of its step, like a
// numbered program listing; the formatter would split every such line.
// clang-format off

namespace {

// The six fields of one edge's block in the parameter table.
struct EdgeBlock {
    Real rStart, rEnd;    // radii where the edge starts and ends, cm
    Real phiEdge;         // approach angle of the edge, rad
    Real frictionAngle;   // friction angle on the edge, rad
    Real edgeMomentCoef;  // share of the edge layer's force added to its moment
    Real shearAngle;      // shear angle of the chip, rad
};

// The angles of the edge and chip layers and the chip-thickness factor.
struct EdgeAngles {
    Real gamRad;   // rake angle, rad
    Real psiRake;  // angle of the chip layer, rad
    Real psiEdge;  // angle of the edge layer, rad
    Real kThick;   // chip-thickness factor of the edge
};

// The forces along an edge per cm of radius, and the strength they follow.
struct ForceDensities {
    Real sigma;   // strength of the work material, kG/cm²
    Real qEdgeA;  // force on the edge layer (the rounded cutting edge), kG/cm
    Real qChip;   // force that shears the chip layer off, kG/cm
    Real qEdgeB;  // the edge layer's force as it acts on the moment, kG/cm
};

// The trapezoidal rule's three integrals over one edge.
struct EdgeIntegrals {
    Real FEdgeA, FChip, MEdge;
};

// The block of edge e sits at P(10e + 41) … P(10e + 46); the entry number
// is formed from a Real and rounded to a whole index.
EdgeBlock readEdgeBlock(const ParameterTable& table, int edge) {
    step(310); const Real edgeBase = 10 * Ext(edge) + 40;
    auto blockField = [&](int f) { return table.P[static_cast<std::size_t>(roundToWhole(edgeBase + f))]; };
    EdgeBlock b;
    step(311); b.rStart = blockField(field::rStart);
    step(312); b.rEnd = blockField(field::rEnd);
    step(313); b.phiEdge = blockField(field::phiEdge);
    step(314); b.frictionAngle = blockField(field::frictionAngle);
    step(315); b.edgeMomentCoef = blockField(field::edgeMomentCoef);
    step(316); b.shearAngle = blockField(field::shearAngle);
    return b;
}

EdgeAngles setUpEdgeAngles(const InitialData& in, const ParameterTable& table, int edge, AngleMemo& trig) {
    const Real& PI = table.PI;
    EdgeAngles a;
    step(317); a.gamRad = PI * in.Gam / 180;
    step(318); a.psiRake = PI / 2 - a.gamRad;
    step(319); a.psiEdge = PI;
    if (edge == 1) {
        // The inner edge's chip is thinner by the ratio of the two edges'
        // approach-angle cosines.
        step(320); a.kThick = trig.cos(table.P[entry::innerApproach]) / trig.cos(table.P[entry::outerApproach]);
    } else {
        step(321); a.kThick = 1;
    }
    return a;
}

// The strength and the force densities of the edge, which do not depend on
// the radius.  The force on the edge layer (thickness hEdge, angle psiEdge)
// and on the chip layer (thickness S − hEdge, angle psiRake) follow the
// shear-plane relation; qEdgeB is the edge layer's part of the moment.
ForceDensities evaluateForceDensities(const InitialData& in, const ParameterTable& table, const EdgeBlock& b,
                                      const EdgeAngles& a, Real hEdge, Real Temp, AngleMemo& trig) {
    const Real& PI = table.PI;
    ForceDensities q;
    q.sigma = evaluateStrength(Temp, in.S);
    step(371);
    q.qEdgeA = hEdge / trig.cos(b.phiEdge) * q.sigma *
               trig.cos(PI / 2 - a.psiEdge - b.frictionAngle) /
               (trig.sin(b.shearAngle) * trig.sin(b.frictionAngle + a.psiEdge + b.shearAngle));
    step(372);
    q.qChip = (in.S - hEdge) * q.sigma * a.kThick * trig.cos(table.P[entry::outerApproach]) *
              trig.cos(PI / 2 - a.psiRake - b.frictionAngle) /
              (trig.sin(b.shearAngle) * trig.sin(b.frictionAngle + a.psiRake + b.shearAngle) *
               trig.cos(b.phiEdge));
    step(373);
    q.qEdgeB = (-Ext(q.sigma)) * hEdge * trig.cos(PI / 2 - a.psiRake - b.frictionAngle) /
               (trig.cos(b.phiEdge) * trig.sin(b.frictionAngle + a.psiEdge + b.shearAngle) *
                trig.sin(b.shearAngle));
    return q;
}

// The moment density at radius r: the lever arm r times the force densities.
// Inlined at each point of the trapezoidal rule, where a call would hand
// the stored values over in registers the extended unit cannot read.
[[gnu::always_inline]] inline Real momentDensity(const EdgeBlock& b, const ForceDensities& q, Real r) {
    step(374); return r * ((b.edgeMomentCoef + 1) * q.qEdgeB + q.qChip);
}

// One pass of the composite trapezoidal rule over the edge with nSub
// sub-intervals.  Every point of the pass is evaluated afresh.
EdgeIntegrals integrateEdge(const EdgeBlock& b, const ForceDensities& q, Real nSub) {
    step(341); const Real hStep = (b.rEnd - b.rStart) / nSub;

    const Real qMomentAtStart = momentDensity(b, q, b.rStart);
    step(342); const Real startEdgeA = q.qEdgeA;
    step(343); const Real startChip = q.qChip;
    step(344); const Real startMoment = qMomentAtStart;

    const Real qMomentAtEnd = momentDensity(b, q, b.rEnd);
    step(345); const Real endEdgeA = q.qEdgeA;
    step(346); const Real endChip = q.qChip;
    step(347); const Real endMoment = qMomentAtEnd;

    step(348); const Real endTermEdgeA = (endEdgeA + startEdgeA) * 0.5;
    step(349); const Real endTermChip = (endChip + startChip) * 0.5;
    step(350); const Real endTermMoment = (endMoment + startMoment) * 0.5;

    step(351); Real sumQEdgeA = 0;
    step(352); Real sumQChip = 0;
    step(353); Real sumQMoment = 0;
    // The point counter is a Real, as every quantity is.
    step(354); Real k = 1;
    for (;;) {
        step(355);
        if (!(k <= nSub - 1)) break;
        step(356); const Real r = hStep * k + b.rStart;
        const Real qMoment = momentDensity(b, q, r);
        step(357); sumQEdgeA = q.qEdgeA + sumQEdgeA;
        step(358); sumQChip = q.qChip + sumQChip;
        step(359); sumQMoment = qMoment + sumQMoment;
        step(360); k = k + 1;
    }

    EdgeIntegrals integrals;
    step(361); integrals.FEdgeA = (sumQEdgeA + endTermEdgeA) * hStep;
    step(362); integrals.FChip = (sumQChip + endTermChip) * hStep;
    step(363); integrals.MEdge = (sumQMoment + endTermMoment) * hStep;
    return integrals;
}

// Doubles the sub-interval count until the moment integral changes by no
// more than the tolerance, or until the count reaches its cap; the last
// pass's integrals stand.
void refineEdge(const EdgeBlock& b, const ForceDensities& q, Real tolerance, EdgeResult& result) {
    step(322); Real nSub = 5;
    EdgeIntegrals integrals = integrateEdge(b, q, nSub);
    for (;;) {
        step(323); nSub = 2 * nSub;
        step(324); const Real previousMoment = integrals.MEdge;
        integrals = integrateEdge(b, q, nSub);
        step(325); const Real difference = abs(integrals.MEdge - previousMoment);
        step(326);
        if (difference <= tolerance) {
            result.settled = true;
            break;
        }
        if (nSub >= kMaxSubintervals) break;
    }
    result.FEdgeA = integrals.FEdgeA;
    result.FChip = integrals.FChip;
    result.MEdge = integrals.MEdge;
    result.finestSubintervals = static_cast<int>(nSub.value());
}

void addEdgeToTotals(int edge, const EdgeBlock& b, AngleMemo& trig, EdgeForces& f) {
    EdgeResult& e = f.edge(edge);
    // The radial force of the inner edge points inwards, that of the outer
    // edge outwards.
    step(327); e.FRadial = e.FEdgeA * realPower(-1, edge) * trig.sin(b.phiEdge);
    step(328); f.YT = e.FEdgeA + f.YT + e.FChip;
    step(329); f.sumMoment = e.MEdge * f.dynFactor + f.sumMoment;
    step(330); f.sumRadial = f.sumRadial + e.FRadial;
}

}  // namespace

DynamicFactor computeDynamicFactor(Real Dc, Real omega) {
    // Ten times the cutting speed at the periphery, m/s.
    step(301); const Real speedTerm = Dc * omega / 200;
    // The frequency ratio per unit of speedTerm, held as a Real.
    step(302); const Real dynTerm = 0.2;
    step(303);
    const Real ampSquare = 1 / (realPower(Ext(0.1) * 2 * speedTerm * dynTerm, 2) +
                                realPower(1 - realPower(speedTerm, 2) * realPower(dynTerm, 2), 2));
    // The factor is formed from the root in extended precision, as one
    // formula; the root is held besides, for what it says of the resonance.
    step(304); const Ext response = realPower(ampSquare, 0.5);
    DynamicFactor d;
    d.magnification = response;
    d.dynFactor = response * speedTerm;
    return d;
}

EdgeForces computeEdgeForces(const InitialData& in, const ParameterTable& table, Real mu, Real Temp) {
    // Both edges share most of their angles; each sine and cosine is formed
    // once in a computation (bench/README.md gives what that saves).
    AngleMemo trig;
    EdgeForces f;
    const DynamicFactor dynamic = computeDynamicFactor(in.Dc, table.P[entry::omega]);
    f.magnification = dynamic.magnification;
    f.dynFactor = dynamic.dynFactor;
    step(305); f.YT = 0;
    step(306); f.sumRadial = 0;
    step(307); f.sumMoment = 0;
    // The thickness of the edge layer, cm: the chip layer is the feed less it.
    step(308); const Real hEdge = 0.002;
    // The refinement's tolerance on the moment integral, kG·cm.
    step(309); const Real tolerance = 0.2;

    for (int edge = 1; edge <= kEdges; ++edge) {
        const EdgeBlock block = readEdgeBlock(table, edge);
        const EdgeAngles angles = setUpEdgeAngles(in, table, edge, trig);
        const ForceDensities densities = evaluateForceDensities(in, table, block, angles, hEdge, Temp, trig);
        f.sigma = densities.sigma;
        refineEdge(block, densities, tolerance, f.edge(edge));
        addEdgeToTotals(edge, block, trig, f);
    }

    // Friction at the drill radius on the radial and axial forces, plus the
    // moments of the cutting forces; the drill's two halves double it.
    // The torque on one half of the drill, kG·cm.  Assigned, not
    // initialised: one more construction of a Real from an Ext in this file
    // tips GCC into calling that constructor in integrateEdge's loop rather
    // than inlining it (with the software format, 1 % more instructions).
    Real torqueHalf;
    step(331); torqueHalf = table.P[entry::drillRadius] * (mu * f.sumRadial + mu * f.YT) + f.sumMoment;
    step(332); f.M = 2 * torqueHalf;
    step(333);
    if (in.S == 0) {
        step(334); f.M = 0;
    }
    return f;
}

// clang-format on

}  // namespace drill
