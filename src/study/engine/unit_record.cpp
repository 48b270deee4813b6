/*
 * Writes the comment line recording a file's units and reads it back. Both directions take their
 * words from unitsWord, so unitRecordIn recognises what unitRecordLine wrote once the "#" is taken
 * off.
 */
#include "unit_record.h"

#include <algorithm>
#include <cctype>

namespace drill::study {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    return text;
}

bool sameLetters(std::string_view a, std::string_view b) {
    // The sizes must match first, since std::equal reads as many characters of b as a has. The
    // casts matter because std::tolower is undefined for a negative char.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

}  // namespace

std::string_view unitsWord(Units units) { return units == Units::SI ? "si" : "own"; }

std::string unitRecordLine(Units units) {
    return "# " + std::string(kUnitRecordKey) + ": " + std::string(unitsWord(units));
}

UnitRecord unitRecordIn(std::string_view comment) {
    UnitRecord record;
    comment = trimmed(comment);
    if (comment.size() < kUnitRecordKey.size() ||
        !sameLetters(comment.substr(0, kUnitRecordKey.size()), kUnitRecordKey))
        return record;
    comment = trimmed(comment.substr(kUnitRecordKey.size()));
    // A longer word such as "unitsize: 3" leaves "ize: 3" here and stays None.
    if (comment.empty() || comment.front() != ':') return record;
    record.word = std::string(trimmed(comment.substr(1)));
    // Holds unless a word below matches, so "units:" with nothing after it is Unknown too.
    record.kind = UnitRecord::Kind::Unknown;
    for (const Units units : {Units::Own, Units::SI}) {
        if (sameLetters(record.word, unitsWord(units))) {
            record.kind = UnitRecord::Kind::Named;
            record.units = units;
        }
    }
    return record;
}

}  // namespace drill::study
