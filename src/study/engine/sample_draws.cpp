#include "sample_draws.h"

#include "drillcalc/bit_pattern.h"
#include "normal_quantile.h"
#include "random123_setup.h"

namespace drill::study {

namespace {

using Generator = r123::Philox4x32;

Generator::key_type keyOf(std::uint64_t seed) {
    return {{static_cast<std::uint32_t>(seed), static_cast<std::uint32_t>(seed >> 32)}};
}

std::uint64_t joined(std::uint32_t low, std::uint32_t high) { return (std::uint64_t{high} << 32) | low; }

constexpr std::uint32_t kNoBlock = 0xFFFFFFFFU;

}  // namespace

std::array<std::uint64_t, 2> sampleWords(std::uint64_t seed, const PointIdentity& point, std::uint32_t sample,
                                         std::uint32_t block) {
    const Generator::ctr_type counter = {{sample, block, point[0], point[1]}};
    const Generator::ctr_type bits = Generator()(counter, keyOf(seed));
    return {joined(bits[0], bits[1]), joined(bits[2], bits[3])};
}

double uniformOf(std::uint64_t word) {
    constexpr double kTwoToMinus53 = 1.0 / 9007199254740992.0;
    return static_cast<double>(2 * (word >> 12) + 1) * kTwoToMinus53;
}

PointIdentity SampleDraws::identityOf(const CalculationInputs& inputs) {
    // The nine words through the generator as through a sponge: four at a
    // time added (by exclusive or) into the state and mixed, under a key of
    // its own, so that a point's identity does not hang on the seed.
    std::array<std::uint32_t, kInputCount + 3> words{};
    for (int i = 0; i < kInputCount; ++i)
        words[static_cast<std::size_t>(i)] = bitPattern<std::uint32_t>(inputOf(inputColumn(i), inputs).value());
    Generator::ctr_type state = {{0, 0, 0, 0}};
    const Generator::key_type key = {{0x64726C6CU, 0x63616C63U}};
    for (std::size_t at = 0; at < words.size(); at += 4) {
        for (std::size_t k = 0; k < 4; ++k) state[k] ^= words[at + k];
        state = Generator()(state, key);
    }
    return {state[0], state[1]};
}

CalculationInputs SampleDraws::draw(const CalculationInputs& centre, const PointIdentity& point,
                                    std::uint32_t sample) const {
    CalculationInputs inputs = centre;
    // Input number i (in column order) draws from word i % 2 of block i / 2,
    // whatever order the tolerances were given in.
    std::array<std::uint64_t, 2> words{};
    std::uint32_t wordsOf = kNoBlock;
    for (const Tolerance& t : tolerances_) {
        const Ext value = Ext(inputOf(t.input, centre));
        const Ext delta = toleranceOf(t, value);
        // No tolerance leaves the value as it is, a negative zero too.
        if (delta.value() == 0) continue;
        const auto index = static_cast<std::uint32_t>(t.input);
        if (wordsOf != index / 2) {
            wordsOf = index / 2;
            words = sampleWords(seed_, point, sample, wordsOf);
        }
        const double u = uniformOf(words[index % 2]);
        // A share of the tolerance in [-1, 1]: 2u − 1, exact; or the cut
        // normal's value over its three standard deviations.
        const Ext share = t.spread == Spread::Normal ? Ext(cutNormalQuantile(u)) / 3 : Ext(2 * u - 1);
        inputOf(t.input, inputs) = storeAsReal(value + delta * share);
    }
    return inputs;
}

}  // namespace drill::study
