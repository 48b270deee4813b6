// What the three kinds of rows share (an aligned table, CSV and JSON): the
// columns written (withinLimits and violated among them when the study has
// limits), the limits each row is checked against, and the output they go
// to.  Numbers are the shortest text that reads back as the same
// value (appendValueText); a point that faulted has empty results and its
// error and location numbers.
#pragma once

#include <string>
#include <vector>

#include "output.h"
#include "point_limits.h"
#include "point_model.h"
#include "reporter.h"

namespace drill::study {

// A row reporter writes its header when the study starts, each chunk's
// rows as they come, and its footer at the end.
class RowReporter : public Reporter {
public:
    RowReporter(Output& out, std::vector<Column> columns, Units units, std::vector<Limit> limits);

    // What comes before the first row, and after the last.
    virtual std::string header() const = 0;
    virtual std::string footer() const { return {}; }

    bool start() override { return out_.write(header()); }
    bool report(const Chunk& chunk) override;
    bool finish(const StudyOutcome& outcome) override;

    Output& output() { return out_; }

protected:
    // How a point stands with the limits: whether it keeps them all, and
    // the texts of those it breaks, separated by ";".
    struct LimitCheck {
        bool within = true;
        std::string violated;
    };
    LimitCheck check(const PointOutcome& point) const;

    // Appends the column's value of the point as text: nothing for a result
    // of a point that faulted, and for the error and location of one that
    // did not; "true" or "false" for withinLimits, the texts for violated.
    void appendValue(std::string& out, Column c, const PointOutcome& point, const LimitCheck& limits) const;

    const std::vector<Column>& columns() const { return columns_; }
    Units units() const { return units_; }
    const std::vector<Limit>& limits() const { return limits_; }

private:
    Output& out_;
    std::vector<Column> columns_;
    Units units_;
    std::vector<Limit> limits_;
};

}  // namespace drill::study
