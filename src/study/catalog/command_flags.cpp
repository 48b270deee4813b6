/*
 * Builds the option table once, on first use, and serves later calls from that same table. The
 * entries for the inputs are generated from the input table in input_options, the others are
 * written out here, and their order is the order in which the help prints them. Lookups by name go
 * through the table too, so an option has to be added here before commandFlag can find it. Texts
 * are stored untranslated and are put into the current language when helpOf is called.
 */
#include "command_flags.h"

#include <stdexcept>
#include <vector>

#include "input_options.h"
#include "messages.h"

namespace drill::study {

namespace {

// Runs once, from table(). An entry that stops early in its braces takes the struct's defaults:
// not repeatable, and no input behind it.
std::vector<CommandFlag> allFlags() {
    std::vector<CommandFlag> flags;
    flags.push_back({"--help", "-h", "", N_("Print this help message and exit"), N_("Options")});
    // An input's entry leaves its help empty and points to its InputOption instead, from which
    // helpOf composes the text. The pointer stays good because inputOption returns a reference
    // into a table with static storage.
    for (int i = 0; i < kInputCount; ++i) {
        const InputOption& input = inputOption(static_cast<Column>(i));
        flags.push_back({std::string(input.option), "", "VALUES", "", N_("Inputs"), false, &input});
    }
    // N_ leaves these texts as they are here. Translating them at this point would fix them in
    // whatever language was current at the first call, since the table is never rebuilt.
    const std::vector<CommandFlag> others{
        {"--input", "", "FILE", N_("points from a CSV file (- for standard input)"), N_("Inputs")},
        {"--units", "", "own|si", N_("own (kG, cal/s, ...) or si (bar, N, W, ...)"), N_("Output")},
        {"--format", "", "table|csv|json", N_("aligned table (default), CSV or JSON"), N_("Output")},
        {"--columns", "", "LIST", N_("the columns to write, by symbol"), N_("Output")},
        {"--limit",
         "",
         "NAME<=VALUE|NAME>=VALUE",
         N_("a limit on an input or result (repeatable)"),
         N_("Limits"),
         true},
        {"--best", "", "max:NAME|min:NAME", N_("the best point within the limits (no warnings)"), N_("Limits")},
        {"--per", "", "LIST", N_("with --best: the best for each value of these"), N_("Limits")},
        {"--refine", "", "", N_("with --best by an input: on to the limit"), N_("Limits")},
        {"--round", "", "NAME=STEP", N_("with --best: also on the machine's step (repeatable)"), N_("Limits"), true},
        {"--tolerance",
         "",
         "NAME=+-VALUE[%][:normal]",
         N_("box for NAME.worst, margin, --best, --samples (repeatable)"),
         N_("Limits"),
         true},
        {"--allow-warnings", "", "", N_("with --best: a point with warnings may be the best"), N_("Limits")},
        {"--carry-loss", "", "", N_("each point a recalculation of the one before"), N_("Calculation")},
        {"--trace", "", "", N_("the passes of every point's temperature iteration"), N_("Calculation")},
        {"--jobs", "", "N", N_("threads to compute on (default: every core)"), N_("Calculation")},
        {"--plot", "", "FILE", N_("a chart as SVG (-: as text in place of the rows)"), N_("Chart")},
        {"--x", "", "NAME", N_("horizontal axis: an input (default: most values)"), N_("Chart")},
        {"--y", "", "LIST", N_("the results drawn, a panel each (default: Temp)"), N_("Chart")},
        {"--map", "", "", N_("two inputs as a map, the results as colour"), N_("Chart")},
        {"--y-range", "", "LO:HI|NAME=LO:HI", N_("a panel's value range (repeatable)"), N_("Chart"), true},
        {"--log-y", "", "", N_("the panels' values on a logarithmic scale"), N_("Chart")},
        {"--sensitivity", "", "", N_("each result's elasticity to each input (--plot: a tornado)"), N_("Sensitivity")},
        {"--samples", "", "N", N_("with --tolerance: each row's spread over N samples"), N_("Spread")},
        {"--seed", "", "S", N_("the samples' seed (default 1)"), N_("Spread")},
        // The shop floor: the machine and the drill as profiles, the hole.
        {"--machine", "", "FILE|NAME", N_("a machine profile: its limits (machine.power, ...)"), N_("Shop floor")},
        {"--drill", "", "FILE|NAME", N_("a drill profile: its diameter, angles, offset, rake"), N_("Shop floor")},
        {"--depth", "", "L", N_("the hole's depth, mm: time and coolant per hole"), N_("Shop floor")},
        {"--holes", "", "N", N_("with --depth: the holes, for timeTotal and coolantTotal"), N_("Shop floor")},
        {"--power-curve", "", "", N_("with --plot and --machine: the spindle's power and torque"), N_("Shop floor")},
        {"--sheet",
         "",
         "FILE",
         N_("the chosen point's process sheet, one printable page of HTML"),
         N_("Process sheet")},
        {"--label", "", "TEXT", N_("the part and the operation the sheet names"), N_("Process sheet")},
    };
    // Appended after the inputs, so --help and the inputs' options keep their place at the front.
    flags.insert(flags.end(), others.begin(), others.end());
    return flags;
}

// The static is initialised on the first call, even when several threads arrive together, and is
// never changed afterwards. The spans and references given out by commandFlags and commandFlag
// therefore stay valid until the program ends.
const std::vector<CommandFlag>& table() {
    static const std::vector<CommandFlag> flags = allFlags();
    return flags;
}

}  // namespace

std::span<const CommandFlag> commandFlags() { return table(); }

// Matches the long name, dashes included: "--help" is found, while "-h" or "help" ends in the
// exception.
const CommandFlag& commandFlag(std::string_view name) {
    for (const CommandFlag& flag : table()) {
        if (flag.name == name) return flag;
    }
    // Every option the command declares is in the table: a name that is
    // not is the program's own mistake.
    throw std::logic_error("no option " + std::string(name) + " in the table of the command's options");
}

// An entry with an input has an empty help, so the pointer has to be tested first.
std::string helpOf(const CommandFlag& flag) {
    return flag.input != nullptr ? inputHelp(*flag.input) : std::string(tr(flag.help));
}

}  // namespace drill::study
