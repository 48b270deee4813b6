// The colours of a map's values: a perceptually uniform scale from dark
// violet through blue and green to yellow, whose lightness rises evenly, so
// that it reads alike to every eye and when printed in grey.
#pragma once

#include <string>

namespace drill::study {

// The colour at `fraction` of the scale (clamped to 0…1), as "#rrggbb".
std::string colourAt(double fraction);

// The number of colours a map is drawn with: the fraction is rounded to one
// of them, so that neighbouring cells of one colour are drawn as one.
inline constexpr int kMapColours = 64;

}  // namespace drill::study
