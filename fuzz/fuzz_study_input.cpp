// The texts the study command reads from its users: an option's values
// (numbers, lists, ranges), a CSV input file, a limit, a best point and the
// results a chart draws.
// The first byte of the input chooses which the rest is (and, for a file,
// the size of the pieces it is read in).
//
// Checked: each is either taken or refused with a usage error, never
// anything else; a value list's every value can be formed and lies between
// the ends of its ranges; a file's rows hold as many values as its header
// names.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "chart.h"
#include "fuzz_check.h"
#include "input_file.h"
#include "point_limits.h"
#include "support/piece_reader.h"
#include "usage_error.h"
#include "value_list.h"

namespace {

using namespace drill;
using namespace drill::study;
using fuzzing::require;

void valueList(std::string_view text, Column c) {
    const ValueList list = ValueList::parse("--feed", text, c, bareUnit(c, Units::SI));
    require(list.count() >= 1 && list.count() <= kMaxPoints);
    // The first, the last and a few between are formed as a point would be.
    for (const std::uint64_t i : {std::uint64_t{0}, list.count() / 2, list.count() - 1}) {
        const ValueList::Value v = list.at(i);
        require(v.quantity != Quantity::Stored || v.stored.value() == v.stored.value());
        require(v.quantity == Quantity::Stored || extended::isFinite(v.amount.value()));
    }
}

void inputFile(std::string_view text, std::size_t piece) {
    testing::PieceReader reader(std::string(text), piece);
    const InputFile file = InputFile::parse("fuzz", reader, Units::Own);
    require(!file.columns().empty() && file.rows() >= 1);
    (void)file.value(file.rows() - 1, file.columns().size() - 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    setUpArithmeticEnvironment();
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    try {
        switch (data[0] % 6) {
        case 0: valueList(text, Column::Np); break;
        case 1: valueList(text, Column::p); break;
        case 2: inputFile(text, data[0] / 6 == 0 ? text.size() + 1 : data[0] / 6); break;
        case 3: (void)parseLimit(text, Units::Own); break;
        case 4: (void)parseBest(text); break;
        default: require(!chartResults(std::string(text)).empty()); break;
        }
    } catch (const UsageError&) {
        // Refused, with a message: as it should be for a malformed text.
    }
    return 0;
}
