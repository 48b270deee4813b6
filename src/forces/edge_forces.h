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
void computeEdgeForces(CalcState& state);

// One pass of the composite trapezoidal rule over edge `edge` (1 inner,
// 2 outer, whose block computeEdgeForces has read) with `nSub`
// sub-intervals: sets FEdgeA, FChip and MEdge of that edge.
void integrateEdge(CalcState& state, int edge, Real nSub);

// The distributed quantities of the current edge at radius r: sets sigma,
// then qEdgeA, qChip, qEdgeB (kG/cm) and qMoment (kG·cm/cm).
void evaluateIntegrand(CalcState& state, Real r);

}  // namespace drill
