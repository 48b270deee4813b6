/*
 * Holds the table of the inputs' options, indexed by column, and composes the help text of an
 * input from its entry. The order of the table is checked at compile time, because the lookups use
 * the column's number as the index without searching.
 */
#include "input_options.h"

#include <array>

#include "messages.h"

namespace drill::study {

namespace {

// The chip temperature setting a dialogue starts with.
constexpr int kDefaultChipTemperature = 100;

constexpr std::array<InputOption, kInputCount> kInputOptions{{
    {"--speed", Column::Np, N_("spindle speed"), N_("rev/min (m/min: cutting speed)"), std::nullopt},
    {"--diameter", Column::Dc, N_("drill diameter"), N_("mm (cm, in)"), std::nullopt},
    {"--outer-angle", Column::phiOuter, N_("outer edge's approach angle"), N_("degrees"), std::nullopt},
    {"--inner-angle", Column::phiInner, N_("inner edge's approach angle"), N_("degrees"), std::nullopt},
    {"--offset", Column::m, N_("point offset"), N_("mm (cm, in)"), std::nullopt},
    {"--rake", Column::Gam, N_("rake angle"), N_("degrees"), std::nullopt},
    {"--pressure", Column::p, N_("coolant pressure"), N_("kG/cm2, si: bar (MPa, psi)"), std::nullopt},
    {"--feed", Column::S, N_("feed"), N_("cm/rev, si: mm/rev (mm/min: feed rate)"), std::nullopt},
    {"--chip-temp", Column::Tstr, N_("chip temperature"), N_("degC"), kDefaultChipTemperature},
}};

// The table is in the order of the columns, so that an input's entry is at
// its column's index.
static_assert([] {
    // A row out of place stops the build here; otherwise inputOption would quietly return another
    // input's option and help.
    for (int i = 0; i < kInputCount; ++i) {
        if (kInputOptions[static_cast<std::size_t>(i)].column != static_cast<Column>(i)) return false;
    }
    return true;
}());

}  // namespace

// There is no range check: the column must be one of the first kInputCount, the inputs.
const InputOption& inputOption(Column c) { return kInputOptions[static_cast<std::size_t>(c)]; }

std::string_view optionOf(Column c) { return inputOption(c).option; }

std::string inputHelp(const InputOption& input) {
    std::string help = std::string(tr(input.meaning)) + " " + std::string(symbol(input.column)) + ", " +
                       std::string(tr(input.unitNote));
    // Only an input with a default gets this ending; for --chip-temp it reads " (default 100)" in
    // English.
    if (input.byDefault) help += formatted(tr(" (default {0})"), {std::to_string(*input.byDefault)});
    return help;
}

}  // namespace drill::study
