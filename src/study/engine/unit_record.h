// A file's record of the units its values are in.  The study command's
// rows in SI units say so, so that a file read back (--input) is read in
// the units it was written in, and not taken as the program's own units, a
// feed in mm/rev as ten times as many cm/rev:
//   CSV   a comment line before the header, "# units: si" (readers skip
//         it as a comment: pandas.read_csv(f, comment="#"))
//   JSON  a member "units": "si" first in every row
// Rows in the program's own units carry no record, as they did before SI
// units were recorded: a file without one is read as it always was.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "point_model.h"

namespace drill::study {

// The key of the record: in the comment line, and of the JSON member.
inline constexpr std::string_view kUnitRecordKey = "units";

// The word of --units and of the record for `units`: "own" or "si".
std::string_view unitsWord(Units units);

// The record's comment line for `units`, without its line end.
std::string unitRecordLine(Units units);

// What a comment line (its text after "#") says of the units.
struct UnitRecord {
    enum class Kind {
        None,     // another comment
        Named,    // "units: own" or "units: si" (any case, any blanks)
        Unknown,  // "units: WORD" for a word that is neither
    };
    Kind kind = Kind::None;
    Units units = Units::Own;  // when Named
    std::string word;          // the word after "units:", as written
};
UnitRecord unitRecordIn(std::string_view comment);

}  // namespace drill::study
