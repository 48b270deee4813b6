// `drillcalc calc`: calculations from the command line, one point or a
// whole grid, written as a table, CSV or JSON, and drawn as a chart.
#pragma once

#include <ostream>

#include "charset_converter.h"
#include "progress_numbers.h"
#include "record_format.h"
#include "study_destinations.h"

namespace drill::study {

// Where a long study shows its progress line on standard error: when that
// is a terminal (the program), or whatever it is (the web page, which shows
// standard error as its status line).
enum class ProgressShown { AtTerminal, Always };

// Runs the command with its own arguments (argv[0] is "calc") and returns
// the exit status (exit_status.h): 0 when every point was computed, 1 when
// any faulted, 2 for a usage or input error, 3 when the best point was asked
// for and no point keeps the limits, 4 when the output could not be written,
// 5 when the memory ran out.
// Its rows on the process's standard output and its files on the
// machine's; the help on `out`, the messages on `err`.
int runStudyCommand(int argc, char** argv, std::ostream& out, std::ostream& err,
                    ProgressShown progress = ProgressShown::AtTerminal);

// What else a study is run with, for a program that runs the command within
// itself: where its rows and files go, whether its progress line is drawn
// on standard error, and who is told its progress as numbers (and may stop
// it, when the status is exit_status::kInterrupted).
struct StudySurroundings {
    StudyDestinations& destinations;
    bool progressLine = false;
    ProgressListener progress;  // none when empty
    // The character set of the terminal the texts to be read go to, when
    // it is not UTF-8 (terminal_text.h); the help and messages arrive on
    // the streams converted already.
    CharsetConverter* terminalCharset = nullptr;
    // Who takes the rows as binary records (record_format.h) in place of
    // CSV, when the rows would be CSV of points (not of --sensitivity);
    // none when the rows are always text.
    RecordTaker* records = nullptr;
};
int runStudyCommand(int argc, char** argv, std::ostream& out, std::ostream& err, const StudySurroundings& surroundings);

}  // namespace drill::study
