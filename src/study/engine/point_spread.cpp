#include "point_spread.h"

#include <algorithm>
#include <span>

#include "drillcalc/bit_pattern.h"
#include "point_calculation.h"
#include "warnings.h"

namespace drill::study {

namespace {

// Floats as whole numbers in the order of their values, -0 just below +0:
// a total order in which two values are equal only when their bits are,
// so that the value a percentile picks is the same whatever the sorting
// algorithm of the standard library at hand.
std::uint32_t ordinalOf(Real r) {
    const auto bits = bitPattern<std::uint32_t>(r.value());
    return (bits & 0x80000000U) != 0 ? ~bits : bits | 0x80000000U;
}

Real realOf(std::uint32_t ordinal) {
    return Real::fromFloat(bitPattern<float>((ordinal & 0x80000000U) != 0 ? ordinal & 0x7FFFFFFFU : ~ordinal));
}

// The values at the ranks of the three percentiles of `values`, which it
// reorders: the median's first, then the lower one among the values below
// it and the upper one among those above it.
Percentiles percentilesOf(std::span<std::uint32_t> values) {
    if (values.empty()) return {};
    const auto at = [&](unsigned percent) {
        return static_cast<std::ptrdiff_t>(nearestRank(percent, values.size()) - 1);
    };
    const std::ptrdiff_t low = at(5);
    const std::ptrdiff_t middle = at(50);
    const std::ptrdiff_t high = at(95);
    const auto begin = values.begin();
    std::nth_element(begin, begin + middle, values.end());
    std::nth_element(begin, begin + low, begin + middle);
    if (high > middle) std::nth_element(begin + middle + 1, begin + high, values.end());
    return {realOf(begin[low]), realOf(begin[middle]), realOf(begin[high])};
}

}  // namespace

std::size_t nearestRank(unsigned percent, std::size_t n) { return std::max<std::size_t>(1, (percent * n + 99) / 100); }

SpreadSampler::SpreadSampler(SampleDraws draws, std::uint32_t samples, std::vector<Limit> limits,
                             std::vector<Column> results)
    : draws_(std::move(draws)), samples_(samples), limits_(std::move(limits)), results_(std::move(results)) {}

PointSpread SpreadSampler::spreadOf(const CalculationInputs& centre) const {
    // Each result's values of the samples that came to an end, side by
    // side: result k's from k × samples on.
    thread_local std::vector<std::uint32_t> values;
    values.resize(results_.size() * samples_);
    const PointIdentity identity = SampleDraws::identityOf(centre);
    std::size_t ended = 0;
    std::uint32_t broken = 0;
    for (std::uint32_t s = 0; s < samples_; ++s) {
        CalculationInputs inputs;
        try {
            inputs = draws_.draw(centre, identity, s);
        } catch (const ArithmeticFault&) {
            ++broken;  // a value beyond a float: no point to calculate
            continue;
        }
        const PointOutcome sample = calculateFirstOfRun(inputs);
        if (sample.faulted) {
            ++broken;
            continue;
        }
        if (!withinLimits(limits_, sample, nullptr) || warningsOf(sample).any()) ++broken;
        for (std::size_t k = 0; k < results_.size(); ++k)
            values[k * samples_ + ended] = ordinalOf(valueOf(results_[k], sample));
        ++ended;
    }
    PointSpread spread;
    spread.results.reserve(results_.size());
    for (std::size_t k = 0; k < results_.size(); ++k)
        spread.results.push_back(percentilesOf(std::span(values).subspan(k * samples_, ended)));
    spread.breakShare = static_cast<float>(static_cast<double>(broken) / samples_);
    return spread;
}

}  // namespace drill::study
