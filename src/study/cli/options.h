// The study command's command line.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "input_options.h"
#include "point_model.h"

namespace CLI {
class App;
}

namespace drill::study {

enum class Format { Table, Csv, Json };

struct StudyOptions {
    std::array<std::optional<std::string>, kInputCount> values;  // by input, in column order
    std::optional<std::string> inputFile;
    std::optional<std::string> units;  // own or si; none: what the input file records, or own
    std::string format = "table";      // table, csv or json
    std::optional<std::string> columns;
    std::vector<std::string> limits;
    std::optional<std::string> best;
    std::optional<std::string> per;  // --per: the inputs of the groups
    bool refine = false;
    std::vector<std::string> rounds;      // --round, each NAME=STEP
    std::vector<std::string> tolerances;  // --tolerance, each NAME=±VALUE or NAME=±P%
    bool allowWarnings = false;
    bool carryLoss = false;
    bool trace = false;
    std::optional<std::string> jobs;    // none: every core
    std::optional<std::string> plot;    // a chart: an SVG file, or - for text on standard output
    std::optional<std::string> across;  // --x
    std::optional<std::string> drawn;   // --y
    bool map = false;                   // --map
    std::vector<std::string> yRanges;   // --y-range, each LO:HI or NAME=LO:HI
    bool logY = false;                  // --log-y
    bool sensitivity = false;           // --sensitivity: each point's elasticities

    std::optional<std::string> samples;  // --samples: each row's spread over its box
    std::optional<std::string> seed;     // --seed: the samples' seed

    // The shop floor.
    std::optional<std::string> machine;  // --machine: a machine profile's file or name
    std::optional<std::string> drill;    // --drill: a drill profile's file or name
    std::optional<std::string> depth;    // --depth: the hole's depth, mm
    std::optional<std::string> holes;    // --holes: how many holes
    bool powerCurve = false;             // --power-curve: the spindle's chart
    // The process sheet.
    std::optional<std::string> sheet;  // --sheet: the one printable page of the chosen point, as HTML
    std::optional<std::string> label;  // --label: the part and the operation it names
};

// Declares every option on `app`, storing into `options`.
void declareOptions(CLI::App& app, StudyOptions& options);

// Before the command line is parsed: a flag given a value ("--trace=x")
// is refused here, by name, rather than by the command-line library, whose
// message would repeat the value as it is.  Throws UsageError.
void refuseFlagValues(const CLI::App& app, int argc, char** argv);

// After it is parsed: an option that takes one value given more than once
// is refused by name (--limit may be given again and again).  Throws
// UsageError.
void refuseRepeatedOptions(const CLI::App& app);

// The number of threads --jobs asks for, from 1 to 4096; throws UsageError
// for anything else.
int jobsNamed(const std::string& text);

// The number of samples --samples asks for, from 1 to kMaxSamples, and
// the seed --seed gives, a whole number from 0 to 2^64 - 1; each throws
// UsageError for anything else.
std::uint32_t samplesNamed(const std::string& text);
std::uint64_t seedNamed(const std::string& text);

// The units and the format named; throw UsageError for another name.
Units unitsNamed(const std::string& name);
Format formatNamed(const std::string& name);

}  // namespace drill::study
