// The text of a study's rows, formed where the points are computed: on
// every core at once, so that a million rows cost no more than their
// points.  The runner calls a row formatter on its threads and hands the
// text, chunk by chunk and in row order, to the reporters.
#pragma once

#include <cstdint>
#include <string>

#include "point_model.h"

namespace drill::study {

class RowFormatter {
public:
    virtual ~RowFormatter() = default;

    // Appends the text of point number `row` of the output (0 for the
    // first) to `text`.  Called on the computing threads, for several
    // points at once and in any order: it reads the formatter and changes
    // nothing.
    virtual void formatRow(std::string& text, const PointOutcome& point, std::uint64_t row) const = 0;
};

}  // namespace drill::study
