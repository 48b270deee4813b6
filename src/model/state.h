// The calculation state: every quantity one calculation computes.  Between
// two calculations only `initial`, Tstr (entry 23 of the parameter table)
// and `lossCoef` carry values that the next calculation reads before it
// writes them; each calculation rebuilds the rest.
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
    Real m;         // offset of the drill point: it lies at radius Dc/2 − m, mm
    Real Gam;       // rake angle, degrees
    Real p;         // coolant supply pressure, kG/cm²
    Real S;         // feed, cm/rev
};

// The two cutting edges: 1 is the inner edge (axis to point), 2 the outer.
inline constexpr int kEdges = 2;

// Entries of the parameter table that the formulas read by name; the table
// keeps its numbering.
namespace entry {
inline constexpr int omega = 1;                 // angular speed of the drill, rad/s
inline constexpr int lossSpeedCoef = 6;         // loss coefficient per rad/s of speed
inline constexpr int lossBase = 7;              // loss coefficient at standstill
inline constexpr int muStart = 16;              // friction coefficient a calculation starts with
inline constexpr int heatConduction = 17;       // conduction coefficient of the work, cal/(cm·s·degree)
inline constexpr int joulesPerCalorie = 22;     // heat equivalent of work, J/cal
inline constexpr int Tstr = 23;                 // chip temperature setting, degrees
inline constexpr int chipHeatCapacity = 26;     // heat capacity of the chips, cal/(kg·degree)
inline constexpr int chipDensity = 27;          // density of the work material, kg/cm³
inline constexpr int chipHeatDivisor = 28;      // empirical divisor of the chip heat
inline constexpr int Tsoz = 29;                 // temperature rise of the coolant, degrees
inline constexpr int coolantDensity = 31;       // kg/cm³
inline constexpr int coolantHeatCapacity = 32;  // cal/(kg·degree)
inline constexpr int innerApproach = 53;        // approach angle of the inner edge, rad
inline constexpr int outerApproach = 63;        // approach angle of the outer edge, rad
inline constexpr int drillRadius = 62;          // end radius of the outer edge, cm
}  // namespace entry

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

struct CalcState {
    InitialData initial;

    // The parameter table, entries 0…80 (see setUpParameters and `entry`).
    std::array<Real, 81> P{};

    Real PI;        // 3.14159 as a Real: the calculation's π
    Real mu;        // friction coefficient between chip and tool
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
    Real strengthExponent;  // exponent of the strength law's thermal softening

    // Edge-force model: the constants and derived angles of one computation.
    Real hEdge;           // thickness of the edge layer, cm
    Real psiEdge;         // angle of the edge layer, rad
    Real gamRad;          // rake angle, rad
    Real psiRake;         // angle of the chip layer, rad
    Real kThick;          // chip-thickness factor of the edge being integrated
    Real dynTerm;         // frequency ratio of the torsional vibration per unit of speedTerm (0.2 as a Real)
    Real speedTerm;       // Dc × omega / 200: ten times the cutting speed, m/s
    Real ampSquare;       // squared magnification of the torsional vibration
    Real dynFactor;       // dynamic factor on the cutting moments
    Real tolerance;       // refinement tolerance on the moment integral, kG·cm
    Real difference;      // change of the moment integral between two refinements, kG·cm
    Real previousMoment;  // moment integral of the coarser pass, kG·cm

    // The edge being integrated: its block, sub-interval count and width.
    Real edgeBase;        // the block is P(edgeBase + 1) … P(edgeBase + 6)
    Real rStart, rEnd;    // radii where the edge starts and ends, cm
    Real phiEdge;         // approach angle of the edge, rad
    Real frictionAngle;   // friction angle on the edge, rad
    Real edgeMomentCoef;  // share of the edge layer's force added to its moment
    Real shearAngle;      // shear angle of the chip, rad
    Real nSub;            // sub-intervals of the integration pass
    Real hStep;           // their width, cm

    // Force densities along the edge, per cm of radius.
    Real qEdgeA;   // force on the edge layer (the rounded cutting edge), kG/cm
    Real qChip;    // force that shears the chip layer off, kG/cm
    Real qEdgeB;   // the edge layer's force as it acts on the moment, kG/cm
    Real qMoment;  // moment density at the current radius, kG·cm/cm

    // The trapezoidal rule of one pass over an edge: the densities at both
    // ends, the end-point terms, the sums over the inner points, the point
    // counter and the current radius.
    Real startEdgeA, startChip, startMoment;
    Real endEdgeA, endChip, endMoment;
    Real endTermEdgeA, endTermChip, endTermMoment;
    Real sumQEdgeA, sumQChip, sumQMoment;
    Real k;
    Real r;

    // Per-edge results, indexed by edge 1 and 2 (index 0 unused).
    std::array<Real, kEdges + 1> FEdgeA{};             // force on the edge layer, kG
    std::array<Real, kEdges + 1> FChip{};              // force on the chip layer, kG
    std::array<Real, kEdges + 1> FRadial{};            // radial force, kG
    std::array<Real, kEdges + 1> MEdge{};              // moment of the cutting forces, kG·cm
    std::array<int, kEdges + 1> finestSubintervals{};  // nSub of the edge's last pass

    // Totals of the force model.
    Real sumRadial;   // radial forces of both edges, kG
    Real sumMoment;   // their cutting moments with the dynamic factor, kG·cm
    Real torqueHalf;  // torque on one half of the drill, kG·cm
    Real YT;          // axial force, kG
    Real M;           // torque, kG·cm

    // Heat balance and temperature iteration.
    Real Temp;         // temperature of the cutting zone, degrees
    Real TempPrev;     // Temp of the pass before
    Real dTemp;        // Temp − TempPrev
    Real QZ;           // heat generated by cutting, cal/s
    Real QZstr;        // heat carried away by the chips, cal/s
    Real QZsoz;        // heat carried away by the coolant, cal/s
    Real HeatNet;      // net heat left in the cutting zone, cal/s
    Real Mscaled;      // shear stress of the drill stem under M, kG/cm²
    Real stemArea;     // area enclosed by the drill stem's wall, cm²
    Real stemWall;     // wall thickness of the drill stem, cm
    Real stemSection;  // 2 × stemArea × stemWall, cm³

    // The passes of the last temperature iteration.
    int passes = 0;
    std::array<PassRecord, kMaxPasses> passRecords{};

    Real& Tstr() { return P[entry::Tstr]; }
};

}  // namespace drill
