// The catalog of the study command: everything a program written elsewhere
// needs to know of it to offer its inputs and read its rows, as one JSON
// text, made from the tables the command itself works from:
//   inputs        option, symbol, meaning, own and SI unit and factor, the
//                 units a value may carry, the default
//   flags         every option: name, value name, help text, group
//   columns       every fixed column: symbol, units, kind, text, meaning
//   derivedColumns  the columns a study adds, by pattern (NAME.worst, ...)
//   warnings      name, meaning, threshold
//   faults        error number and meaning
//   bestWords     the words of the best column
//   exitStatuses  0 to 5 and what each means
// and "catalog", the version of this shape: a member is only ever added.
#pragma once

#include <string>

#include "messages.h"

namespace drill::study {

// The version of the catalog's shape, its "catalog" member.
inline constexpr int kCatalogVersion = 1;

// The catalog, made once (the first call; safe from any thread) and kept
// for the life of the program, so that its text may be handed out as a C
// string.
const std::string& catalogJson();
// The same with its meanings, help texts and groups in `language` (the
// names, symbols and units stay as they are, for programs to match).
const std::string& catalogJsonIn(Language language);

}  // namespace drill::study
