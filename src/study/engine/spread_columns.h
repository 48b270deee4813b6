// The spread of each row's results over samples drawn from its point's
// tolerance box (--samples with --tolerance), as columns of the rows:
//   NAME.p5, NAME.p50, NAME.p95  for each result the rows write, its
//                                percentiles over the samples that came to
//                                an end (point_spread.h), in its units
//   breakShare                   the share of the samples that fault, break
//                                a limit or carry a warning
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "column_source.h"
#include "point_spread.h"

namespace drill::study {

class SpreadColumns : public ColumnSource {
public:
    SpreadColumns(SpreadSampler sampler, Units units);

    void fill(const PointOutcome& point, std::span<std::string> texts) const override;

private:
    SpreadSampler sampler_;
    Units units_;
};

// The suffixes of a result's percentile columns, ".p5", ".p50", ".p95".
inline constexpr std::array<std::string_view, 3> kPercentileSuffixes = {".p5", ".p50", ".p95"};
inline constexpr std::string_view kBreakShareName = "breakShare";

}  // namespace drill::study
