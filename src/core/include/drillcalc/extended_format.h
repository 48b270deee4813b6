// The extended format that carries every intermediate result, chosen when
// the program is built: the x87 unit's long double where long double is that
// format, the software type of soft_extended.h everywhere else (or when
// DRILLCALC_SOFT_EXTENDED is defined to 1).  Both round alike and give the
// same bits; the few operations the model needs beyond + - * / and the
// comparisons are spelled the same way for both below.
#pragma once

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "drillcalc/soft_extended.h"

#if !defined(DRILLCALC_SOFT_EXTENDED)
#if LDBL_MANT_DIG == 64 && (defined(__i386__) || defined(__x86_64__))
#define DRILLCALC_SOFT_EXTENDED 0
#else
#define DRILLCALC_SOFT_EXTENDED 1
#endif
#endif

namespace drill {

// The fields of an extended value as the format lays them out: sign,
// biased exponent (bias 16383; 0 for zero and denormals, 32767 for
// infinities and values that are not numbers) and the 64-bit significand
// with its explicit integer bit.
struct ExtendedFields {
    bool negative;
    int biasedExponent;
    std::uint64_t significand;
};

#if DRILLCALC_SOFT_EXTENDED

using ExtendedFormat = SoftExtended;
inline constexpr const char* kArithmeticName = "extended (software)";

namespace extended {
constexpr ExtendedFormat fromFields(ExtendedFields f) noexcept {
    return SoftExtended::fromFields(f.negative, f.biasedExponent, f.significand);
}
constexpr ExtendedFields fieldsOf(ExtendedFormat x) noexcept {
    return {x.negative(), x.biasedExponent(), x.significand()};
}
constexpr ExtendedFormat packed(ExtendedFields f) noexcept { return fromFields(f); }
constexpr ExtendedFormat fromWhole(std::uint64_t whole) noexcept { return SoftExtended::fromWhole(whole); }
constexpr ExtendedFormat magnitude(ExtendedFormat x) noexcept { return x.magnitude(); }
constexpr bool isNaN(ExtendedFormat x) noexcept { return x.isNaN(); }
// Not an infinity and not a value that is not a number.
constexpr bool isFinite(ExtendedFormat x) noexcept { return x.biasedExponent() != SoftExtended::kMaxExponent; }
// |x| < limit for a positive finite limit; false for a value that is not a
// number.  The fields order the magnitudes.
constexpr bool magnitudeBelow(ExtendedFormat x, ExtendedFormat limit) noexcept {
    return x.biasedExponent() != limit.biasedExponent() ? x.biasedExponent() < limit.biasedExponent()
                                                        : x.significand() < limit.significand();
}
constexpr ExtendedFormat largestFinite() noexcept { return SoftExtended::largestFinite(); }
constexpr ExtendedFormat quietNaN() noexcept {
    return SoftExtended::fromFields(
        false, SoftExtended::kMaxExponent, SoftExtended::kIntegerBit | SoftExtended::kQuietBit);
}
inline float toFloat(ExtendedFormat x) noexcept { return x.toFloat(); }
inline double toDouble(ExtendedFormat x) noexcept { return x.toDouble(); }
inline ExtendedFormat nearestWhole(ExtendedFormat x) noexcept { return x.nearestWhole(); }
inline std::int64_t toWhole(ExtendedFormat x) noexcept { return x.toWhole(); }
inline ExtendedFormat remainderOf(ExtendedFormat x, ExtendedFormat y) noexcept { return remainder(x, y); }
}  // namespace extended

#else

using ExtendedFormat = long double;
inline constexpr const char* kArithmeticName = "x87 extended (hardware)";

namespace extended {
// 2^e for |e| <= 1000, exactly, by squaring.
constexpr long double powerOfTwo(int e) noexcept {
    long double result = 1.0L;
    long double factor = e < 0 ? 0.5L : 2.0L;
    for (unsigned n = static_cast<unsigned>(e < 0 ? -e : e); n != 0; n >>= 1U) {
        if ((n & 1U) != 0) result *= factor;
        factor *= factor;
    }
    return result;
}
// Exact: a 64-bit significand scaled by a power of two, in steps that keep
// every intermediate exact and in range (for the constants of the model).
constexpr ExtendedFormat fromFields(ExtendedFields f) noexcept {
    if (f.biasedExponent == 0x7FFF) {
        const long double special = (f.significand << 1) == 0 ? __builtin_infl() : __builtin_nanl("");
        return f.negative ? -special : special;
    }
    long double v = static_cast<long double>(f.significand);
    for (int e = (f.biasedExponent == 0 ? 1 : f.biasedExponent) - 16383 - 63; e != 0;) {
        const int s = e > 1000 ? 1000 : e < -1000 ? -1000 : e;
        v *= powerOfTwo(s);
        e -= s;
    }
    return f.negative ? -v : v;
}
// The same at run time, from the bytes of the format.
inline ExtendedFormat packed(ExtendedFields f) noexcept {
    long double x = 0.0L;
    const auto signExponent =
        static_cast<std::uint16_t>((f.negative ? 0x8000U : 0U) | static_cast<unsigned>(f.biasedExponent));
    std::memcpy(&x, &f.significand, sizeof f.significand);
    std::memcpy(reinterpret_cast<unsigned char*>(&x) + 8, &signExponent, sizeof signExponent);
    return x;
}
inline ExtendedFields fieldsOf(ExtendedFormat x) noexcept {
    std::uint64_t significand = 0;
    std::uint16_t signExponent = 0;
    std::memcpy(&significand, &x, sizeof significand);
    std::memcpy(&signExponent, reinterpret_cast<const unsigned char*>(&x) + 8, sizeof signExponent);
    return {(signExponent & 0x8000U) != 0, signExponent & 0x7FFF, significand};
}
constexpr ExtendedFormat fromWhole(std::uint64_t whole) noexcept { return static_cast<long double>(whole); }
inline ExtendedFormat magnitude(ExtendedFormat x) noexcept { return std::fabs(x); }
constexpr bool isNaN(ExtendedFormat x) noexcept { return x != x; }
inline bool isFinite(ExtendedFormat x) noexcept { return std::fabs(x) <= LDBL_MAX; }
inline bool magnitudeBelow(ExtendedFormat x, ExtendedFormat limit) noexcept { return std::fabs(x) < limit; }
constexpr ExtendedFormat largestFinite() noexcept { return LDBL_MAX; }
constexpr ExtendedFormat quietNaN() noexcept { return __builtin_nanl(""); }
inline float toFloat(ExtendedFormat x) noexcept { return static_cast<float>(x); }
inline double toDouble(ExtendedFormat x) noexcept { return static_cast<double>(x); }
// rint rounds like nearbyint in the round-to-nearest mode set up at start;
// it may raise the inexact flag, which nothing reads, and avoids saving and
// restoring the floating-point environment on every call.
inline ExtendedFormat nearestWhole(ExtendedFormat x) noexcept { return std::rint(x); }
// lrint rounds in the round-to-nearest mode set up at start, without
// switching the x87 rounding mode as a truncating cast does.
inline std::int64_t toWhole(ExtendedFormat x) noexcept { return std::llrint(x); }
inline ExtendedFormat remainderOf(ExtendedFormat x, ExtendedFormat y) noexcept { return std::fmod(x, y); }
}  // namespace extended

#endif

}  // namespace drill
