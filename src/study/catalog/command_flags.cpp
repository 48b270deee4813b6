#include "command_flags.h"

#include <stdexcept>
#include <vector>

#include "input_options.h"

namespace drill::study {

namespace {

std::vector<CommandFlag> allFlags() {
    std::vector<CommandFlag> flags;
    flags.push_back({"--help", "-h", "", "Print this help message and exit", "Options"});
    for (int i = 0; i < kInputCount; ++i) {
        const InputOption& input = inputOption(static_cast<Column>(i));
        flags.push_back({std::string(input.option), "", "VALUES", inputHelp(input), "Inputs"});
    }
    const std::vector<CommandFlag> others{
        {"--input", "", "FILE", "points from a CSV file (- for standard input)", "Inputs"},
        {"--units", "", "own|si", "own (kG, cal/s, ...) or si (bar, N, W, ...)", "Output"},
        {"--format", "", "table|csv|json", "aligned table (default), CSV or JSON", "Output"},
        {"--columns", "", "LIST", "the columns to write, by symbol", "Output"},
        {"--limit", "", "NAME<=VALUE|NAME>=VALUE", "a limit on an input or result (repeatable)", "Limits", true},
        {"--best", "", "max:NAME|min:NAME", "the best point within the limits (no warnings)", "Limits"},
        {"--per", "", "LIST", "with --best: the best for each value of these", "Limits"},
        {"--refine", "", "", "with --best by an input: on to the limit", "Limits"},
        {"--round", "", "NAME=STEP", "with --best: also on the machine's step (repeatable)", "Limits", true},
        {"--tolerance",
         "",
         "NAME=+-VALUE[%][:normal]",
         "box for NAME.worst, margin, --best, --samples (repeatable)",
         "Limits",
         true},
        {"--allow-warnings", "", "", "with --best: a point with warnings may be the best", "Limits"},
        {"--carry-loss", "", "", "each point a recalculation of the one before", "Calculation"},
        {"--trace", "", "", "the passes of every point's temperature iteration", "Calculation"},
        {"--jobs", "", "N", "threads to compute on (default: every core)", "Calculation"},
        {"--plot", "", "FILE", "a chart as SVG (-: as text in place of the rows)", "Chart"},
        {"--x", "", "NAME", "horizontal axis: an input (default: most values)", "Chart"},
        {"--y", "", "LIST", "the results drawn, a panel each (default: Temp)", "Chart"},
        {"--map", "", "", "two inputs as a map, the results as colour", "Chart"},
        {"--y-range", "", "LO:HI|NAME=LO:HI", "a panel's value range (repeatable)", "Chart", true},
        {"--log-y", "", "", "the panels' values on a logarithmic scale", "Chart"},
        {"--sensitivity", "", "", "each result's elasticity to each input (--plot: a tornado)", "Sensitivity"},
        {"--samples", "", "N", "with --tolerance: each row's spread over N samples", "Spread"},
        {"--seed", "", "S", "the samples' seed (default 1)", "Spread"},
    };
    flags.insert(flags.end(), others.begin(), others.end());
    return flags;
}

const std::vector<CommandFlag>& table() {
    static const std::vector<CommandFlag> flags = allFlags();
    return flags;
}

}  // namespace

std::span<const CommandFlag> commandFlags() { return table(); }

const CommandFlag& commandFlag(std::string_view name) {
    for (const CommandFlag& flag : table()) {
        if (flag.name == name) return flag;
    }
    // Every option the command declares is in the table: a name that is
    // not is the program's own mistake.
    throw std::logic_error("no option " + std::string(name) + " in the table of the command's options");
}

}  // namespace drill::study
