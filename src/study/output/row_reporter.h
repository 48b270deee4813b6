// What the three kinds of rows share (an aligned table, CSV and JSON): the
// columns written (withinLimits and violated among them when the study has
// limits), the limits each row is checked against, and the output they go
// to.  Numbers are the shortest text that reads back as the same
// value (appendValueText); a point that faulted has empty results and its
// error and location numbers.
#pragma once

#include <span>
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

    // When the rows to come are known before the header is written: a
    // table widens its columns to their texts.
    virtual void fitTo(std::span<const PointOutcome> points) { (void)points; }

    bool start() override { return out_.write(header()); }
    bool report(const Chunk& chunk) override;
    bool finish(const StudyOutcome& outcome) override;

    // What a row of the best points of groups (--per) says besides its
    // point: the best column's text, and for a group that has no best point
    // the inputs the group shares, which are all such a row shows.
    struct RowNote {
        std::string_view best;
        const std::vector<Column>* groupInputs = nullptr;  // set for a row without a point
    };
    void formatRow(std::string& out, const PointOutcome& point, std::uint64_t row) const final {
        formatNotedRow(out, point, row, RowNote{});
    }
    virtual void formatNotedRow(std::string& out, const PointOutcome& point, std::uint64_t row,
                                const RowNote& note) const = 0;

    Output& output() { return out_; }

protected:
    // What a row shows besides the point's values: how the point stands
    // with the limits (whether it keeps them all, and the texts of those it
    // breaks, separated by ";"), and its note.
    struct RowFacts {
        bool within = true;
        std::string violated;
        RowNote note;
    };
    RowFacts factsOf(const PointOutcome& point, const RowNote& note) const;

    // Appends the column's value of the point as text: nothing for a result
    // of a point that faulted, and for the error and location of one that
    // did not; "true" or "false" for withinLimits, the texts for violated,
    // the names for warnings.
    void appendValue(std::string& out, Column c, const PointOutcome& point, const RowFacts& facts) const;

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
