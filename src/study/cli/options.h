// The study command's command line.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "point_model.h"

namespace CLI {
class App;
}

namespace drill::study {

enum class Format { Table, Csv, Json };

struct StudyOptions {
    std::array<std::optional<std::string>, kInputCount> values;  // by input, in column order
    std::optional<std::string> inputFile;
    std::string units = "own";     // own or si
    std::string format = "table";  // table, csv or json
    std::optional<std::string> columns;
    std::vector<std::string> limits;
    std::optional<std::string> best;
    bool carryLoss = false;
    bool trace = false;
    int jobs = 0;                       // 0: every core
    std::optional<std::string> plot;    // a chart: an SVG file, or - for text on standard output
    std::optional<std::string> across;  // --x
    std::optional<std::string> drawn;   // --y
};

// The option that gives input `c` ("--speed" for Np).
std::string_view optionOf(Column c);

// Declares every option on `app`, storing into `options`.
void declareOptions(CLI::App& app, StudyOptions& options);

// The units and the format named; throw UsageError for another name.
Units unitsNamed(const std::string& name);
Format formatNamed(const std::string& name);

}  // namespace drill::study
