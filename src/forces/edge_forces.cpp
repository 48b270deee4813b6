#include "forces/edge_forces.h"

#include "forces/angle_memo.h"
#include "forces/material_laws.h"

namespace drill {

// Each formula stands on one line behind the number of its step, like a
// numbered program listing; the formatter would split every such line.
// clang-format off

namespace {

// The magnification of the drill's torsional response: a damped oscillator
// with damping ratio 0.1 driven at the frequency ratio 0.2 × speedTerm.
void computeDynamicFactor(CalcState& s) {
    at(301); s.speedTerm = s.initial.Dc * s.P[entry::omega] / 200;
    at(302); s.dynTerm = 0.2;
    at(303);
    s.ampSquare = 1 / (realPower(Ext(0.1) * 2 * s.speedTerm * s.dynTerm, 2) +
                       realPower(1 - realPower(s.speedTerm, 2) * realPower(s.dynTerm, 2), 2));
    at(304); s.dynFactor = realPower(s.ampSquare, 0.5) * s.speedTerm;
}

// The block of edge e sits at P(10e + 41) … P(10e + 46); the entry number
// is formed from a Real and rounded to a whole index.
Real& blockField(CalcState& s, int field) {
    return s.P[roundToWhole(s.edgeBase + field)];
}

void readEdgeBlock(CalcState& s, int edge) {
    at(310); s.edgeBase = 10 * Ext(edge) + 40;
    at(311); s.rStart = blockField(s, 1);
    at(312); s.rEnd = blockField(s, 2);
    at(313); s.phiEdge = blockField(s, 3);
    at(314); s.frictionAngle = blockField(s, 4);
    at(315); s.edgeMomentCoef = blockField(s, 5);
    at(316); s.shearAngle = blockField(s, 6);
}

// The angles of the edge and chip layers and the chip-thickness factor.
void setUpEdgeAngles(CalcState& s, int edge, AngleMemo& trig) {
    at(317); s.gamRad = s.PI * s.initial.Gam / 180;
    at(318); s.psiRake = s.PI / 2 - s.gamRad;
    at(319); s.psiEdge = s.PI;
    if (edge == 1) {
        // The inner edge's chip is thinner by the ratio of the two edges'
        // approach-angle cosines.
        at(320); s.kThick = trig.cos(s.P[entry::innerApproach]) / trig.cos(s.P[entry::outerApproach]);
    } else {
        at(321); s.kThick = 1;
    }
}

// The strength and the force densities of the edge, which do not depend on
// the radius.  The force on the edge layer (thickness hEdge, angle psiEdge)
// and on the chip layer (thickness S − hEdge, angle psiRake) follow the
// shear-plane relation; qEdgeB is the edge layer's part of the moment.
void evaluateForceDensities(CalcState& s, AngleMemo& trig) {
    evaluateStrength(s);
    at(371);
    s.qEdgeA = s.hEdge / trig.cos(s.phiEdge) * s.sigma *
               trig.cos(s.PI / 2 - s.psiEdge - s.frictionAngle) /
               (trig.sin(s.shearAngle) * trig.sin(s.frictionAngle + s.psiEdge + s.shearAngle));
    at(372);
    s.qChip = (s.initial.S - s.hEdge) * s.sigma * s.kThick * trig.cos(s.P[entry::outerApproach]) *
              trig.cos(s.PI / 2 - s.psiRake - s.frictionAngle) /
              (trig.sin(s.shearAngle) * trig.sin(s.frictionAngle + s.psiRake + s.shearAngle) *
               trig.cos(s.phiEdge));
    at(373);
    s.qEdgeB = (-Ext(s.sigma)) * s.hEdge * trig.cos(s.PI / 2 - s.psiRake - s.frictionAngle) /
               (trig.cos(s.phiEdge) * trig.sin(s.frictionAngle + s.psiEdge + s.shearAngle) *
                trig.sin(s.shearAngle));
}

// The moment density at radius r: the lever arm r times the force densities.
void evaluateMomentDensity(CalcState& s, Real r) {
    at(374); s.qMoment = r * ((s.edgeMomentCoef + 1) * s.qEdgeB + s.qChip);
}

// One pass of the composite trapezoidal rule over the current edge with
// nSub sub-intervals: sets FEdgeA, FChip and MEdge of that edge.  Every
// point of the pass is evaluated afresh.
void integrateEdge(CalcState& s, int edge, Real nSub) {
    at(341); s.hStep = (s.rEnd - s.rStart) / nSub;

    evaluateMomentDensity(s, s.rStart);
    at(342); s.startEdgeA = s.qEdgeA;
    at(343); s.startChip = s.qChip;
    at(344); s.startMoment = s.qMoment;

    evaluateMomentDensity(s, s.rEnd);
    at(345); s.endEdgeA = s.qEdgeA;
    at(346); s.endChip = s.qChip;
    at(347); s.endMoment = s.qMoment;

    at(348); s.endTermEdgeA = (s.endEdgeA + s.startEdgeA) * 0.5;
    at(349); s.endTermChip = (s.endChip + s.startChip) * 0.5;
    at(350); s.endTermMoment = (s.endMoment + s.startMoment) * 0.5;

    at(351); s.sumQEdgeA = 0;
    at(352); s.sumQChip = 0;
    at(353); s.sumQMoment = 0;
    at(354); s.k = 1;
    for (;;) {
        at(355);
        if (!(s.k <= nSub - 1)) break;
        at(356); s.r = s.hStep * s.k + s.rStart;
        evaluateMomentDensity(s, s.r);
        at(357); s.sumQEdgeA = s.qEdgeA + s.sumQEdgeA;
        at(358); s.sumQChip = s.qChip + s.sumQChip;
        at(359); s.sumQMoment = s.qMoment + s.sumQMoment;
        at(360); s.k = s.k + 1;
    }

    at(361); s.FEdgeA[edge] = (s.sumQEdgeA + s.endTermEdgeA) * s.hStep;
    at(362); s.FChip[edge] = (s.sumQChip + s.endTermChip) * s.hStep;
    at(363); s.MEdge[edge] = (s.sumQMoment + s.endTermMoment) * s.hStep;
}

// Doubles the sub-interval count until the moment integral changes by no
// more than the tolerance, or until the count reaches its cap; the last
// pass's integrals stand.
void refineEdge(CalcState& s, int edge) {
    at(322); s.nSub = 5;
    integrateEdge(s, edge, s.nSub);
    for (;;) {
        at(323); s.nSub = 2 * s.nSub;
        at(324); s.previousMoment = s.MEdge[edge];
        integrateEdge(s, edge, s.nSub);
        at(325); s.difference = abs(s.MEdge[edge] - s.previousMoment);
        at(326);
        if (s.difference <= s.tolerance) break;
        if (s.nSub >= kMaxSubintervals) break;
    }
    s.finestSubintervals[edge] = static_cast<int>(s.nSub.value());
}

void addEdgeToTotals(CalcState& s, int edge, AngleMemo& trig) {
    // The radial force of the inner edge points inwards, that of the outer
    // edge outwards.
    at(327); s.FRadial[edge] = s.FEdgeA[edge] * realPower(-1, edge) * trig.sin(s.phiEdge);
    at(328); s.YT = s.FEdgeA[edge] + s.YT + s.FChip[edge];
    at(329); s.sumMoment = s.MEdge[edge] * s.dynFactor + s.sumMoment;
    at(330); s.sumRadial = s.sumRadial + s.FRadial[edge];
}

}  // namespace

void computeEdgeForces(CalcState& s) {
    // Both edges share most of their angles; each sine and cosine is formed
    // once in a computation.  That takes a third off every calculation, and
    // so off every point of a study's grid (bench/calculation_bench, the
    // typical case: 15.1 µs without, 9.7 µs with).
    AngleMemo trig;
    computeDynamicFactor(s);
    at(305); s.YT = 0;
    at(306); s.sumRadial = 0;
    at(307); s.sumMoment = 0;
    at(308); s.hEdge = 0.002;
    at(309); s.tolerance = 0.2;

    for (int edge = 1; edge <= kEdges; ++edge) {
        readEdgeBlock(s, edge);
        setUpEdgeAngles(s, edge, trig);
        evaluateForceDensities(s, trig);
        refineEdge(s, edge);
        addEdgeToTotals(s, edge, trig);
    }

    // Friction at the drill radius on the radial and axial forces, plus the
    // moments of the cutting forces; the drill's two halves double it.
    at(331); s.torqueHalf = s.P[entry::drillRadius] * (s.mu * s.sumRadial + s.mu * s.YT) + s.sumMoment;
    at(332); s.M = 2 * s.torqueHalf;
    at(333);
    if (s.initial.S == 0) {
        at(334); s.M = 0;
    }
}

// clang-format on

}  // namespace drill
