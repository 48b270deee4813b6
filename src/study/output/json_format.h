// A study's rows as JSON: one array of flat objects, a point each, keyed by
// the columns' symbols; null for a value the point has not; with --trace,
// each point's passes as an array of objects under "passes".
#pragma once

#include "row_format.h"

namespace drill::study {

class JsonFormat : public RowFormat {
public:
    JsonFormat(RowColumns columns, Units units, std::vector<Limit> limits, bool trace);

    std::string header() const override { return "[\n"; }
    std::string footer() const override { return "\n]\n"; }
    void format(std::string& out, const Row& row, std::uint64_t number) const override;

private:
    void appendTrace(std::string& out, const PointOutcome& point) const;

    bool trace_;
    std::vector<std::string> keys_;  // the columns' symbols as JSON strings
};

}  // namespace drill::study
