// A study's chart as a reporter: every point collected as it is reported
// (the runner is asked to keep the points for it: StudyReporting::points),
// into the lines or the map its plan laid out, and the chart drawn once at
// the end, as SVG or as text for a terminal of the given size, and written
// to its output.  A study that asks for its best point and finds none (in
// any group) draws no chart, as it writes no rows.
#pragma once

#include <variant>
#include <vector>

#include "chart_plan.h"
#include "line_collector.h"
#include "map_collector.h"
#include "output.h"
#include "reporter.h"
#include "terminal_size.h"

namespace drill::study {

class ChartReporter : public Reporter {
public:
    enum class Form { Svg, Text };

    // `bestAsked`: the study looks for its best point, or with `per` the
    // best of each group of those inputs' values.
    ChartReporter(ChartPlan plan, Output& out, Form form, TerminalSize size, bool bestAsked,
                  std::vector<Column> per = {});

    bool report(const Chunk& chunk) override;
    bool finish(const StudyOutcome& outcome) override;

private:
    // `atRangeEnd`: the one best point lies at the end of its range.
    std::string drawn(LineCollector& lines, std::span<const PointOutcome> best, bool atRangeEnd);
    std::string drawn(MapCollector& map, std::span<const PointOutcome> best, bool atRangeEnd);

    std::variant<LineCollector, MapCollector> collector_;
    Output& out_;
    Form form_;
    TerminalSize size_;
    bool bestAsked_;
    std::vector<Column> per_;
};

}  // namespace drill::study
