// The program's entry: the study command, or the command-line conventions
// and then the calculator on the process's own console.
#include <iostream>
#include <string_view>

#include "command.h"
#include "command_line.h"
#include "exit_status.h"
#include "io_error.h"
#include "platform_console.h"
#include "program_flow.h"
#include "standard_streams.h"

int main(int argc, char** argv) {
    drill::setUpStandardStreams();
    if (argc > 1 && std::string_view(argv[1]) == "calc") {
        return drill::study::runStudyCommand(argc - 1, argv + 1, std::cout, std::cerr);
    }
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
