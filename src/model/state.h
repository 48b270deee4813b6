// The calculation state: everything the program computes lives here, for
// the whole run.  Between two calculations only `initial`, Tstr (entry 23
// of the parameter table) and `lossCoef` carry values that the next
// calculation reads before it writes them; each calculation rebuilds the
// rest.
#pragma once

#include <array>

#include "console/real_arith.h"

namespace drill {

// The drilling data as the engineer typed it (units as entered).
struct InitialData {
    Real Np;        // spindle speed, rev/min
    Real Dc;        // drill diameter, mm
    Real phiOuter;  // approach angle of the outer edge, degrees
    Real phiInner;  // approach angle of the inner edge, degrees
    Real m;         // offset of the drill point from the periphery, mm
    Real Gam;       // rake angle, degrees
    Real p;         // coolant supply pressure, kG/cm²
    Real S;         // feed, cm/rev
};

// The two cutting edges: 1 is the inner edge (axis to point), 2 the outer.
inline constexpr int kEdges = 2;

struct CalcState {
    InitialData initial;

    // The parameter table, entries 0…80 (see setUpParameters for what each
    // entry holds).
    std::array<Real, 81> P{};

    Real PI;        // 3.14159 as a Real: the program's π
    Real mu;        // friction coefficient
    Real sigma;     // strength of the work material, kG/cm²
    Real lossCoef;  // loss coefficient: omega × lossCoef is a loss torque, kG·cm

    // Coolant supply.
    Real jetTerm;  // (jet speed in cm/s / 1000)²
    Real Qsoz;     // coolant flow, cm³/s

    // Material laws.
    Real vCut;     // cutting speed at the periphery, m/s
    Real vCutMag;  // |vCut|
    Real strengthExponent;  // the exponent of the strength law's exponential

    // Edge-force model: the constants and derived angles of one computation.
    Real hEdge;      // thickness of the edge layer, cm
    Real psiEdge;    // angle of the edge layer, rad
    Real gamRad;     // rake angle, rad
    Real psiRake;    // angle of the chip layer, rad
    Real kThick;     // chip-thickness factor of the edge being integrated
    Real dynTerm;    // 0.2 held as a Real, used by the dynamic factor
    Real speedTerm;  // Dc × omega / 200
    Real ampSquare;  // squared magnification of the dynamic factor
    Real dynFactor;  // dynamic factor on the moments
    Real tolerance;  // refinement tolerance on the moment integral, kG·cm
    Real difference; // change of the moment integral between two refinements
    Real previousMoment;

    // The edge being integrated: its block, sub-interval count and width.
    Real rStart, rEnd, phiEdge, frictionAngle, edgeMomentCoef, shearAngle;
    Real nSub;
    Real hStep;

    // Distributed quantities at the current radius.
    Real qEdgeA, qChip, qEdgeB, qMoment;

    // Per-edge results, indexed by edge 1 and 2 (index 0 unused).
    std::array<Real, kEdges + 1> FEdgeA{}, FChip{}, FRadial{}, MEdge{};
    // Sub-interval count of each edge's finest pass in the last computation.
    std::array<int, kEdges + 1> finestSubintervals{};

    // Totals of the force model.
    Real sumRadial, sumMoment, torqueHalf;
    Real YT;  // axial force, kG
    Real M;   // torque, kG·cm

    // Heat balance and temperature iteration.
    Real Temp, TempPrev, dTemp;
    Real QZ, QZstr, QZsoz, HeatNet;
    Real Mscaled;  // shear stress of the drill stem, kG/cm²
    Real stemSection;  // 2 × 1.23 × 0.2, cm³
    int passes = 0;    // passes of the last iteration

    Real& Tstr() { return P[23]; }
    Real& Tsoz() { return P[29]; }
};

}  // namespace drill
