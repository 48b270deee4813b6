/*
 * Turns the sampled spread of a point into text cells. The headings are built once at construction
 * and the cells are filled for each point, both walking the sampler's results in the same order,
 * so the two layouts must change together.
 */
#include "spread_columns.h"

#include "shortest_number.h"

namespace drill::study {

namespace {

std::vector<AddedColumn> columnsFor(const std::vector<Column>& results, Units units) {
    std::vector<AddedColumn> columns;
    for (const Column c : results) {
        for (const std::string_view suffix : kPercentileSuffixes)
            columns.push_back({std::string(symbol(c)) + std::string(suffix), std::string(unit(c, units))});
    }
    columns.push_back({std::string(kBreakShareName), ""});
    return columns;
}

}  // namespace

// The base is initialised first, so the sampler's results are read before it is moved from.
SpreadColumns::SpreadColumns(SpreadSampler sampler, Units units)
    : ColumnSource(columnsFor(sampler.results(), units)), sampler_(std::move(sampler)), units_(units) {}

void SpreadColumns::fill(const PointOutcome& point, std::span<std::string> texts) const {
    const PointSpread spread = sampler_.spreadOf(point.inputs);
    const std::vector<Column>& results = sampler_.results();
    for (std::size_t k = 0; k < results.size(); ++k) {
        const Percentiles& p = spread.results[k];
        // With two results, the second starts at cell 3 and the share takes cell 6.
        std::size_t at = k * kPercentileSuffixes.size();
        for (const std::optional<Real>& value : {p.p5, p.p50, p.p95}) {
            // A missing percentile leaves its cell untouched, yet the index still advances so
            // later values keep their columns.
            if (value) appendValueText(texts[at], *value, results[k], units_);
            ++at;
        }
    }
    appendShortest(texts.back(), spread.breakShare);
}

}  // namespace drill::study
