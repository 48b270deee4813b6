/*
 * Judges each point against the limits and accumulates flags that, once set, stay set, so they
 * cover every point taken so far.
 */
#include "point_marks.h"

#include "warnings.h"

namespace drill::study {

PointMark PointMarks::take(const PointOutcome& point, const std::vector<Limit>& limits) {
    PointState state = PointState::Faulted;
    if (!point.faulted) state = withinLimits(limits, point, nullptr) ? PointState::Within : PointState::Outside;
    const bool warned = warningsOf(point).any();
    anyOutside_ = anyOutside_ || state == PointState::Outside;
    anyFault_ = anyFault_ || state == PointState::Faulted;
    // A faulted point's warning stays in its mark without raising the flag.
    anyWarned_ = anyWarned_ || (warned && state != PointState::Faulted);
    return {state, warned};
}

}  // namespace drill::study
