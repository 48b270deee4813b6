// The forces distributed along the two cutting edges, integrated over the
// radius into the axial force YT (kG) and the torque M (kG·cm).
#pragma once

#include "model/state.h"

namespace drill {

// The refinement doubles the sub-interval count from 5 until the moment
// integral settles; it stops at this count in any case, and the finest pass
// run gives the edge's integrals.
inline constexpr int kMaxSubintervals = 5120;

// Integrates both edges at the current Temp, S and mu and sets YT and M with
// the per-edge results.  Leaves sigma at the strength for the current Temp.
//
// Of the distributed quantities only the moment density depends on the
// radius: the strength and the three force densities are the same at every
// point of an edge, since Temp, S and the edge block stay put while it is
// integrated.  They are evaluated once per edge, before its integration, and
// every point of every refinement pass evaluates the moment density.
void computeEdgeForces(CalcState& state);

}  // namespace drill
