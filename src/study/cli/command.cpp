#include "command.h"

#include <CLI/CLI.hpp>
#include <new>
#include <thread>

#include "execution.h"
#include "exit_status.h"
#include "io_error.h"
#include "message_locale.h"
#include "messages.h"
#include "parse_error_text.h"
#include "plan.h"
#include "quote.h"
#include "reading_file.h"
#include "standard_streams.h"
#include "system_destinations.h"
#include "terminal_text.h"
#include "usage_error.h"

namespace drill::study {

namespace {

int usageError(std::ostream& err, const std::string& message) {
    err << "drillcalc calc: " << message << '\n'
        << formatted(tr("Try '{0}' for more information."), {"drillcalc calc --help"}) << '\n';
    return exit_status::kUsage;
}

// A file, or standard input for "-", read as it is parsed; a failed open
// or read is a usage error that gives the system's reason.
class InputFileReader : public ByteReader {
public:
    explicit InputFileReader(const std::string& name)
        : what_(name == "-" ? std::string(tr("standard input")) : quoteArgument(name)) {
        std::string whyNot;
        reader_ = openForReading(name, whyNot);
        if (!reader_) throw UsageError(formatted(tr("cannot open {0}: {1}"), {what_, whyNot}));
    }

    std::size_t read(char* buffer, std::size_t size) override {
        try {
            return reader_->read(buffer, size);
        } catch (const IoError& e) {
            throw UsageError(formatted(tr("cannot read {0}: {1}"), {what_, e.reason()}));
        }
    }

private:
    std::string what_;
    std::unique_ptr<ByteReader> reader_;
};

std::unique_ptr<ByteReader> openInputFile(const std::string& name) { return std::make_unique<InputFileReader>(name); }

int runCommand(int argc, char** argv, std::ostream& out, std::ostream& err, const StudySurroundings& surroundings) {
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
        return usageError(err, parseErrorText(e, app));
    } catch (const UsageError& e) {
        return usageError(err, e.what());
    }

    try {
        refuseRepeatedOptions(app);
        StudyPlan plan = planStudy(options,
                                   app.remaining(),
                                   openInputFile,
                                   static_cast<int>(std::thread::hardware_concurrency()),
                                   systemProfileFolders());
        // The rows, which the shell may have sent into a file, would be
        // replaced by the chart.
        if (plan.chartFile && surroundings.destinations.rowsGoInto(*plan.chartFile)) {
            throw UsageError(
                formatted(tr("{0}: {1} is the file standard output goes to; the chart would replace the rows"),
                          {"--plot", quoteArgument(*plan.chartFile)}));
        }
        if (plan.sheet && surroundings.destinations.rowsGoInto(plan.sheet->file)) {
            throw UsageError(
                formatted(tr("{0}: {1} is the file standard output goes to; the sheet would replace the rows"),
                          {"--sheet", quoteArgument(plan.sheet->file)}));
        }
        return executeStudy(plan, out, err, surroundings);
    } catch (const UsageError& e) {
        return usageError(err, e.what());
    }
}

}  // namespace

int runStudyCommand(int argc, char** argv, std::ostream& out, std::ostream& err, ProgressShown progress) {
    // The language and the terminal's character set of the user's locale.
    const MessageLocale locale = systemMessageLocale();
    setProcessLanguage(locale.language);
    const std::unique_ptr<CharsetConverter> charset =
        locale.charset.empty() ? nullptr : openCharsetConverter(locale.charset);
    SystemDestinations system;
    const StudySurroundings surroundings{
        system, progress == ProgressShown::Always || standardErrorIsTerminal(), {}, charset.get()};
    if (!charset) return runStudyCommand(argc, argv, out, err, surroundings);
    TerminalTextStream convertedOut(out, *charset);
    TerminalTextStream convertedErr(err, *charset);
    return runStudyCommand(argc, argv, convertedOut, convertedErr, surroundings);
}

int runStudyCommand(int argc, char** argv, std::ostream& out, std::ostream& err,
                    const StudySurroundings& surroundings) {
    try {
        return runCommand(argc, argv, out, err, surroundings);
    } catch (const std::bad_alloc&) {
        // Said once what held the memory is gone: a study too large for the
        // memory the process may have, or an input file's points.
        err << "drillcalc calc: " << tr("out of memory") << '\n';
        return exit_status::kOutOfMemory;
    }
}

}  // namespace drill::study
