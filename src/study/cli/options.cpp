#include "options.h"

#include <CLI/CLI.hpp>

#include <optional>
#include <type_traits>

#include "command_flags.h"
#include "encoding.h"
#include "exit_meanings.h"
#include "messages.h"
#include "point_spread.h"
#include "quote.h"
#include "usage_error.h"

namespace drill::study {

namespace {

// The widest line of the help's closing paragraph, which CLI11 writes as it
// is given: short of the 80 columns of a terminal, as its other lines are.
constexpr std::size_t kFooterWidth = 76;

// `text` broken at its blanks into lines of at most `width` characters.
std::string wrapped(const std::string& text, std::size_t width) {
    std::string out;
    std::size_t lineStart = 0;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find(' ', at);
        if (end == std::string::npos) end = text.size();
        if (utf8Characters(std::string_view(text).substr(lineStart, end - lineStart)) > width && at > lineStart) {
            out.back() = '\n';  // the blank before this word
            lineStart = at;
        }
        out.append(text, at, end - at);
        if (end < text.size()) out += ' ';
        at = end + 1;
    }
    return out;
}

// Declares the option of the table named `name`, storing into `into`: a
// flag where it takes no value.
template <typename T>
CLI::Option* declare(CLI::App& app, std::string_view name, T& into) {
    const CommandFlag& flag = commandFlag(name);
    CLI::Option* option = nullptr;
    if constexpr (std::is_same_v<T, bool>) {
        option = app.add_flag(flag.name, into, helpOf(flag));
    } else {
        option = app.add_option(flag.name, into, helpOf(flag))->type_name(flag.valueName);
    }
    if (flag.repeatable) option->expected(1)->take_all();
    return option->group(std::string(tr(flag.group)));
}

}  // namespace

void declareOptions(CLI::App& app, StudyOptions& o) {
    // Arguments the command does not know are reported by it, by name.
    app.allow_extras();
    // An option given twice is reported by it too (refuseRepeatedOptions).
    app.option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
    app.description(
        std::string(tr("Computes one point or a grid of points with the figures of the dialogue.\n"
                       "VALUES is a number, a list A,B,C, a range START:STOP:STEP (inclusive, stepped\n"
                       "exactly in decimal) or a list of these; several inputs with several values make\n"
                       "a grid of every combination, the last input varying fastest.  A value may\n"
                       "carry its unit, whatever --units says: 50bar, 0.75in, 0.05:0.2:0.05mm/rev.\n")));
    app.footer(wrapped(exitStatusParagraph(), kFooterWidth));
    // The library's own words in the help's usage line.
    app.get_formatter()->label("Usage", std::string(tr("Usage")));
    app.get_formatter()->label("OPTIONS", std::string(tr("OPTIONS")));
    const CommandFlag& help = commandFlag("--help");
    app.set_help_flag(help.shortName + "," + help.name, helpOf(help));
    app.get_help_ptr()->group(std::string(tr(help.group)));
    for (int i = 0; i < kInputCount; ++i) declare(app, optionOf(inputColumn(i)), o.values[static_cast<std::size_t>(i)]);
    declare(app, "--input", o.inputFile);
    declare(app, "--units", o.units);
    declare(app, "--format", o.format);
    declare(app, "--columns", o.columns);
    declare(app, "--limit", o.limits);
    declare(app, "--best", o.best);
    declare(app, "--per", o.per);
    declare(app, "--refine", o.refine);
    declare(app, "--round", o.rounds);
    declare(app, "--tolerance", o.tolerances);
    declare(app, "--allow-warnings", o.allowWarnings);
    declare(app, "--carry-loss", o.carryLoss);
    declare(app, "--trace", o.trace);
    declare(app, "--jobs", o.jobs);
    declare(app, "--plot", o.plot);
    declare(app, "--x", o.across);
    declare(app, "--y", o.drawn);
    declare(app, "--map", o.map);
    declare(app, "--y-range", o.yRanges);
    declare(app, "--log-y", o.logY);
    declare(app, "--sensitivity", o.sensitivity);
    declare(app, "--samples", o.samples);
    declare(app, "--seed", o.seed);
    // The shop floor.
    declare(app, "--machine", o.machine);
    declare(app, "--drill", o.drill);
    declare(app, "--depth", o.depth);
    declare(app, "--holes", o.holes);
    declare(app, "--power-curve", o.powerCurve);
    declare(app, "--sheet", o.sheet);
    declare(app, "--label", o.label);
}

namespace {

constexpr int kMostJobs = 4096;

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
                throw UsageError(formatted(tr("{0} takes no value: {1}"), {flag, quoteArgument(arg)}));
            }
        }
    }
}

void refuseRepeatedOptions(const CLI::App& app) {
    for (const CLI::Option* option : app.get_options()) {
        const bool repeatable = option->get_multi_option_policy() == CLI::MultiOptionPolicy::TakeAll;
        if (repeatable || option->get_expected_max() != 1 || option->count() < 2) continue;
        const std::string count = std::to_string(option->count());
        throw UsageError(option->count() == 2
                             ? formatted(tr("{0} is given twice; give it once"), {option->get_name()})
                             : formatted(tr("{0} is given {1} times; give it once"), {option->get_name(), count}));
    }
}

int jobsNamed(const std::string& text) {
    // Four digits at most, as many as the most has.
    const std::optional<std::uint64_t> jobs = text.size() <= 4 ? wholeNumber(text, kMostJobs) : std::nullopt;
    if (!jobs || *jobs < 1) {
        throw UsageError(formatted(tr("{0}: {1} is not a whole number from {2} to {3}"),
                                   {"--jobs", quoteArgument(text), "1", std::to_string(kMostJobs)}));
    }
    return static_cast<int>(*jobs);
}

std::uint32_t samplesNamed(const std::string& text) {
    const std::optional<std::uint64_t> samples = wholeNumber(text, kMaxSamples);
    if (!samples || *samples < 1) {
        throw UsageError(formatted(tr("{0}: {1} is not a whole number from {2} to {3}"),
                                   {"--samples", quoteArgument(text), "1", std::to_string(kMaxSamples)}));
    }
    return static_cast<std::uint32_t>(*samples);
}

std::uint64_t seedNamed(const std::string& text) {
    const std::optional<std::uint64_t> seed = wholeNumber(text, ~std::uint64_t{0});
    if (!seed) {
        throw UsageError(formatted(tr("{0}: {1} is not a whole number from {2} to {3}"),
                                   {"--seed", quoteArgument(text), "0", std::to_string(~std::uint64_t{0})}));
    }
    return *seed;
}

Units unitsNamed(const std::string& name) {
    if (name == "own") return Units::Own;
    if (name == "si") return Units::SI;
    throw UsageError(formatted(tr("{0}: {1} is not {2} or {3}"), {"--units", quoteArgument(name), "own", "si"}));
}

Format formatNamed(const std::string& name) {
    if (name == "table") return Format::Table;
    if (name == "csv") return Format::Csv;
    if (name == "json") return Format::Json;
    throw UsageError(
        formatted(tr("{0}: {1} is not {2}, {3} or {4}"), {"--format", quoteArgument(name), "table", "csv", "json"}));
}

}  // namespace drill::study
