#include "command.h"

#include <CLI/CLI.hpp>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <thread>

#include "execution.h"
#include "exit_status.h"
#include "plan.h"
#include "quote.h"
#include "usage_error.h"

namespace drill::study {

namespace {

int usageError(std::ostream& err, const std::string& message) {
    err << "drillcalc calc: " << message << "\nTry 'drillcalc calc --help' for more information.\n";
    return exit_status::kUsage;
}

// The whole of a file, or of standard input for "-".
std::string readInputFile(const std::string& name) {
    if (name == "-") {
        std::string text{std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>()};
        if (std::cin.bad()) throw UsageError("cannot read standard input");
        return text;
    }
    std::ifstream file(name, std::ios::binary);
    if (!file) throw UsageError("cannot open " + quoteArgument(name) + ": " + std::strerror(errno));
    std::ostringstream text;
    text << file.rdbuf();
    if (file.bad()) throw UsageError("cannot read " + quoteArgument(name) + ": " + std::strerror(errno));
    return text.str();
}

}  // namespace

int runStudyCommand(int argc, char** argv, std::ostream& out, std::ostream& err) {
    // The values are read and converted here, before any calculation.
    setUpArithmeticEnvironment();
    CLI::App app("", "drillcalc calc");
    StudyOptions options;
    declareOptions(app, options);
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& help) {
        out << app.help();
        out.flush();
        return out ? exit_status::kSuccess : exit_status::kIoError;
    } catch (const CLI::ParseError& e) {
        return usageError(err, e.what());
    }

    try {
        StudyPlan plan =
            planStudy(options, app.remaining(), readInputFile, static_cast<int>(std::thread::hardware_concurrency()));
        return executeStudy(plan, out, err);
    } catch (const UsageError& e) {
        return usageError(err, e.what());
    }
}

}  // namespace drill::study
