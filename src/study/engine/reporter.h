// Where a study's points go: the rows of a table, CSV or JSON, or a chart.
//
// The runner calls each reporter in this order: start() once before any
// point is computed; formatRow() for every point, on the computing threads;
// report() chunk by chunk in row order, on the thread that reports; and
// finish() once at the end, in the order the reporters were given.  What formatRow() appends for the points of a
// chunk is handed to report() as that chunk's rows, so that the text of a
// million rows is formed on every core and still leaves in row order.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "best_points.h"
#include "point_model.h"

namespace drill::study {

// What the whole study came to.
struct StudyOutcome {
    bool anyComputed = false;  // some point's calculation came to its end
    // The fault of the first point that faulted, in row order (none when no
    // point faulted).
    struct Fault {
        ErrorNumber error;
        int location;
    };
    std::optional<Fault> firstFault;
    bool stopped = false;  // a reporter could not go on (its output failed): not every point was reported
    // With a best point asked for: each group's (one group without --per),
    // refined when asked.
    std::vector<BestGroup> groups;

    // The best points the groups found, in the groups' order.
    std::vector<PointOutcome> bestPoints() const {
        std::vector<PointOutcome> found;
        for (const BestGroup& group : groups) {
            if (group.best) found.push_back(*group.best);
        }
        return found;
    }
};

class Reporter {
public:
    virtual ~Reporter() = default;

    // Whether report() is given the points themselves (a chart keeps them);
    // a reporter of rows needs only their text.
    virtual bool takesPoints() const { return false; }

    // Before the first point.  False when the output failed.
    virtual bool start() { return true; }

    // Appends the text of point number `row` of the output (0 for the
    // first) to `text`.  Called on the computing threads, for several points
    // at once and in any order: it reads the reporter and changes nothing.
    virtual void formatRow(std::string& text, const PointOutcome& point, std::uint64_t row) const {
        (void)text;
        (void)point;
        (void)row;
    }

    // A chunk of the study, in row order.  False when the output failed:
    // the study stops there.
    struct Chunk {
        std::uint64_t first = 0;               // the number of its first point
        std::uint64_t count = 0;               // how many points it has
        std::string_view rows;                 // the text formatRow() gave them
        std::span<const PointOutcome> points;  // the points themselves, when takesPoints()
    };
    virtual bool report(const Chunk& chunk) = 0;

    // After the last point.  False when the output failed.
    virtual bool finish(const StudyOutcome& outcome) = 0;
};

}  // namespace drill::study
