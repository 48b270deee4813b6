// The edge forces evaluated the plain way, as the formulas read: at every
// point of every refinement pass the strength law and all four distributed
// quantities, and every sine and cosine formed afresh.  The calculation
// evaluates what does not depend on the radius once per edge and each angle
// once per computation; this is what that must agree with, bit for bit.
//
// It writes the same quantities of the state as computeEdgeForces (YT, M,
// the per-edge results, sigma and the finest sub-interval counts).  The
// location numbers are those of the same steps, so a fault must arise at
// the same step in both.
#pragma once

#include "console/real_arith.h"
#include "forces/edge_forces.h"
#include "forces/material_laws.h"
#include "model/state.h"

namespace drill::testing {

namespace pointByPoint {

// clang-format off

inline void evaluateIntegrand(CalcState& s, Real r) {
    evaluateStrength(s);
    at(371);
    s.qEdgeA = s.hEdge / realCos(s.phiEdge) * s.sigma * realCos(s.PI / 2 - s.psiEdge - s.frictionAngle) /
               (realSin(s.shearAngle) * realSin(s.frictionAngle + s.psiEdge + s.shearAngle));
    at(372);
    s.qChip = (s.initial.S - s.hEdge) * s.sigma * s.kThick * realCos(s.P[63]) *
              realCos(s.PI / 2 - s.psiRake - s.frictionAngle) /
              (realSin(s.shearAngle) * realSin(s.frictionAngle + s.psiRake + s.shearAngle) * realCos(s.phiEdge));
    at(373);
    s.qEdgeB = (-Ext(s.sigma)) * s.hEdge * realCos(s.PI / 2 - s.psiRake - s.frictionAngle) /
               (realCos(s.phiEdge) * realSin(s.frictionAngle + s.psiEdge + s.shearAngle) * realSin(s.shearAngle));
    at(374); s.qMoment = r * ((s.edgeMomentCoef + 1) * s.qEdgeB + s.qChip);
}

// The trapezoidal rule with nSub sub-intervals, all three integrals at once.
inline void integrateEdge(CalcState& s, int edge, Real nSub) {
    at(341); s.hStep = (s.rEnd - s.rStart) / nSub;
    Real sums[3] = {Real(), Real(), Real()};
    Real ends[3];
    evaluateIntegrand(s, s.rStart);
    const Real start[3] = {s.qEdgeA, s.qChip, s.qMoment};
    evaluateIntegrand(s, s.rEnd);
    const Real end[3] = {s.qEdgeA, s.qChip, s.qMoment};
    for (int i = 0; i < 3; ++i) {
        at(348 + i); ends[i] = (end[i] + start[i]) * 0.5;
    }
    for (Real k = Ext(1); k <= nSub - 1; k = k + 1) {
        at(356); const Real r = s.hStep * k + s.rStart;
        evaluateIntegrand(s, r);
        const Real values[3] = {s.qEdgeA, s.qChip, s.qMoment};
        for (int i = 0; i < 3; ++i) {
            at(357 + i); sums[i] = values[i] + sums[i];
        }
    }
    at(361); s.FEdgeA[edge] = (sums[0] + ends[0]) * s.hStep;
    at(362); s.FChip[edge] = (sums[1] + ends[1]) * s.hStep;
    at(363); s.MEdge[edge] = (sums[2] + ends[2]) * s.hStep;
}

}  // namespace pointByPoint

inline void computeEdgeForcesPointByPoint(CalcState& s) {
    at(301); s.speedTerm = s.initial.Dc * s.P[1] / 200;
    at(302); s.dynTerm = 0.2;
    at(303);
    s.ampSquare = 1 / (realPower(Ext(0.1) * 2 * s.speedTerm * s.dynTerm, 2) +
                       realPower(1 - realPower(s.speedTerm, 2) * realPower(s.dynTerm, 2), 2));
    at(304); s.dynFactor = realPower(s.ampSquare, 0.5) * s.speedTerm;
    at(305); s.YT = 0;
    at(306); s.sumRadial = 0;
    at(307); s.sumMoment = 0;
    at(308); s.hEdge = 0.002;
    at(309); s.tolerance = 0.2;
    for (int e = 1; e <= kEdges; ++e) {
        const int base = 10 * e + 40;
        s.rStart = s.P[base + 1];
        s.rEnd = s.P[base + 2];
        s.phiEdge = s.P[base + 3];
        s.frictionAngle = s.P[base + 4];
        s.edgeMomentCoef = s.P[base + 5];
        s.shearAngle = s.P[base + 6];
        at(317); s.gamRad = s.PI * s.initial.Gam / 180;
        at(318); s.psiRake = s.PI / 2 - s.gamRad;
        at(319); s.psiEdge = s.PI;
        at(320); s.kThick = e == 1 ? realCos(s.P[53]) / realCos(s.P[63]) : Ext(1);
        Real nSub = Ext(5);
        pointByPoint::integrateEdge(s, e, nSub);
        for (;;) {
            nSub = 2 * nSub;
            const Real previous = s.MEdge[e];
            pointByPoint::integrateEdge(s, e, nSub);
            at(325); const Real difference = abs(s.MEdge[e] - previous);
            if (difference <= s.tolerance || nSub >= kMaxSubintervals) break;
        }
        s.finestSubintervals[e] = static_cast<int>(nSub.value());
        at(327); s.FRadial[e] = s.FEdgeA[e] * realPower(-1, e) * realSin(s.phiEdge);
        at(328); s.YT = s.FEdgeA[e] + s.YT + s.FChip[e];
        at(329); s.sumMoment = s.MEdge[e] * s.dynFactor + s.sumMoment;
        at(330); s.sumRadial = s.sumRadial + s.FRadial[e];
    }
    at(331); s.torqueHalf = s.P[62] * (s.mu * s.sumRadial + s.mu * s.YT) + s.sumMoment;
    at(332); s.M = 2 * s.torqueHalf;
    if (s.initial.S == 0) s.M = Ext(0);
}

// clang-format on

}  // namespace drill::testing
