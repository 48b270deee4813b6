#include "best_points.h"

#include "drillcalc/bit_pattern.h"
#include "row_words.h"

namespace drill::study {

std::vector<std::uint32_t> BestPoints::keyOf(const CalculationInputs& inputs) const {
    std::vector<std::uint32_t> key;
    key.reserve(choice_->per.size());
    for (const Column c : choice_->per) key.push_back(bitPattern<std::uint32_t>(inputOf(c, inputs).value()));
    return key;
}

BestGroup& BestPoints::groupOf(const CalculationInputs& inputs) {
    auto [at, added] = index_.try_emplace(keyOf(inputs), groups_.size());
    if (added) {
        BestGroup group;
        group.inputs = inputs;
        groups_.push_back(std::move(group));
    }
    return groups_[at->second];
}

bool BestPoints::judged(const PointOutcome& point) const {
    return withinLimits(choice_->limits, point, nullptr) && hasValueFor(choice_->criterion, point);
}

bool BestPoints::acceptableCentre(const PointOutcome& point) const {
    return judged(point) && (choice_->allowWarnings || !warningsOf(point).any());
}

bool BestPoints::soundBox(const PointOutcome& point) const {
    if (choice_->tolerances.empty()) return true;
    bool unstorable = false;
    const std::vector<CalculationInputs> corners = cornersOf(point.inputs, choice_->tolerances, unstorable);
    if (unstorable) return false;
    for (const CalculationInputs& inputs : corners) {
        PointOutcome corner;
        corner.inputs = inputs;
        try {
            Calculation calc;  // a new run, as the study's own points are
            corner.results = calc.run(inputs);
        } catch (const ArithmeticFault&) {
            return false;
        }
        if (!withinLimits(choice_->limits, corner, nullptr)) return false;
        if (!choice_->allowWarnings && warningsOf(corner).any()) return false;
    }
    return true;
}

bool BestPoints::acceptable(const PointOutcome& point) const { return acceptableCentre(point) && soundBox(point); }

void BestPoints::noteFarthest(BestGroup& group, Ext value) const {
    const bool farther =
        !group.farthest || (choice_->criterion.maximise ? value > *group.farthest : value < *group.farthest);
    if (farther) group.farthest = value;
}

void BestPoints::note(BestGroup& group, const PointOutcome& point) const {
    for (int i = 0; i < kInputCount; ++i) {
        const Column c = inputColumn(i);
        // By the bits: a value and its negative zero are two values, as
        // they are two groups.
        const bool differs = bitPattern<std::uint32_t>(inputOf(c, point.inputs).value()) !=
                             bitPattern<std::uint32_t>(inputOf(c, group.inputs).value());
        group.varies[static_cast<std::size_t>(i)] = group.varies[static_cast<std::size_t>(i)] || differs;
    }
    const Column c = choice_->criterion.column;
    if (isInput(c)) noteFarthest(group, Ext(inputOf(c, point.inputs)));
}

void BestPoints::countOut(BestGroup& group, const PointOutcome& point) const {
    if (point.faulted) {
        ++group.faulted;
        return;
    }
    const std::vector<Limit>& limits = choice_->limits;
    for (std::size_t k = 0; k < limits.size(); ++k) {
        if (keeps(limits[k], point)) continue;
        group.broken.resize(limits.size());
        ++group.broken[k];
    }
}

void BestPoints::consider(const PointOutcome& point) {
    BestGroup& group = groupOf(point.inputs);
    note(group, point);
    if (!judged(point)) {
        countOut(group, point);
        return;
    }
    group.anyWithinLimits = true;
    const Warnings warnings = warningsOf(point);
    if (!choice_->allowWarnings && warnings.any()) {
        if (!group.passedOver) group.passedOver = warnings.first();
        for (int w = 0; w < kWarningCount; ++w) {
            if (warnings.has(static_cast<Warning>(w))) ++group.warned[static_cast<std::size_t>(w)];
        }
        return;
    }
    if (group.best && !isBetter(choice_->criterion, point, *group.best)) return;
    if (soundBox(point)) {
        group.best = point;
    } else {
        ++group.unsoundBoxes;
    }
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
        // The later part's first point stands for all of its points: what
        // varies there varies here, and so does its first point's value
        // where it differs from this part's.
        PointOutcome first;
        first.inputs = other.inputs;
        note(group, first);
        for (std::size_t i = 0; i < group.varies.size(); ++i) group.varies[i] = group.varies[i] || other.varies[i];
        if (other.farthest) noteFarthest(group, *other.farthest);
        if (!other.broken.empty()) {
            group.broken.resize(other.broken.size());
            for (std::size_t k = 0; k < other.broken.size(); ++k) group.broken[k] += other.broken[k];
        }
        group.faulted += other.faulted;
        group.unsoundBoxes += other.unsoundBoxes;
        for (std::size_t w = 0; w < group.warned.size(); ++w) group.warned[w] += other.warned[w];
    }
}

bool BestPoints::atRangeEnd(const BestGroup& group) const {
    const BestSpec& criterion = choice_->criterion;
    if (!group.best || !isInput(criterion.column) || !group.farthest) return false;
    if (Ext(inputOf(criterion.column, group.best->inputs)) != *group.farthest) return false;
    for (const Limit& limit : choice_->limits) {
        if (isInput(limit.column) && limit.column != criterion.column) continue;
        const std::optional<Ext> value = quantityValue(limit.column, *group.best);
        if (value && *value == limit.bound) return false;
    }
    return true;
}

std::string BestPoints::ruledOutBy(const BestGroup& group) const {
    if (group.anyWithinLimits) {
        std::size_t most = 0;
        for (std::size_t w = 1; w < group.warned.size(); ++w) {
            if (group.warned[w] > group.warned[most]) most = w;
        }
        if (group.unsoundBoxes > group.warned[most]) return std::string(kRuledOutByTolerance);
        return nameOf(static_cast<Warning>(most));
    }
    std::size_t most = 0;
    for (std::size_t k = 1; k < group.broken.size(); ++k) {
        if (group.broken[k] > group.broken[most]) most = k;
    }
    // No point faulted or broke a limit: the points kept them all but had
    // no value of the quantity compared (a shop-floor quantity beyond a float).
    if (group.broken.empty() && group.faulted == 0)
        return "no value of " + std::string(symbol(choice_->criterion.column));
    if (group.broken.empty() || group.faulted > group.broken[most]) return "fault";
    return choice_->limits[most].text;
}

}  // namespace drill::study
