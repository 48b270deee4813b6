// The program's entry: the study command, or the command-line conventions
// and then the calculator on the process's own console.
#include <iostream>
#include <string_view>

#include "console/terminal.h"
#include "driver/command_line.h"
#include "driver/program_flow.h"
#include "study/study_command.h"

int main(int argc, char** argv) {
    if (argc > 1 && std::string_view(argv[1]) == "calc") {
        return drill::study::runStudyCommand(argc - 1, argv + 1, std::cout, std::cerr);
    }
    if (const auto status = drill::handleCommandLine(argc, argv, std::cout, std::cerr)) return *status;
    drill::PlatformConsole platform;
    return drill::runProgram(platform.console());
}
