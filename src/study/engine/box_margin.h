// How far a point stands from its limits when the inputs it rests on stray
// within their tolerances (--tolerance with --limit): the rows' columns
//   NAME.worst  for each quantity a limit is on, its worst value over the
//               point's tolerance box, the centre and every corner: the
//               largest for NAME<=, the smallest for NAME>=; for a quantity
//               with limits of both kinds, the one of those two extremes
//               nearer its limit (the one that sets the margin), of equals
//               the first limit's
//   margin      the smallest room left to a limit over the box, in % of
//               that limit's bound: (bound − value) / |bound| × 100 for
//               NAME<=, (value − bound) / |bound| × 100 for NAME>=;
//               negative where the box breaks it.  A bound of 0 gives no
//               scale, so the value's own size stands in for it (+100 kept
//               with room, 0 at the bound, −100 broken).
// Both are empty where the box has no value throughout: a corner that
// faults, lies beyond a float or has no value of a quantity limited.  The
// corners are exact calculations, but a point inside the box may be worse
// than all of them: the model is not monotone in every input.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "column_source.h"
#include "point_limits.h"
#include "tolerance_box.h"

namespace drill::study {

// The worst value and the margin of a point over its box: each limited
// quantity's worst (in the order the quantities are first limited) as the
// box's point that has it, and the margin as a float, as every figure is
// held (none beyond a float's range); none of it where the box has no
// value throughout.
struct BoxMargin {
    std::vector<PointOutcome> worst;  // by quantity
    std::optional<Real> margin;
};

// The columns the limits are on, each once, in order (those on a derived
// quantity aside).  The worst values and the margin are of every limit.
std::vector<Column> limitedQuantities(const std::vector<Limit>& limits);

// The box of `point` (the point is its centre) calculated and judged; none
// when it has no value throughout.
std::optional<BoxMargin> boxMarginOf(const PointOutcome& point, const std::vector<Tolerance>& tolerances,
                                     const std::vector<Limit>& limits);

// The columns NAME.worst and margin for a study's rows.
class BoxMarginColumns : public ColumnSource {
public:
    BoxMarginColumns(std::vector<Tolerance> tolerances, std::vector<Limit> limits, Units units);

    void fill(const PointOutcome& point, std::span<std::string> texts) const override;

private:
    std::vector<Tolerance> tolerances_;
    std::vector<Limit> limits_;
    Units units_;
};

// The suffix of a quantity's worst column ("Temp.worst"), and the margin
// column's name.
inline constexpr std::string_view kWorstSuffix = ".worst";
inline constexpr std::string_view kMarginName = "margin";

// "Temp.worst" for Temp.
std::string worstColumnName(Column quantity);

}  // namespace drill::study
