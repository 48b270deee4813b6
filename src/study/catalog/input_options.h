// The options of the nine inputs, in the order of their columns, each with
// what its quantity is: the one table the command's help, its catalog and
// its messages take an input's option and meaning from.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "point_model.h"

namespace drill::study {

struct InputOption {
    std::string_view option;  // "--speed"
    Column column;
    std::string_view meaning;  // "spindle speed"
    // What the help says after the symbol: the units, and what a value in
    // another unit gives ("rev/min (m/min: cutting speed)").
    std::string_view unitNote;
    // The value an input not given takes, if it may be left out: the chip
    // temperature setting a dialogue starts with, a whole number (which a
    // float holds exactly, and the help writes as it is).
    std::optional<int> byDefault;
};

const InputOption& inputOption(Column c);
// The option that gives input `c` ("--speed" for Np).
std::string_view optionOf(Column c);
// The help text of an input's option: its meaning, symbol and units, and
// its default ("spindle speed Np, rev/min (m/min: cutting speed)").
std::string inputHelp(const InputOption& input);

}  // namespace drill::study
