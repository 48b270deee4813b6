// How a chart draws each point it takes: whether the point keeps every
// limit, breaks one or faulted, and whether it has a warning; and whether
// the study's points have shown any such, which the legend then explains.
#pragma once

#include <algorithm>
#include <limits>
#include <vector>

#include "chart.h"
#include "point_limits.h"

namespace drill::study {

struct PointMark {
    PointState state;
    bool warned;
};

class PointMarks {
public:
    // The point's mark against the study's limits.
    PointMark take(const PointOutcome& point, const std::vector<Limit>& limits);
    // The state in a panel of a point that has no value of the panel's
    // quantity though its calculation came to an end (a shop-floor quantity
    // beyond a float): marked there as a point that faulted, which has no
    // value either, rather than left out unseen.
    PointState withoutValue() {
        anyFault_ = true;
        return PointState::Faulted;
    }

    bool anyOutside() const { return anyOutside_; }
    bool anyFault() const { return anyFault_; }
    bool anyWarned() const { return anyWarned_; }

private:
    bool anyOutside_ = false;
    bool anyFault_ = false;
    bool anyWarned_ = false;
};

// The least and the greatest of the values drawn: what a scale is made for.
struct ValueExtent {
    double lo = std::numeric_limits<double>::infinity();
    double hi = -std::numeric_limits<double>::infinity();

    void widen(double v) {
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    bool empty() const { return lo > hi; }
};

}  // namespace drill::study
