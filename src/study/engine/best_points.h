// The best point of a study, or of each group of its points: the one that
// keeps every limit, has no warning (unless warnings are allowed) and
// maximises or minimises a quantity; of equals the first in row order.
// Groups (--per) are the points that share the values of some inputs, in
// the order their first points come.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "point_limits.h"
#include "point_model.h"
#include "warnings.h"

namespace drill::study {

// The groups a study may have: each keeps its first point and its best one
// (several hundred bytes) until the study is done, so that a million take
// the better part of a gigabyte; the bound keeps what a study asks of the
// memory within what a machine has, as the chart's bound on its points
// does.
inline constexpr std::uint64_t kMaxGroups = 1'000'000;

struct BestChoice {
    BestSpec criterion;
    std::vector<Limit> limits;
    std::vector<Column> per;     // the inputs whose values make a group; none: one group
    bool allowWarnings = false;  // points with warnings count too
};

struct BestGroup {
    CalculationInputs inputs;           // of the group's first point: the values the group shares
    std::optional<PointOutcome> best;   // the group's best point, if it has one
    bool anyWithinLimits = false;       // some point keeps every limit (perhaps with a warning)
    std::optional<Warning> passedOver;  // the first warning of the first such point left out for it
};

class BestPoints {
public:
    explicit BestPoints(const BestChoice& choice) : choice_(&choice) {}

    // Whether the point may be a best point: within the limits, with a
    // value of the quantity chosen by, and without a warning unless
    // warnings are allowed.
    bool acceptable(const PointOutcome& point) const;

    // The points in row order, or those of a later part of the study.
    void consider(const PointOutcome& point);
    void merge(const BestPoints& later);

    std::vector<BestGroup>& groups() { return groups_; }

private:
    // Within the limits and with a value to be compared by: a point the
    // criterion can judge at all (a point with no such value is as one
    // outside the limits).
    bool judged(const PointOutcome& point) const;
    std::vector<std::uint32_t> keyOf(const CalculationInputs& inputs) const;
    BestGroup& groupOf(const CalculationInputs& inputs);

    const BestChoice* choice_;
    std::vector<BestGroup> groups_;
    std::map<std::vector<std::uint32_t>, std::size_t> index_;
};

}  // namespace drill::study
