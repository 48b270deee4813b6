// What a process sheet says, every text already in the sheet's language
// and its figures written to the model's accuracy: the page (sheet_page.h)
// only lays them out.  A part that is empty is left off the page, not
// shown as an empty box: a sheet without a machine has no machine's lines.
#pragma once

#include <string>
#include <vector>

namespace drill::study {

// One line of the sheet: a quantity's symbol, what it is and its figure
// with its unit ("vc", "cutting speed", "57.2 m/min"); a warning's name,
// its meaning and nothing.
struct SheetEntry {
    std::string symbol;
    std::string meaning;
    std::string value;
};

// The groups of a study by --per, a line each: the inputs that make the
// group, then the group's best point's figures or why it has none.
struct SheetTable {
    std::vector<std::string> header;
    std::vector<std::vector<std::string>> rows;
    std::string more;  // what is said of the groups beyond the table's lines, if any
};

struct SheetFacts {
    std::string languageCode;  // "en", "ru": the page's lang
    std::string label;         // the part and the operation
    std::string drillName;     // the profiles' names
    std::string machineName;
    std::vector<SheetEntry> drill;
    std::vector<SheetEntry> machine;
    std::string pointHeading;             // how the point was chosen: "best point: max:S"
    std::vector<std::string> pointNotes;  // rounded to the machine's steps, at the end of its range, ...
    std::vector<SheetEntry> inputs;       // the settings: the nine inputs
    std::vector<SheetEntry> figures;      // vc, vf, Pc, the power the machine has, M, YT, Temp, ...
    std::vector<std::string> limits;      // the limits the point keeps: "Temp<=900"
    std::vector<SheetEntry> warnings;     // the point's warnings with their meanings
    SheetTable groups;                    // with --per: the groups' best
    std::string chartSvg;                 // the study's chart as an SVG element, or nothing
};

}  // namespace drill::study
