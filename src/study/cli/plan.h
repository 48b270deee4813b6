// A study as the command line asks for it, checked before anything is
// computed or written: the points, how they are calculated, what is written
// and where the chart goes.  A command line that cannot be used is a
// UsageError, which names the option and what is wrong with it.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "byte_reader.h"
#include "chart_plan.h"
#include "options.h"
#include "points.h"
#include "power_curve.h"
#include "row_columns.h"
#include "runner.h"
#include "sheet_gathering.h"
#include "shop_floor.h"

namespace drill::study {

// With --sensitivity: the columns that name a point in its rows, the
// results whose sensitivities are written, and those the tornado chart
// draws (with --plot).
struct SensitivityPlan {
    std::vector<Column> inputs;
    std::vector<Column> results;
    std::vector<Column> drawn;
};

// With --sheet: the process sheet's file, what it shows besides the
// study's outcome, and the chart drawn on it: the spindle's with
// --power-curve, else the study's own, or with no --plot the chart a
// --plot would draw, when the study has one.
struct SheetPlan {
    std::string file;
    SheetSetup setup;
    std::optional<ChartPlan> chart;
    std::optional<PowerCurve> spindle;
};

struct StudyPlan {
    StudyPoints points;
    StudySettings settings;
    Format format = Format::Table;
    RowColumns columns;  // the columns of the rows
    bool trace = false;
    // A chart, checked: its points collected as they are computed, and
    // drawn into `chartFile`, or on standard output in place of the rows
    // when none.
    std::optional<ChartPlan> chart;
    std::optional<std::string> chartFile;
    std::optional<SensitivityPlan> sensitivity;

    // The shop floor: the machine and drill profiles (the machine's limits
    // are among the settings' limits), and the hole.
    ShopFloor shopFloor;
    std::optional<SheetPlan> sheet;
};

// An input file by its name ("-" for standard input), open to be read as
// it is parsed; throws UsageError when it cannot be opened, and its reads
// throw UsageError when they fail.
using OpenInput = std::function<std::unique_ptr<ByteReader>(const std::string& name)>;

// The plan of the command line `options` with the arguments it did not
// take (`extra`).  Throws UsageError.  `hardwareThreads` is the number of
// threads --jobs defaults to; `profileFolders`, where --machine and
// --drill look for a profile by name.
StudyPlan planStudy(const StudyOptions& given, const std::vector<std::string>& extra, const OpenInput& openInput,
                    int hardwareThreads, const ProfileFolders& profileFolders = {});

}  // namespace drill::study
