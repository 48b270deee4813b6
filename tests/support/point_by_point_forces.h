// The edge forces evaluated the plain way, as the formulas read: at every
// point of every refinement pass the strength law and all four distributed
// quantities, and every sine and cosine formed afresh.  The calculation
// evaluates what does not depend on the radius once per edge and each angle
// once per computation; this is what that must agree with, bit for bit.
// The dynamic factor does not depend on the radius at all: both take it
// from computeDynamicFactor, whose figures edge_forces_test pins.
//
// It gives the same results as computeEdgeForces (YT, M, the per-edge
// results, sigma, the dynamic factor and the finest sub-interval counts).
// The location numbers are those of the same steps, so a fault must arise at
// the same step in both.
#pragma once

#include "drillcalc/arithmetic.h"
#include "drillcalc/model_calculation.h"
#include "forces/edge_forces.h"
#include "forces/material_laws.h"

namespace drill::testing {

namespace pointByPoint {

// clang-format off

struct Edge {
    Real rStart, rEnd, phiEdge, frictionAngle, edgeMomentCoef, shearAngle;
    Real gamRad, psiRake, psiEdge, kThick;
};

struct Densities {
    Real sigma, qEdgeA, qChip, qEdgeB, qMoment;
};

inline Densities evaluateIntegrand(const InitialData& in, const ParameterTable& t, const Edge& e, Real hEdge,
                                   Real Temp, Real r) {
    const Real& PI = t.PI;
    Densities d;
    d.sigma = evaluateStrength(Temp, in.S);
    step(371);
    d.qEdgeA = hEdge / realCos(e.phiEdge) * d.sigma * realCos(PI / 2 - e.psiEdge - e.frictionAngle) /
               (realSin(e.shearAngle) * realSin(e.frictionAngle + e.psiEdge + e.shearAngle));
    step(372);
    d.qChip = (in.S - hEdge) * d.sigma * e.kThick * realCos(t.P[63]) *
              realCos(PI / 2 - e.psiRake - e.frictionAngle) /
              (realSin(e.shearAngle) * realSin(e.frictionAngle + e.psiRake + e.shearAngle) * realCos(e.phiEdge));
    step(373);
    d.qEdgeB = (-Ext(d.sigma)) * hEdge * realCos(PI / 2 - e.psiRake - e.frictionAngle) /
               (realCos(e.phiEdge) * realSin(e.frictionAngle + e.psiEdge + e.shearAngle) * realSin(e.shearAngle));
    step(374); d.qMoment = r * ((e.edgeMomentCoef + 1) * d.qEdgeB + d.qChip);
    return d;
}

// The trapezoidal rule with nSub sub-intervals, all three integrals at once;
// the strength the last point was evaluated with goes into `sigma`.
inline void integrateEdge(const InitialData& in, const ParameterTable& t, const Edge& e, Real hEdge, Real Temp,
                          Real nSub, EdgeResult& result, Real& sigma) {
    step(341); const Real hStep = (e.rEnd - e.rStart) / nSub;
    Real sums[3] = {Real(), Real(), Real()};
    Real ends[3];
    const Densities a = evaluateIntegrand(in, t, e, hEdge, Temp, e.rStart);
    const Densities b = evaluateIntegrand(in, t, e, hEdge, Temp, e.rEnd);
    sigma = b.sigma;
    const Real start[3] = {a.qEdgeA, a.qChip, a.qMoment};
    const Real end[3] = {b.qEdgeA, b.qChip, b.qMoment};
    for (int i = 0; i < 3; ++i) {
        step(348 + i); ends[i] = (end[i] + start[i]) * 0.5;
    }
    for (Real k = 1; k <= nSub - 1; k = k + 1) {
        step(356); const Real r = hStep * k + e.rStart;
        const Densities d = evaluateIntegrand(in, t, e, hEdge, Temp, r);
        sigma = d.sigma;
        const Real values[3] = {d.qEdgeA, d.qChip, d.qMoment};
        for (int i = 0; i < 3; ++i) {
            step(357 + i); sums[i] = values[i] + sums[i];
        }
    }
    step(361); result.FEdgeA = (sums[0] + ends[0]) * hStep;
    step(362); result.FChip = (sums[1] + ends[1]) * hStep;
    step(363); result.MEdge = (sums[2] + ends[2]) * hStep;
}

}  // namespace pointByPoint

inline EdgeForces computeEdgeForcesPointByPoint(const InitialData& in, const ParameterTable& t, Real mu, Real Temp) {
    const Real& PI = t.PI;
    EdgeForces f;
    const DynamicFactor dynamic = computeDynamicFactor(in.Dc, t.P[1]);
    f.magnification = dynamic.magnification;
    f.dynFactor = dynamic.dynFactor;
    step(305); f.YT = 0;
    step(306); f.sumRadial = 0;
    step(307); f.sumMoment = 0;
    step(308); const Real hEdge = 0.002;
    step(309); const Real tolerance = 0.2;
    for (int e = 1; e <= kEdges; ++e) {
        const int base = 10 * e + 40;
        pointByPoint::Edge edge;
        edge.rStart = t.P[base + 1];
        edge.rEnd = t.P[base + 2];
        edge.phiEdge = t.P[base + 3];
        edge.frictionAngle = t.P[base + 4];
        edge.edgeMomentCoef = t.P[base + 5];
        edge.shearAngle = t.P[base + 6];
        step(317); edge.gamRad = PI * in.Gam / 180;
        step(318); edge.psiRake = PI / 2 - edge.gamRad;
        step(319); edge.psiEdge = PI;
        step(320); edge.kThick = e == 1 ? realCos(t.P[53]) / realCos(t.P[63]) : Ext(1);
        EdgeResult& result = f.edge(e);
        Real nSub = 5;
        pointByPoint::integrateEdge(in, t, edge, hEdge, Temp, nSub, result, f.sigma);
        for (;;) {
            nSub = 2 * nSub;
            const Real previous = result.MEdge;
            pointByPoint::integrateEdge(in, t, edge, hEdge, Temp, nSub, result, f.sigma);
            step(325); const Real difference = abs(result.MEdge - previous);
            result.settled = difference <= tolerance;
            if (result.settled || nSub >= kMaxSubintervals) break;
        }
        result.finestSubintervals = static_cast<int>(nSub.value());
        step(327); result.FRadial = result.FEdgeA * realPower(-1, e) * realSin(edge.phiEdge);
        step(328); f.YT = result.FEdgeA + f.YT + result.FChip;
        step(329); f.sumMoment = result.MEdge * f.dynFactor + f.sumMoment;
        step(330); f.sumRadial = f.sumRadial + result.FRadial;
    }
    step(331); const Real torqueHalf = t.P[62] * (mu * f.sumRadial + mu * f.YT) + f.sumMoment;
    step(332); f.M = 2 * torqueHalf;
    if (in.S == 0) f.M = 0;
    return f;
}

// clang-format on

}  // namespace drill::testing
