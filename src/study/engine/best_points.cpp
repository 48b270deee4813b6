#include "best_points.h"

#include "drillcalc/bit_pattern.h"

namespace drill::study {

std::vector<std::uint32_t> BestPoints::keyOf(const CalculationInputs& inputs) const {
    std::vector<std::uint32_t> key;
    key.reserve(choice_->per.size());
    for (const Column c : choice_->per) key.push_back(bitPattern<std::uint32_t>(inputOf(c, inputs).value()));
    return key;
}

BestGroup& BestPoints::groupOf(const CalculationInputs& inputs) {
    auto [at, added] = index_.try_emplace(keyOf(inputs), groups_.size());
    if (added) groups_.push_back(BestGroup{inputs, std::nullopt, false, std::nullopt});
    return groups_[at->second];
}

bool BestPoints::judged(const PointOutcome& point) const {
    return withinLimits(choice_->limits, point, nullptr) && hasValueFor(choice_->criterion, point);
}

bool BestPoints::acceptable(const PointOutcome& point) const {
    return judged(point) && (choice_->allowWarnings || !warningsOf(point).any());
}

void BestPoints::consider(const PointOutcome& point) {
    BestGroup& group = groupOf(point.inputs);
    if (!judged(point)) return;
    group.anyWithinLimits = true;
    const Warnings warnings = warningsOf(point);
    if (!choice_->allowWarnings && warnings.any()) {
        if (!group.passedOver) group.passedOver = warnings.first();
        return;
    }
    if (!group.best || isBetter(choice_->criterion, point, *group.best)) group.best = point;
}

void BestPoints::merge(const BestPoints& later) {
    for (const BestGroup& other : later.groups_) {
        BestGroup& group = groupOf(other.inputs);
        group.anyWithinLimits = group.anyWithinLimits || other.anyWithinLimits;
        if (!group.passedOver) group.passedOver = other.passedOver;
        // The earlier part's point stays among equals.
        if (other.best && (!group.best || isBetter(choice_->criterion, *other.best, *group.best))) {
            group.best = other.best;
        }
    }
}

}  // namespace drill::study
