// The forces distributed along the two cutting edges, integrated over the
// radius into the axial force YT (kG) and the torque M (kG·cm).
#pragma once

#include <array>

#include "drillcalc/model_calculation.h"
#include "params/parameter_table.h"

namespace drill {

// The two cutting edges: 1 is the inner edge (axis to point), 2 the outer.
inline constexpr int kEdges = 2;

// The refinement doubles the sub-interval count from 5 until the moment
// integral settles; it stops at this count in any case, and the finest pass
// run gives the edge's integrals.
inline constexpr int kMaxSubintervals = 5120;

// What the integration of one edge gives.
struct EdgeResult {
    Real FEdgeA;                 // force on the edge layer (the rounded cutting edge), kG
    Real FChip;                  // force that shears the chip layer off, kG
    Real FRadial;                // radial force of the edge layer, kG: inwards on the inner edge, outwards on the outer
    Real MEdge;                  // moment of the cutting forces, kG·cm
    int finestSubintervals = 0;  // sub-intervals of the edge's last integration pass
    bool settled = false;        // its moment integral settled within the tolerance (not stopped at the cap)
};

struct EdgeForces {
    std::array<EdgeResult, kEdges> edges;  // the inner edge first
    Real magnification;                    // the oscillator's response in the dynamic factor
    Real dynFactor;                        // dynamic factor on the cutting moments
    Real sumRadial;                        // radial forces of both edges, kG
    Real sumMoment;                        // their cutting moments with the dynamic factor, kG·cm
    Real YT;                               // axial force, kG
    Real M;                                // torque, kG·cm
    Real sigma;                            // the strength the force densities were evaluated with, kG/cm²

    // Edge 1 or 2.
    const EdgeResult& edge(int e) const { return edges[static_cast<std::size_t>(e - 1)]; }
    EdgeResult& edge(int e) { return edges[static_cast<std::size_t>(e - 1)]; }
};

// The dynamic factor on the cutting moments at the diameter `Dc` (mm) and
// the angular speed `omega` (rad/s): the magnification of the drill's
// torsional response, a damped oscillator with damping ratio 0.1 driven at
// the frequency ratio 0.2 × Dc × omega / 200, times that speed term.
struct DynamicFactor {
    Real magnification;  // 1 at standstill, about 5.03 at the resonance, towards 0 far above it
    Real dynFactor;      // 0 at standstill, 25 at the resonance
};
DynamicFactor computeDynamicFactor(Real Dc, Real omega);

// Integrates both edges of the drill `initial` describes, with the table
// set up for it, the friction coefficient `mu` and the strength at the
// temperature `Temp`.
//
// Of the distributed quantities only the moment density depends on the
// radius: the strength and the three force densities are the same at every
// point of an edge, since Temp, S and the edge block stay put while it is
// integrated.  They are evaluated once per edge, before its integration, and
// every point of every refinement pass evaluates the moment density.
EdgeForces computeEdgeForces(const InitialData& initial, const ParameterTable& table, Real mu, Real Temp);

}  // namespace drill
