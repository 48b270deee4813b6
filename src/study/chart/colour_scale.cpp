/*
 * Turns a fraction into a hex colour by linear interpolation, channel by channel, between two
 * neighbouring entries of a fixed table.
 */
#include "colour_scale.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

namespace drill::study {

namespace {

struct Rgb {
    double r, g, b;
};

// Sixteen colours evenly along the scale; between them the colour is
// interpolated.
constexpr std::array<Rgb, 16> kScale{{
    {0x44, 0x01, 0x54},
    {0x48, 0x1a, 0x6c},
    {0x47, 0x2f, 0x7d},
    {0x41, 0x44, 0x87},
    {0x39, 0x56, 0x8c},
    {0x31, 0x68, 0x8e},
    {0x2a, 0x78, 0x8e},
    {0x23, 0x88, 0x8e},
    {0x1f, 0x98, 0x8b},
    {0x22, 0xa8, 0x84},
    {0x35, 0xb7, 0x79},
    {0x54, 0xc5, 0x68},
    {0x7a, 0xd1, 0x51},
    {0xa5, 0xdb, 0x36},
    {0xd2, 0xe2, 0x1b},
    {0xfd, 0xe7, 0x25},
}};

}  // namespace

std::string colourAt(double fraction) {
    // NaN and both infinities give the first colour; a NaN would otherwise pass through clamp and
    // make the index cast undefined.
    const double f = std::isfinite(fraction) ? std::clamp(fraction, 0.0, 1.0) : 0.0;
    const double at = f * (kScale.size() - 1);
    // Held at 14 so that below + 1 stays in the table: fraction 1 gives at = 15, below = 14 and t
    // = 1, the last colour. Fraction 0.5 gives 7.5, halfway between entries 7 and 8: "#21908d".
    const auto below = std::min(static_cast<std::size_t>(at), kScale.size() - 2);
    const double t = at - static_cast<double>(below);
    const Rgb& a = kScale[below];
    const Rgb& b = kScale[below + 1];
    auto channel = [&](double x, double y) { return static_cast<int>(std::lround(x + (y - x) * t)); };
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", channel(a.r, b.r), channel(a.g, b.g), channel(a.b, b.b));
    return text;
}

}  // namespace drill::study
