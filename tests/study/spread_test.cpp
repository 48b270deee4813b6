// The samples of a tolerance box and the spread of a point's results over
// them: the normal quantile against known values, the uniform values exact
// from their bits, the generator's published answers, draws that stay in
// the box with the deviation their spread asks for and depend on nothing
// but the seed, the point and the sample's number, the nearest ranks, and
// the percentiles and the share of broken samples of whole points.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "normal_quantile.h"
#include "point_spread.h"
#include "sample_draws.h"
#include "support/example_inputs.h"
#include "warnings.h"

namespace drill::study {
namespace {

std::vector<Tolerance> tolerances(const std::vector<const char*>& texts) {
    std::vector<Tolerance> list;
    list.reserve(texts.size());
    for (const char* t : texts) list.push_back(parseTolerance(t, Units::Own));
    return list;
}

TEST(NormalQuantile, KnownValues) {
    struct Case {
        double p, z;
    };
    // Φ(z) = p, from tables of the normal distribution to 10 digits.
    const Case cases[] = {
        {0.5, 0},
        {0.8413447460685429, 1},
        {0.15865525393145705, -1},
        {0.975, 1.959963984540054},
        {0.025, -1.959963984540054},
        {0.02275013194817921, -2},  // in the lower tail's approximation
        {0.0013498980316300946, -3},
        {0.9986501019683699, 3},
        {1e-6, -4.753424308822899},
    };
    for (const Case& c : cases) EXPECT_NEAR(normalQuantile(c.p), c.z, 1.2e-9 * std::max(1.0, std::fabs(c.z))) << c.p;
}

TEST(NormalQuantile, CutAtThreeDeviations) {
    EXPECT_EQ(cutNormalQuantile(0.5), 0);
    // The ends of the open interval map within the cut, and close to it.
    const double lowest = cutNormalQuantile(uniformOf(0));
    const double highest = cutNormalQuantile(uniformOf(~std::uint64_t{0}));
    EXPECT_GE(lowest, -3);
    EXPECT_LT(lowest, -2.9999);
    EXPECT_LE(highest, 3);
    EXPECT_GT(highest, 2.9999);
    // A share of the cut distribution is the share of the whole one within
    // the cut: below one deviation lies (Φ(1) − Φ(−3)) / (Φ(3) − Φ(−3)).
    const double below = (0.8413447460685429 - 0.0013498980316300946) / (1 - 2 * 0.0013498980316300946);
    EXPECT_NEAR(cutNormalQuantile(below), 1, 1e-8);
}

TEST(SampleDraws, UniformValuesAreExactAndSymmetric) {
    EXPECT_EQ(uniformOf(0), 0x1p-53);
    EXPECT_EQ(uniformOf(~std::uint64_t{0}), 1 - 0x1p-53);
    EXPECT_EQ(uniformOf(std::uint64_t{1} << 63), 0.5 + 0x1p-53);
    EXPECT_EQ(uniformOf(0xFFF), uniformOf(0));  // the low 12 bits are not used
    EXPECT_EQ(uniformOf(0x1234567890ABCDEFU) + uniformOf(~std::uint64_t{0x1234567890ABCDEFU}), 1);
}

// The counter-based generator's published answers for Philox-4x32-10, so
// that every build draws the bits the generator is known by.
TEST(SampleDraws, GeneratorGivesItsPublishedAnswers) {
    EXPECT_EQ(sampleWords(0, {0, 0}, 0, 0), (std::array<std::uint64_t, 2>{0xe169c58d6627e8d5U, 0x9b00dbd8bc57ac4cU}));
    EXPECT_EQ(sampleWords(0xffffffffffffffffU, {0xffffffffU, 0xffffffffU}, 0xffffffffU, 0xffffffffU),
              (std::array<std::uint64_t, 2>{0x41c83b0e408f276dU, 0x6d5451fda20bc7c6U}));
    EXPECT_EQ(sampleWords(0x299f31d0a4093822U, {0x13198a2eU, 0x03707344U}, 0x243f6a88U, 0x85a308d3U),
              (std::array<std::uint64_t, 2>{0x94fdccebd16cfe09U, 0x24126ea15001e420U}));
}

// Many samples of one input's box: every value inside the box and on the
// float grid, the mean at the centre and the standard deviation the spread
// asks for (uniform: tolerance/√3; normal: tolerance/3, a little less for
// the cut: 0.9866 of it).
TEST(SampleDraws, StayInTheBoxWithTheirSpreadsDeviation) {
    struct Case {
        const char* tolerance;
        Column input;
        double low, high, deviation;
    };
    const Case cases[] = {
        {"Tstr=±20", Column::Tstr, 80, 120, 20 / std::sqrt(3.0)},
        {"Tstr=±20:normal", Column::Tstr, 80, 120, 20.0 / 3 * 0.98658},
        {"p=±10%", Column::p, 45, 55, 5 / std::sqrt(3.0)},
        {"p=±10%:normal", Column::p, 45, 55, 5.0 / 3 * 0.98658},
    };
    constexpr std::uint32_t kSamples = 100'000;
    for (const Case& c : cases) {
        const SampleDraws draws(7, tolerances({c.tolerance}));
        const CalculationInputs centre = testing::workedExamplePoint();
        const PointIdentity identity = SampleDraws::identityOf(centre);
        double sum = 0;
        double squares = 0;
        double low = c.high;
        double high = c.low;
        for (std::uint32_t s = 0; s < kSamples; ++s) {
            const CalculationInputs drawn = draws.draw(centre, identity, s);
            const auto v = static_cast<double>(inputOf(c.input, drawn).value());
            sum += v;
            squares += v * v;
            low = std::min(low, v);
            high = std::max(high, v);
            // The other inputs stay as they are.
            EXPECT_EQ(drawn.initial.Np.value(), centre.initial.Np.value());
        }
        const double mean = sum / kSamples;
        const double deviation = std::sqrt(squares / kSamples - mean * mean);
        const double centreValue = (c.low + c.high) / 2;
        EXPECT_GE(low, c.low) << c.tolerance;
        EXPECT_LE(high, c.high) << c.tolerance;
        EXPECT_NEAR(mean, centreValue, 4 * c.deviation / std::sqrt(kSamples)) << c.tolerance;
        EXPECT_NEAR(deviation, c.deviation, 0.01 * c.deviation) << c.tolerance;
        // The box is filled to near its edges (a normal's cut is reached
        // only rarely).
        EXPECT_LT(low, centreValue - 0.8 * (centreValue - c.low)) << c.tolerance;
    }
}

TEST(SampleDraws, DependOnTheSeedThePointAndTheSampleAlone) {
    const CalculationInputs centre = testing::workedExamplePoint();
    const SampleDraws draws(1, tolerances({"p=±10%", "Tstr=±20:normal"}));
    const SampleDraws reversed(1, tolerances({"Tstr=±20:normal", "p=±10%"}));
    const SampleDraws otherSeed(2, tolerances({"p=±10%", "Tstr=±20:normal"}));
    const PointIdentity identity = SampleDraws::identityOf(centre);
    auto same = [](const CalculationInputs& a, const CalculationInputs& b) {
        return a.initial.p.value() == b.initial.p.value() && a.Tstr.value() == b.Tstr.value();
    };
    for (std::uint32_t s = 0; s < 100; ++s) {
        const CalculationInputs drawn = draws.draw(centre, identity, s);
        EXPECT_TRUE(same(drawn, draws.draw(centre, identity, s)));
        // Each input's draw is its own: the order the tolerances were
        // given in does not change it.
        EXPECT_TRUE(same(drawn, reversed.draw(centre, identity, s)));
        EXPECT_FALSE(same(drawn, otherSeed.draw(centre, identity, s)));
        EXPECT_FALSE(same(drawn, draws.draw(centre, identity, s + 1)));
    }
    // A point's identity is its inputs' bits: another value of any input,
    // a negative zero too, is another point.
    CalculationInputs other = centre;
    inputOf(Column::Gam, other) = Real::fromFloat(-0.0F);
    EXPECT_NE(SampleDraws::identityOf(other), identity);
    EXPECT_EQ(SampleDraws::identityOf(testing::workedExamplePoint()), identity);
}

TEST(SampleDraws, NoToleranceLeavesTheValueAsItIs) {
    CalculationInputs centre = testing::workedExamplePoint();
    inputOf(Column::Gam, centre) = Real::fromFloat(-0.0F);
    const SampleDraws draws(1, tolerances({"Gam=±0", "Tstr=±0%:normal"}));
    const PointIdentity identity = SampleDraws::identityOf(centre);
    for (std::uint32_t s = 0; s < 50; ++s) {
        const CalculationInputs drawn = draws.draw(centre, identity, s);
        EXPECT_TRUE(std::signbit(drawn.initial.Gam.value()));
        EXPECT_EQ(drawn.Tstr.value(), 100.0F);
    }
}

TEST(NearestRank, Table) {
    struct Case {
        unsigned percent;
        std::size_t n, rank;
    };
    const Case cases[] = {
        {5, 1, 1},
        {50, 1, 1},
        {95, 1, 1},
        {50, 2, 1},
        {95, 2, 2},
        {5, 20, 1},
        {50, 20, 10},
        {95, 20, 19},
        {5, 21, 2},
        {50, 21, 11},
        {95, 21, 20},
        {5, 1000, 50},
        {50, 1000, 500},
        {95, 1000, 950},
        {5, 1001, 51},
        {100, 7, 7},
    };
    for (const Case& c : cases) EXPECT_EQ(nearestRank(c.percent, c.n), c.rank) << c.percent << " of " << c.n;
}

const std::vector<Column> kResults = {Column::Temp, Column::M, Column::Qsoz};

// With no tolerance every sample is the point itself.
TEST(PointSpread, WithoutToleranceEverySampleIsThePoint) {
    const CalculationInputs centre = testing::workedExamplePoint();
    Calculation calc;
    const CalculationResults results = calc.run(centre);
    const SpreadSampler sampler(SampleDraws(1, tolerances({"p=±0"})), 5, {}, kResults);
    const PointSpread spread = sampler.spreadOf(centre);
    ASSERT_EQ(spread.results.size(), kResults.size());
    EXPECT_EQ(spread.results[0].p5->value(), results.Temp.value());
    EXPECT_EQ(spread.results[0].p95->value(), results.Temp.value());
    EXPECT_EQ(spread.results[1].p50->value(), results.M.value());
    EXPECT_EQ(spread.results[2].p50->value(), results.Qsoz.value());
    EXPECT_EQ(spread.breakShare, 0);
    // A limit the point breaks, every sample breaks.
    const std::vector<Limit> limits = {parseLimit("Temp<=100", Units::Own)};
    EXPECT_EQ(SpreadSampler(SampleDraws(1, tolerances({"p=±0"})), 5, limits, kResults).spreadOf(centre).breakShare, 1);
}

// The percentiles against every sample calculated and sorted in full, over
// a box of pressures from -2 to 18 kG/cm², where a sample below 0 faults (the jet
// speed is the root of a negative number): the faulted samples are left
// out of the ranks and counted among the broken ones.
TEST(PointSpread, PercentilesByNearestRankOfTheSamplesThatEnded) {
    CalculationInputs centre = testing::workedExamplePoint();
    inputOf(Column::p, centre) = Real(8);
    const std::vector<Tolerance> box = tolerances({"p=±10", "Tstr=±20:normal"});
    const std::vector<Limit> limits = {parseLimit("Temp<=1350", Units::Own)};
    for (const std::uint32_t samples : {1U, 2U, 37U, 200U}) {
        const SampleDraws draws(3, box);
        const PointSpread spread = SpreadSampler(draws, samples, limits, kResults).spreadOf(centre);
        std::vector<std::vector<float>> values(kResults.size());
        std::uint32_t broken = 0;
        const PointIdentity identity = SampleDraws::identityOf(centre);
        for (std::uint32_t s = 0; s < samples; ++s) {
            PointOutcome sample;
            sample.inputs = draws.draw(centre, identity, s);
            try {
                Calculation calc;
                sample.results = calc.run(sample.inputs);
            } catch (const ArithmeticFault&) {
                EXPECT_LT(sample.inputs.initial.p.value(), 0);
                ++broken;
                continue;
            }
            if (!withinLimits(limits, sample, nullptr) || warningsOf(sample).any()) ++broken;
            for (std::size_t k = 0; k < kResults.size(); ++k) values[k].push_back(valueOf(kResults[k], sample).value());
        }
        EXPECT_EQ(spread.breakShare, static_cast<float>(static_cast<double>(broken) / samples)) << samples;
        for (std::size_t k = 0; k < kResults.size(); ++k) {
            std::vector<float>& v = values[k];
            std::sort(v.begin(), v.end());
            const Percentiles& p = spread.results[k];
            if (v.empty()) {
                EXPECT_FALSE(p.p5 || p.p50 || p.p95);
                continue;
            }
            EXPECT_EQ(p.p5->value(), v[nearestRank(5, v.size()) - 1]) << samples;
            EXPECT_EQ(p.p50->value(), v[nearestRank(50, v.size()) - 1]) << samples;
            EXPECT_EQ(p.p95->value(), v[nearestRank(95, v.size()) - 1]) << samples;
        }
        if (samples == 200) {
            // Some samples fault, some break the limit, some keep it.
            EXPECT_GT(values[0].size(), 0U);
            EXPECT_LT(values[0].size(), samples);
            EXPECT_GT(broken, samples - values[0].size());
            EXPECT_LT(broken, samples);
        }
    }
}

// A box where every sample faults has no percentiles, and all are broken.
TEST(PointSpread, EverySampleFaulted) {
    CalculationInputs centre = testing::workedExamplePoint();
    inputOf(Column::p, centre) = Real(-50);
    const PointSpread spread = SpreadSampler(SampleDraws(1, tolerances({"p=±10%"})), 10, {}, kResults).spreadOf(centre);
    EXPECT_FALSE(spread.results[0].p5 || spread.results[0].p50 || spread.results[0].p95);
    EXPECT_EQ(spread.breakShare, 1);
}

}  // namespace
}  // namespace drill::study
