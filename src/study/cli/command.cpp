#include "command.h"

#include <CLI/CLI.hpp>
#include <thread>

#include "execution.h"
#include "exit_status.h"
#include "files.h"
#include "io_error.h"
#include "plan.h"
#include "quote.h"
#include "standard_streams.h"
#include "usage_error.h"

namespace drill::study {

namespace {

int usageError(std::ostream& err, const std::string& message) {
    err << "drillcalc calc: " << message << "\nTry 'drillcalc calc --help' for more information.\n";
    return exit_status::kUsage;
}

// The whole of a file, or of standard input for "-", with the system's
// reason when it cannot be read.
std::string readInputFile(const std::string& name) {
    std::string text;
    std::string whyNot;
    bool opened = false;
    if (readWholeFile(name, text, whyNot, opened)) return text;
    const std::string what = name == "-" ? "standard input" : quoteArgument(name);
    throw UsageError((opened ? "cannot read " : "cannot open ") + what + ": " + whyNot);
}

}  // namespace

int runStudyCommand(int argc, char** argv, std::ostream& out, std::ostream& err, ProgressShown progress) {
    // The values are read and converted here, before any calculation.
    setUpArithmeticEnvironment();
    CLI::App app("", "drillcalc calc");
    StudyOptions options;
    declareOptions(app, options);
    try {
        refuseFlagValues(app, argc, argv);
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& help) {
        return writeAnswer(out, err, app.help(), "drillcalc calc");
    } catch (const CLI::ParseError& e) {
        // The library's message may hold what was typed.
        return usageError(err, escapedMessage(e.what()));
    } catch (const UsageError& e) {
        return usageError(err, e.what());
    }

    try {
        refuseRepeatedOptions(app);
        StudyPlan plan =
            planStudy(options, app.remaining(), readInputFile, static_cast<int>(std::thread::hardware_concurrency()));
        return executeStudy(plan, out, err, progress == ProgressShown::Always || standardErrorIsTerminal());
    } catch (const UsageError& e) {
        return usageError(err, e.what());
    }
}

}  // namespace drill::study
