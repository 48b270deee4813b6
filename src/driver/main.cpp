// The program's entry: the command-line conventions, then the calculator on
// the process's own console.
#include <iostream>

#include "console/fd_io.h"
#include "console/terminal.h"
#include "driver/command_line.h"
#include "driver/program_flow.h"

int main(int argc, char** argv) {
    drill::CommandLineOptions options;
    if (const auto status = drill::handleCommandLine(argc, argv, std::cout, std::cerr, options)) return *status;
    try {
        drill::PlatformConsole platform(options.charset);
        return drill::runProgram(platform.console());
    } catch (const drill::IoError& e) {
        // Reported once the terminal has its own settings back.
        std::cerr << "drillcalc: " << e.what() << '\n';
        return drill::IoError::kExitStatus;
    }
}
