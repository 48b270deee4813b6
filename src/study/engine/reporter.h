// Where a study's points are reported: the rows' output, the best rows,
// a chart, the progress line.
//
// The runner calls each reporter on the one thread that reports, in this
// order: start() once before any point is computed; report() chunk by chunk
// in row order, with the chunk's rows (as the study's row formatter formed
// them on the computing threads) and, when a reporter asked the runner for
// them, its points; and finish() once at the end, in the order the
// reporters were given.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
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

    // Before the first point.  False when the output failed.
    virtual bool start() { return true; }

    // A chunk of the study, in row order.  False when the output failed:
    // the study stops there.
    struct Chunk {
        std::uint64_t first = 0;               // the number of its first point
        std::uint64_t count = 0;               // how many points it has
        std::string_view rows;                 // the text the row formatter gave them, if any
        std::span<const PointOutcome> points;  // the points themselves, when the runner keeps them
    };
    virtual bool report(const Chunk& chunk) = 0;

    // After the last point.  False when the output failed.
    virtual bool finish(const StudyOutcome& outcome) = 0;
};

}  // namespace drill::study
