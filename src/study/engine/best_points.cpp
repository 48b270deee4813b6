/*
 * Finds the best point of each group of a study and keeps the counts that explain a group without
 * one. Points go through consider() one at a time: each is assigned to its group, checked against
 * the limits and warnings, compared with the best so far, and last tried at the corners of its
 * tolerance box. Parts gathered separately are joined by merge(), in the order of their points,
 * because the earlier of equal points wins. The finished groups are then read by atRangeEnd() and
 * whyNone(), which rely on what consider() counted. The limits, criterion and tolerances all come
 * from choice_.
 */
#include "best_points.h"

#include <algorithm>
#include <span>

#include "drillcalc/bit_pattern.h"
#include "point_calculation.h"
#include "row_words.h"

namespace drill::study {

namespace {

// The place of the largest of `counts`, the first of equals (0 when there
// are none): the limit or warning that ruled out the most points.
std::size_t mostCounted(std::span<const std::uint64_t> counts) {
    std::size_t most = 0;
    for (std::size_t k = 1; k < counts.size(); ++k) {
        if (counts[k] > counts[most]) most = k;
    }
    return most;
}

}  // namespace

// With no per columns every key is empty, and all points fall into one group.
std::vector<std::uint32_t> BestPoints::keyOf(const CalculationInputs& inputs) const {
    std::vector<std::uint32_t> key;
    key.reserve(choice_->per.size());
    for (const Column c : choice_->per) key.push_back(bitPattern<std::uint32_t>(inputOf(c, inputs).value()));
    return key;
}

BestGroup& BestPoints::groupOf(const CalculationInputs& inputs) {
    // The index stores the group's place, which is the size before the push, so it stays valid as
    // groups_ grows and the groups keep the order in which they first appeared. The first point's
    // inputs become the ones note() compares later points with.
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

// Stops at the first corner that fails, and there at the first cause, so a failed box adds one to
// just one counter. A corner that cannot be stored counts as a fault. Without a group the answer
// is the same and nothing is counted.
bool BestPoints::soundBox(const PointOutcome& point, BestGroup* group) const {
    if (choice_->tolerances.empty()) return true;
    bool unstorable = false;
    const std::vector<CalculationInputs> corners = cornersOf(point.inputs, choice_->tolerances, unstorable);
    if (unstorable) {
        if (group != nullptr) ++group->boxFaulted;
        return false;
    }
    const std::vector<Limit>& limits = choice_->limits;
    for (const CalculationInputs& inputs : corners) {
        const PointOutcome corner = calculateFirstOfRun(inputs);
        if (corner.faulted) {
            if (group != nullptr) ++group->boxFaulted;
            return false;
        }
        for (std::size_t k = 0; k < limits.size(); ++k) {
            if (keeps(limits[k], corner)) continue;
            if (group != nullptr) {
                // The counts stay empty until a first limit is broken, which boxReason() relies
                // on; later resizes change nothing.
                group->boxBroken.resize(limits.size());
                ++group->boxBroken[k];
            }
            return false;
        }
        if (!choice_->allowWarnings && warningsOf(corner).any()) {
            if (group != nullptr) ++group->boxWarned[static_cast<std::size_t>(warningsOf(corner).first())];
            return false;
        }
    }
    return true;
}

bool BestPoints::acceptable(const PointOutcome& point) const {
    return acceptableCentre(point) && soundBox(point, nullptr);
}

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
    if (isInput(c) && !choice_->criterion.derived) noteFarthest(group, Ext(inputOf(c, point.inputs)));
}

// Unlike a box, a point counts against every limit it breaks. A point that keeps them all but has
// no value to compare adds to no counter, and centreReason() recognises it by that.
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
    // Must come before any return: the farthest value has to include points that fail. If an input
    // runs from 0.1 to 0.5 and points fail from 0.4 on, the farthest is 0.5 and a best at 0.3 is
    // not at the range's end.
    note(group, point);
    if (!judged(point)) {
        countOut(group, point);
        return;
    }
    group.anyWithinLimits = true;
    const Warnings warnings = warningsOf(point);
    if (!choice_->allowWarnings && warnings.any()) {
        // passedOver keeps the first warning of the group's first such point, while warned counts
        // each warning of every such point.
        if (!group.passedOver) group.passedOver = warnings.first();
        for (int w = 0; w < kWarningCount; ++w) {
            if (warnings.has(static_cast<Warning>(w))) ++group.warned[static_cast<std::size_t>(w)];
        }
        return;
    }
    // The box is tried only for a point that would become the best, as each corner costs a
    // calculation. An equal point is not better, so the earlier one stays.
    if (group.best && !isBetter(choice_->criterion, point, *group.best)) return;
    if (soundBox(point, &group)) {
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
            // With the same limits in both parts a filled list has one count for each limit, so
            // this resize fills an empty list and never cuts one short.
            group.broken.resize(other.broken.size());
            for (std::size_t k = 0; k < other.broken.size(); ++k) group.broken[k] += other.broken[k];
        }
        group.faulted += other.faulted;
        // A part skips the boxes of points no better than its own best. In a group that ends with
        // no best point neither part had one to skip by, so these sums equal those of a single
        // pass.
        group.unsoundBoxes += other.unsoundBoxes;
        if (!other.boxBroken.empty()) {
            group.boxBroken.resize(other.boxBroken.size());
            for (std::size_t k = 0; k < other.boxBroken.size(); ++k) group.boxBroken[k] += other.boxBroken[k];
        }
        group.boxFaulted += other.boxFaulted;
        for (std::size_t w = 0; w < group.boxWarned.size(); ++w) group.boxWarned[w] += other.boxWarned[w];
        for (std::size_t w = 0; w < group.warned.size(); ++w) group.warned[w] += other.warned[w];
    }
}

bool BestPoints::atRangeEnd(const BestGroup& group) const {
    const BestSpec& criterion = choice_->criterion;
    if (!group.best || criterion.derived || !isInput(criterion.column) || !group.farthest) return false;
    // The comparison is exact: a best point even one step short of the farthest value was stopped
    // by something other than the range.
    if (Ext(inputOf(criterion.column, group.best->inputs)) != *group.farthest) return false;
    for (const Limit& limit : choice_->limits) {
        // A limit on another input does not show how far the input compared may go, so meeting it
        // exactly does not count.
        if (isInput(limit.column) && limit.column != criterion.column) continue;
        const std::optional<Ext> value = limitedValue(limit, *group.best);
        if (value && *value == boundAt(limit, *group.best)) return false;
    }
    return true;
}

std::string BestPoints::whyNone(const BestGroup& group) const {
    if (group.anyWithinLimits) {
        const std::size_t most = mostCounted(group.warned);
        // A tie goes to the warnings: with 5 failed boxes and 5 points under the commonest warning
        // the warning is named, with 6 boxes the box's reason. When warnings are allowed their
        // counts are all zero, so one failed box is enough.
        if (group.unsoundBoxes > group.warned[most]) {
            bool aboutWarnings = false;
            const std::string reason = boxReason(group, aboutWarnings);
            return std::string(aboutWarnings ? kNoneWithoutWarnings : kNoneWithinLimits) + ": " + reason +
                   std::string(kOverTheBox);
        }
        return std::string(kNoneWithoutWarnings) + ": " + nameOf(static_cast<Warning>(most));
    }
    return std::string(kNoneWithinLimits) + ": " + centreReason(group);
}

std::string BestPoints::centreReason(const BestGroup& group) const {
    const std::size_t most = mostCounted(group.broken);
    // No point faulted or broke a limit: the points kept them all but had
    // no value of the quantity compared (a shop-floor quantity beyond a float).
    if (group.broken.empty() && group.faulted == 0)
        return "no value of " + std::string(criterionName(choice_->criterion));
    // The empty test comes first because most is then 0 and indexes nothing. With 4 faults and
    // limits broken 2 and 4 times, the second limit is named, since a fault needs the larger
    // count.
    if (group.broken.empty() || group.faulted > group.broken[most]) return "fault";
    return choice_->limits[most].text;
}

std::string BestPoints::boxReason(const BestGroup& group, bool& aboutWarnings) const {
    // Of equals the first limit, then a fault, then the first warning.
    std::optional<std::size_t> limit;
    if (!group.boxBroken.empty()) limit = mostCounted(group.boxBroken);
    const std::size_t warning = mostCounted(group.boxWarned);
    // For limits broken 3 and 1 times, 3 faults and 3 warnings, the first limit is named; a fourth
    // warning would make it the warning.
    const std::uint64_t byLimit = limit ? group.boxBroken[*limit] : 0;
    aboutWarnings = group.boxWarned[warning] > std::max(byLimit, group.boxFaulted);
    if (aboutWarnings) return nameOf(static_cast<Warning>(warning));
    if (limit && byLimit >= group.boxFaulted) return choice_->limits[*limit].text;
    return "fault";
}

}  // namespace drill::study
