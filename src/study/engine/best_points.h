// The best point of a study, or of each group of its points: the one that
// keeps every limit, has no warning (unless warnings are allowed) and
// maximises or minimises a quantity; of equals the first in row order.
// Groups (--per) are the points that share the values of some inputs, in
// the order their first points come.
//
// A best point by an input that lies at the end of that input's range in
// its group, and meets no limit there, was chosen by where the range
// stops, not by a limit: the limit lies beyond the range (atRangeEnd).
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "point_limits.h"
#include "point_model.h"
#include "tolerance_box.h"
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
    // With --tolerance: a point counts only when every corner of its box
    // keeps the limits as well (without a warning, unless allowed) and
    // does not fault.
    std::vector<Tolerance> tolerances;
};

struct BestGroup {
    CalculationInputs inputs;           // of the group's first point
    std::optional<PointOutcome> best;   // the group's best point, if it has one
    bool anyWithinLimits = false;       // some point keeps every limit (perhaps with a warning)
    std::optional<Warning> passedOver;  // the first warning of the first such point left out for it
    // By input (column order): whether some point of the group has another
    // value than the first; the others are the values the group shares.
    std::array<bool, kInputCount> varies{};
    // With the best point by an input: the farthest value of that input
    // among the group's points (faulted ones too), in the direction the
    // criterion seeks: where the group's range of it ends.
    std::optional<Ext> farthest;
    // What kept the group's points from being its best, for a group that
    // has none: of the points that did not fault, how many broke each limit
    // (in the limits' order; empty until one does); how many faulted; of
    // the points within the limits, how many had each warning.
    std::vector<std::uint64_t> broken;
    std::uint64_t faulted = 0;
    std::array<std::uint64_t, kWarningCount> warned{};
    // Of the points acceptable at their centre and better than the best so
    // far, how many a corner of their tolerance box ruled out, and by what:
    // the box's first corner that fails, by the first limit it breaks (in
    // the limits' order; empty until one does), by its fault (or a corner
    // beyond a float), or by its first warning.
    std::uint64_t unsoundBoxes = 0;
    std::vector<std::uint64_t> boxBroken;
    std::uint64_t boxFaulted = 0;
    std::array<std::uint64_t, kWarningCount> boxWarned{};
    // Set once the study is done: BestPoints::atRangeEnd, and for a group
    // without a best point BestPoints::whyNone.
    bool atRangeEnd = false;
    std::string whyNone;
    // With --round: the best point rounded to the machine's steps and
    // recalculated; `roundedSound` when it keeps every limit without a
    // warning (otherwise it is the nearest rounding towards the limits'
    // side, which none keeps).
    std::optional<PointOutcome> rounded;
    bool roundedSound = false;
};

class BestPoints {
public:
    explicit BestPoints(const BestChoice& choice) : choice_(&choice) {}

    // Whether the point may be a best point: within the limits, with a
    // value of the quantity chosen by, and without a warning unless
    // warnings are allowed; with tolerances, the corners of its box too.
    bool acceptable(const PointOutcome& point) const;

    // The points in row order, or those of a later part of the study.
    void consider(const PointOutcome& point);
    void merge(const BestPoints& later);

    std::vector<BestGroup>& groups() { return groups_; }

    // Whether the group's best point (after any refinement) lies at the end
    // of its range and meets no limit there: the best is by an input, no
    // point of the group has a value of it farther on, and every limit that
    // can change along that input (those on it and on the results and
    // shop-floor quantities; a limit on another input stays as it is) holds
    // with room, the point's value short of the bound.  Where a limit holds
    // with equality the study cannot tell that the next step keeps it.
    bool atRangeEnd(const BestGroup& group) const;

    // For a group without a best point, the best column's text: that none
    // is within the limits or none without warnings (kNoneWithinLimits,
    // kNoneWithoutWarnings), and after ": " what ruled it out, the reason
    // most of its points share (of equals the first limit, then a fault):
    // the text of a limit ("Temp<=900"), "fault", or, when its points
    // within the limits all have warnings, the most common warning's name.
    // Where more of those points were ruled out by their tolerance boxes
    // than by their own warnings, the most common way their boxes failed,
    // "over the tolerance box": a limit a corner breaks ("none within the
    // limits: Temp<=900 over the tolerance box"), a corner's fault, or a
    // corner's warning ("none without warnings: no-heat over the tolerance
    // box").
    std::string whyNone(const BestGroup& group) const;

private:
    // Within the limits and with a value to be compared by: a point the
    // criterion can judge at all (a point with no such value is as one
    // outside the limits).
    bool judged(const PointOutcome& point) const;
    bool acceptableCentre(const PointOutcome& point) const;
    // Every corner of the point's tolerance box calculated (each as the
    // first of a run) until one fails: whether all keep the limits, without
    // a warning unless allowed; if not, the first failing corner's reason
    // is counted in `group` when one is given.  Only the candidates for a
    // best point are boxed, so that a study pays 2^k calculations for few
    // of its points.
    bool soundBox(const PointOutcome& point, BestGroup* group) const;
    // The most common reason of the group's points that were judged, or
    // of their boxes.
    std::string centreReason(const BestGroup& group) const;
    std::string boxReason(const BestGroup& group, bool& aboutWarnings) const;
    std::vector<std::uint32_t> keyOf(const CalculationInputs& inputs) const;
    BestGroup& groupOf(const CalculationInputs& inputs);
    // What the group learns from any of its points: which inputs vary, how
    // far the criterion's input reaches.
    void note(BestGroup& group, const PointOutcome& point) const;
    void noteFarthest(BestGroup& group, Ext value) const;
    // Why a point that cannot be judged is out: a fault or the limits it breaks.
    void countOut(BestGroup& group, const PointOutcome& point) const;

    const BestChoice* choice_;
    std::vector<BestGroup> groups_;
    std::map<std::vector<std::uint32_t>, std::size_t> index_;
};

}  // namespace drill::study
