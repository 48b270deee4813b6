// The calculation state: everything the program computes lives here, for
// the whole run.  Between two calculations only `initial`, Tstr (entry 23
// of the parameter table) and `lossCoef` carry values that the next
// calculation reads before it writes them; each calculation rebuilds the
// rest.
#pragma once

#include <array>
#include <functional>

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

// How the edge integration evaluates its integrand at the points of a pass.
// Of the distributed quantities only the moment density depends on the
// radius; the strength and the three force densities are the same at every
// point of an edge, since Temp, S and the edge block stay put while the edge
// is integrated.  `RadiusTermsOnce` evaluates them in full at the edge's
// first point and only the moment density at every later point of all its
// refinement passes, and forms each sine and cosine of a force computation
// once; that stores bit for bit the same values.  `EveryPoint` evaluates
// everything as written at every point and is kept as the reference the
// faster mode is checked against.
enum class IntegrandEvaluation { RadiusTermsOnce, EveryPoint };

struct CalcState {
    InitialData initial;

    // The parameter table, entries 0…80 (see setUpParameters for what each
    // entry holds).
    std::array<Real, 81> P{};

    Real PI;        // 3.14159 as a Real: the program's π
    Real mu;        // friction coefficient
    Real sigma;     // strength of the work material, kG/cm²
    Real lossCoef;  // loss coefficient: omega × lossCoef is a loss torque, kG·cm

    // Parameter set-up: 0.1 held as a Real before it becomes the friction
    // angle of 0.1 degree.
    Real tenthDegree;

    // Coolant supply.
    Real jetTerm;  // (jet speed in cm/s / 1000)²
    Real Qsoz;     // coolant flow, cm³/s

    // Material laws.
    Real vCut;              // cutting speed at the periphery, m/s
    Real vCutMag;           // |vCut|
    Real strengthExponent;  // the exponent of the strength law's exponential

    // Edge-force model: the constants and derived angles of one computation.
    Real hEdge;       // thickness of the edge layer, cm
    Real psiEdge;     // angle of the edge layer, rad
    Real gamRad;      // rake angle, rad
    Real psiRake;     // angle of the chip layer, rad
    Real kThick;      // chip-thickness factor of the edge being integrated
    Real dynTerm;     // 0.2 held as a Real, used by the dynamic factor
    Real speedTerm;   // Dc × omega / 200
    Real ampSquare;   // squared magnification of the dynamic factor
    Real dynFactor;   // dynamic factor on the moments
    Real tolerance;   // refinement tolerance on the moment integral, kG·cm
    Real difference;  // change of the moment integral between two refinements
    Real previousMoment;

    // The edge being integrated: its block, sub-interval count and width.
    Real edgeBase;  // the block is P(edgeBase + 1) … P(edgeBase + 6)
    Real rStart, rEnd, phiEdge, frictionAngle, edgeMomentCoef, shearAngle;
    Real nSub;
    Real hStep;

    // Distributed quantities at the current radius.
    Real qEdgeA, qChip, qEdgeB, qMoment;

    // The trapezoidal rule of one pass over an edge: the values at both
    // ends, the end-point terms, the sums over the inner points, the point
    // counter and the current radius.
    Real startEdgeA, startChip, startMoment;
    Real endEdgeA, endChip, endMoment;
    Real endTermEdgeA, endTermChip, endTermMoment;
    Real sumQEdgeA, sumQChip, sumQMoment;
    Real k;
    Real r;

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
    Real Mscaled;      // shear stress of the drill stem, kG/cm²
    Real stemArea;     // area enclosed by the drill stem's wall, cm²
    Real stemWall;     // wall thickness of the drill stem, cm
    Real stemSection;  // 2 × stemArea × stemWall, cm³
    int passes = 0;    // passes of the last iteration

    // Not calculated quantities: how the integration evaluates its points,
    // and an optional observer that the temperature iteration calls with the
    // state at the end of every pass (after dTemp), to watch the passes.
    IntegrandEvaluation integrandEvaluation = IntegrandEvaluation::RadiusTermsOnce;
    std::function<void(const CalcState&)> passObserver;
    // Whether sigma, qEdgeA, qChip and qEdgeB already hold the values of
    // the edge being integrated (reading an edge block clears it).
    bool radiusTermsCurrent = false;
    // Sines and cosines the faster mode has formed in the current force
    // computation, by exact argument: both edges share most of their angles.
    struct AngleMemo {
        static constexpr int kCapacity = 12;
        std::array<long double, kCapacity> argument{}, value{};
        std::array<bool, kCapacity> isSine{};
        int size = 0;
    } angleMemo;

    Real& Tstr() { return P[23]; }
    Real& Tsoz() { return P[29]; }
    const Real& Tstr() const { return P[23]; }
    const Real& Tsoz() const { return P[29]; }
};

}  // namespace drill
