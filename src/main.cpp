// The program's entry: the study command, or the command-line conventions
// and then the calculator on the process's own console.
#include <iostream>
#include <new>
#include <string_view>

#include "command.h"
#include "command_line.h"
#include "exit_status.h"
#include "io_error.h"
#include "platform_console.h"
#include "program_flow.h"
#include "standard_streams.h"

namespace {

int runDialogue(int argc, char** argv) {
    drill::CommandLineOptions options;
    if (const auto status = drill::handleCommandLine(argc, argv, std::cout, std::cerr, options)) return *status;
    try {
        drill::PlatformConsole platform(options.charset);
        return drill::runProgram(platform.console());
    } catch (const drill::IoError& e) {
        // Reported once the terminal has its own settings back.
        std::cerr << "drillcalc: " << e.what() << '\n';
        return drill::exit_status::kIoError;
    }
}

}  // namespace

int main(int argc, char** argv) {
    drill::setUpStandardStreams();
    if (argc > 1 && std::string_view(argv[1]) == "calc") {
        return drill::study::runStudyCommand(argc - 1, argv + 1, std::cout, std::cerr);
    }
    try {
        return runDialogue(argc, argv);
    } catch (const std::bad_alloc&) {
        // Reported, like an I/O error, once the terminal has its own
        // settings back.
        std::cerr << "drillcalc: out of memory\n";
        return drill::exit_status::kOutOfMemory;
    }
}
