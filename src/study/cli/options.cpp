#include "options.h"

#include <CLI/CLI.hpp>

#include <optional>

#include "point_spread.h"
#include "quote.h"
#include "usage_error.h"

namespace drill::study {

namespace {

struct InputOption {
    const char* name;
    const char* what;
};

// In the order of the columns: Np, Dc, phiOuter, phiInner, m, Gam, p, S, Tstr.
constexpr std::array<InputOption, kInputCount> kInputOptions{{
    {"--speed", "spindle speed Np, rev/min (m/min: cutting speed)"},
    {"--diameter", "drill diameter Dc, mm (cm, in)"},
    {"--outer-angle", "outer edge's approach angle phiOuter, degrees"},
    {"--inner-angle", "inner edge's approach angle phiInner, degrees"},
    {"--offset", "point offset m, mm (cm, in)"},
    {"--rake", "rake angle Gam, degrees"},
    {"--pressure", "coolant pressure p, kG/cm2, si: bar (MPa, psi)"},
    {"--feed", "feed S, cm/rev, si: mm/rev (mm/min: feed rate)"},
    {"--chip-temp", "chip temperature Tstr, degC (default 100)"},
}};

}  // namespace

std::string_view optionOf(Column c) { return kInputOptions[static_cast<std::size_t>(c)].name; }

void declareOptions(CLI::App& app, StudyOptions& o) {
    // Arguments the command does not know are reported by it, by name.
    app.allow_extras();
    // An option given twice is reported by it too (refuseRepeatedOptions).
    app.option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
    app.description(
        "Computes one point or a grid of points with the figures of the dialogue.\n"
        "VALUES is a number, a list A,B,C, a range START:STOP:STEP (inclusive, stepped\n"
        "exactly in decimal) or a list of these; several inputs with several values make\n"
        "a grid of every combination, the last input varying fastest.  A value may\n"
        "carry its unit, whatever --units says: 50bar, 0.75in, 0.05:0.2:0.05mm/rev.\n");
    app.footer(
        "Exit status: 0 every point computed, 1 some point faulted (its row says so),\n"
        "2 usage or input error, 3 --best found no point within the limits without\n"
        "warnings, 4 the output could not be written, 5 out of memory.  The manual\n"
        "page (man drillcalc) says more.");
    for (int i = 0; i < kInputCount; ++i) {
        const InputOption& input = kInputOptions[static_cast<std::size_t>(i)];
        app.add_option(input.name, o.values[static_cast<std::size_t>(i)], input.what)
            ->type_name("VALUES")
            ->group("Inputs");
    }
    app.add_option("--input", o.inputFile, "points from a CSV file (- for standard input)")
        ->type_name("FILE")
        ->group("Inputs");
    app.add_option("--units", o.units, "own (kG, cal/s, ...) or si (bar, N, W, ...)")
        ->type_name("own|si")
        ->group("Output");
    app.add_option("--format", o.format, "aligned table (default), CSV or JSON")
        ->type_name("table|csv|json")
        ->group("Output");
    app.add_option("--columns", o.columns, "the columns to write, by symbol")->type_name("LIST")->group("Output");
    app.add_option("--limit", o.limits, "a limit on an input or result (repeatable)")
        ->type_name("NAME<=VALUE|NAME>=VALUE")
        ->expected(1)
        ->take_all()
        ->group("Limits");
    app.add_option("--best", o.best, "the best point within the limits (no warnings)")
        ->type_name("max:NAME|min:NAME")
        ->group("Limits");
    app.add_option("--per", o.per, "with --best: the best for each value of these")->type_name("LIST")->group("Limits");
    app.add_flag("--refine", o.refine, "with --best by an input: on to the limit")->group("Limits");
    app.add_option("--round", o.rounds, "with --best: also on the machine's step (repeatable)")
        ->type_name("NAME=STEP")
        ->expected(1)
        ->take_all()
        ->group("Limits");
    app.add_option("--tolerance", o.tolerances, "box for NAME.worst, margin, --best, --samples (repeatable)")
        ->type_name("NAME=+-VALUE[%][:normal]")
        ->expected(1)
        ->take_all()
        ->group("Limits");
    app.add_flag("--allow-warnings", o.allowWarnings, "with --best: a point with warnings may be the best")
        ->group("Limits");
    app.add_flag("--carry-loss", o.carryLoss, "each point a recalculation of the one before")->group("Calculation");
    app.add_flag("--trace", o.trace, "the passes of every point's temperature iteration")->group("Calculation");
    app.add_option("--jobs", o.jobs, "threads to compute on (default: every core)")
        ->type_name("N")
        ->group("Calculation");
    app.add_option("--plot", o.plot, "a chart as SVG (-: as text in place of the rows)")
        ->type_name("FILE")
        ->group("Chart");
    app.add_option("--x", o.across, "horizontal axis: an input (default: most values)")
        ->type_name("NAME")
        ->group("Chart");
    app.add_option("--y", o.drawn, "the results drawn, a panel each (default: Temp)")
        ->type_name("LIST")
        ->group("Chart");
    app.add_flag("--map", o.map, "two inputs as a map, the results as colour")->group("Chart");
    app.add_option("--y-range", o.yRanges, "a panel's value range (repeatable)")
        ->type_name("LO:HI|NAME=LO:HI")
        ->expected(1)
        ->take_all()
        ->group("Chart");
    app.add_flag("--log-y", o.logY, "the panels' values on a logarithmic scale")->group("Chart");
    app.add_flag("--sensitivity", o.sensitivity, "each result's elasticity to each input (--plot: a tornado)")
        ->group("Sensitivity");
    app.add_option("--samples", o.samples, "with --tolerance: each row's spread over N samples")
        ->type_name("N")
        ->group("Spread");
    app.add_option("--seed", o.seed, "the samples' seed (default 1)")->type_name("S")->group("Spread");
}

namespace {

constexpr int kMostJobs = 4096;

}  // namespace

void refuseFlagValues(const CLI::App& app, int argc, char** argv) {
    // The flags are the options that take no value (--help aside, which
    // the library answers as it is asked).
    std::vector<std::string> flags;
    for (const CLI::Option* option : app.get_options()) {
        if (option == app.get_help_ptr() || option->get_expected_max() != 0) continue;
        for (const std::string& name : option->get_lnames()) flags.push_back("--" + name);
    }
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--") return;  // what follows is arguments, not options
        for (const std::string_view flag : flags) {
            if (arg.size() > flag.size() && arg.substr(0, flag.size()) == flag && arg[flag.size()] == '=') {
                throw UsageError(std::string(flag) + " takes no value: " + quoteArgument(arg));
            }
        }
    }
}

void refuseRepeatedOptions(const CLI::App& app) {
    for (const CLI::Option* option : app.get_options()) {
        const bool repeatable = option->get_multi_option_policy() == CLI::MultiOptionPolicy::TakeAll;
        if (repeatable || option->get_expected_max() != 1 || option->count() < 2) continue;
        const std::string times = option->count() == 2 ? "twice" : std::to_string(option->count()) + " times";
        throw UsageError(option->get_name() + " is given " + times + "; give it once");
    }
}

int jobsNamed(const std::string& text) {
    int jobs = 0;
    bool whole = !text.empty() && text.size() <= 4;
    for (const char c : text) {
        whole = whole && c >= '0' && c <= '9';
        if (whole) jobs = jobs * 10 + (c - '0');
    }
    if (!whole || jobs < 1 || jobs > kMostJobs) {
        throw UsageError("--jobs: " + quoteArgument(text) + " is not a whole number from 1 to " +
                         std::to_string(kMostJobs));
    }
    return jobs;
}

namespace {

// The whole number `text` writes in decimal digits alone, if it has at most
// `most` as its value.
std::optional<std::uint64_t> wholeNumber(const std::string& text, std::uint64_t most) {
    if (text.empty() || text.size() > 20) return std::nullopt;
    std::uint64_t value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        const auto digit = static_cast<std::uint64_t>(c - '0');
        if (value > (most - digit) / 10) return std::nullopt;
        value = value * 10 + digit;
    }
    return value;
}

}  // namespace

std::uint32_t samplesNamed(const std::string& text) {
    const std::optional<std::uint64_t> samples = wholeNumber(text, kMaxSamples);
    if (!samples || *samples < 1) {
        throw UsageError("--samples: " + quoteArgument(text) + " is not a whole number from 1 to " +
                         std::to_string(kMaxSamples));
    }
    return static_cast<std::uint32_t>(*samples);
}

std::uint64_t seedNamed(const std::string& text) {
    const std::optional<std::uint64_t> seed = wholeNumber(text, ~std::uint64_t{0});
    if (!seed) {
        throw UsageError("--seed: " + quoteArgument(text) + " is not a whole number from 0 to " +
                         std::to_string(~std::uint64_t{0}));
    }
    return *seed;
}

Units unitsNamed(const std::string& name) {
    if (name == "own") return Units::Own;
    if (name == "si") return Units::SI;
    throw UsageError("--units: " + quoteArgument(name) + " is not own or si");
}

Format formatNamed(const std::string& name) {
    if (name == "table") return Format::Table;
    if (name == "csv") return Format::Csv;
    if (name == "json") return Format::Json;
    throw UsageError("--format: " + quoteArgument(name) + " is not table, csv or json");
}

}  // namespace drill::study
