// The samples drawn from a point's tolerance box (--samples, --seed): each
// toleranced input at a value drawn over its tolerance, evenly or normally
// (tolerance_box.h), the others as they are.
//
// A draw is a pure function of the seed, the point and the sample's
// number: the bits come from a counter-based generator (Philox-4x32-10),
// which turns a counter and a key into random bits with nothing carried
// from one draw to the next.  The key is the seed; the counter the sample's
// number, the block of bits within the sample (input number i in column
// order takes 64-bit word i % 2 of block i / 2), and the point's identity, a
// digest of the bits of its nine inputs.  So a point has the same samples in
// whatever study, row, chunk or thread it is computed, on every machine.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "point_model.h"
#include "tolerance_box.h"

namespace drill::study {

// The seed of a study that gives none.
inline constexpr std::uint64_t kDefaultSeed = 1;

// The identity of a point for its draws: 64 bits of a digest of its inputs.
using PointIdentity = std::array<std::uint32_t, 2>;

// Block `block` of sample `sample`'s random bits, as two 64-bit words: the
// generator's four 32-bit words of that counter, the first pair the first
// word (low word first).
std::array<std::uint64_t, 2> sampleWords(std::uint64_t seed, const PointIdentity& point, std::uint32_t sample,
                                         std::uint32_t block);

// A uniform value strictly between 0 and 1 from the top 52 bits of a word:
// (k + ½) / 2^52, exact in a double, and as far from 0 as from 1.
double uniformOf(std::uint64_t word);

class SampleDraws {
public:
    SampleDraws(std::uint64_t seed, std::vector<Tolerance> tolerances)
        : seed_(seed), tolerances_(std::move(tolerances)) {}

    const std::vector<Tolerance>& tolerances() const { return tolerances_; }

    // The digest of the bits of the point's nine inputs, in column order:
    // the same for the same inputs whatever row or study they are in.
    static PointIdentity identityOf(const CalculationInputs& inputs);

    // Sample number `sample` of the box around `centre`: each toleranced
    // input is its value plus its tolerance times a draw in [-1, 1] (even:
    // 2u − 1; normal: z / 3, z cut at ±3), formed in extended precision and
    // stored as an input is stored.  Throws ArithmeticFault where a value
    // cannot be stored (beyond a float).
    CalculationInputs draw(const CalculationInputs& centre, const PointIdentity& point, std::uint32_t sample) const;

private:
    std::uint64_t seed_;
    std::vector<Tolerance> tolerances_;
};

}  // namespace drill::study
