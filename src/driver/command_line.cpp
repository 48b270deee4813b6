#include "driver/command_line.h"

#include <cerrno>
#include <string_view>

#include "console/fd_io.h"
#include "driver/quote.h"

#ifndef DRILLCALC_VERSION
#error "DRILLCALC_VERSION must be defined by the build"
#endif

namespace drill {

namespace {

constexpr int kUsageError = 2;

constexpr std::string_view kUsage =
    "Usage: drillcalc [--help | --version]\n"
    "\n"
    "Computes the cutting conditions of deep-hole drilling with a two-edge drill\n"
    "whose point is offset from the axis: coolant flow, axial force, torque, the\n"
    "heat balance of the cutting zone and the temperature it settles at.\n"
    "\n"
    "The calculator is interactive and takes no arguments: it asks for the\n"
    "drilling data, prints the results and offers to recalculate with one group\n"
    "of inputs changed.  It also reads its input lines from a pipe or a file,\n"
    "e.g.  printf '1000,20,30,20,5,0\\n50,0.01\\n0\\n' | drillcalc\n"
    "\n"
    "  --help     show this text and exit\n"
    "  --version  show the version and exit\n"
    "\n"
    "The full description is in the manual page: man drillcalc\n";

}  // namespace

std::optional<int> handleCommandLine(int argc, char** argv, std::ostream& out, std::ostream& err) {
    if (argc <= 1) return std::nullopt;

    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg != "--help" && arg != "--version") {
            err << "drillcalc: unknown argument " << quoteArgument(arg) << " (try --help)\n";
            return kUsageError;
        }
    }

    errno = 0;
    if (std::string_view(argv[1]) == "--help") {
        out << kUsage;
    } else {
        out << "drillcalc " << DRILLCALC_VERSION << '\n';
    }
    out.flush();
    if (!out) {
        // A full disk or a closed standard output: the text did not arrive.
        const int error = errno;
        err << "drillcalc: " << IoError(IoError::Direction::Write, error).what() << '\n';
        return IoError::kExitStatus;
    }
    return 0;
}

}  // namespace drill
