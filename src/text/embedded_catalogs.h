// The compiled catalogs built into the program (the bytes msgfmt makes of
// po/*.po, in a source the build generates): every build, the Windows and
// WebAssembly ones and the library among them, reads its translations
// from itself, with no file to find at run time.
#pragma once

#include <string_view>

namespace drill {

std::string_view russianCatalogBytes();

}  // namespace drill
