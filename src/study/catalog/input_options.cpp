#include "input_options.h"

#include <array>

namespace drill::study {

namespace {

// The chip temperature setting a dialogue starts with.
constexpr int kDefaultChipTemperature = 100;

constexpr std::array<InputOption, kInputCount> kInputOptions{{
    {"--speed", Column::Np, "spindle speed", "rev/min (m/min: cutting speed)", std::nullopt},
    {"--diameter", Column::Dc, "drill diameter", "mm (cm, in)", std::nullopt},
    {"--outer-angle", Column::phiOuter, "outer edge's approach angle", "degrees", std::nullopt},
    {"--inner-angle", Column::phiInner, "inner edge's approach angle", "degrees", std::nullopt},
    {"--offset", Column::m, "point offset", "mm (cm, in)", std::nullopt},
    {"--rake", Column::Gam, "rake angle", "degrees", std::nullopt},
    {"--pressure", Column::p, "coolant pressure", "kG/cm2, si: bar (MPa, psi)", std::nullopt},
    {"--feed", Column::S, "feed", "cm/rev, si: mm/rev (mm/min: feed rate)", std::nullopt},
    {"--chip-temp", Column::Tstr, "chip temperature", "degC", kDefaultChipTemperature},
}};

// The table is in the order of the columns, so that an input's entry is at
// its column's index.
static_assert([] {
    for (int i = 0; i < kInputCount; ++i) {
        if (kInputOptions[static_cast<std::size_t>(i)].column != static_cast<Column>(i)) return false;
    }
    return true;
}());

}  // namespace

const InputOption& inputOption(Column c) { return kInputOptions[static_cast<std::size_t>(c)]; }

std::string_view optionOf(Column c) { return inputOption(c).option; }

std::string inputHelp(const InputOption& input) {
    std::string help =
        std::string(input.meaning) + " " + std::string(symbol(input.column)) + ", " + std::string(input.unitNote);
    if (input.byDefault) help += " (default " + std::to_string(*input.byDefault) + ")";
    return help;
}

}  // namespace drill::study
