#include "driver/command_line.h"

#include <string_view>

#if !defined(DRILLCALC_VERSION) || !defined(DRILLCALC_COPYRIGHT)
#error "DRILLCALC_VERSION and DRILLCALC_COPYRIGHT must be defined by the build"
#endif

namespace drill {

namespace {

constexpr int kUsageError = 2;

constexpr std::string_view kUsage =
    "Usage: drillcalc [-h | --help | -V | --version]\n"
    "       drillcalc calc [OPTION]...\n"
    "\n"
    "Computes the cutting conditions of deep-hole drilling with a two-edge drill\n"
    "whose point is offset from the axis: coolant flow, axial force, torque, the\n"
    "heat balance of the cutting zone and the temperature it settles at.\n"
    "\n"
    "Without arguments the calculator is interactive: it asks for the drilling\n"
    "data, prints the results and offers to recalculate with one group of inputs\n"
    "changed.  It also reads its input lines from a pipe or a file,\n"
    "e.g.  printf '1000,20,30,20,5,0\\n50,0.01\\n0\\n' | drillcalc\n"
    "\n"
    "drillcalc calc computes points and grids from the command line\n"
    "(see drillcalc calc --help).\n"
    "\n"
    "The inputs, in the order they are typed, separated by commas or blanks (the\n"
    "first prompt lists them as Np, fi0, fi1, Dc, m, Gam; type them as below):\n"
    "  first line   Np        spindle speed, rev/min\n"
    "               Dc        drill diameter, mm\n"
    "               phiOuter  approach angle of the outer cutting edge, degrees\n"
    "               phiInner  approach angle of the inner cutting edge, degrees\n"
    "               m         offset of the point (at radius Dc/2 - m), mm\n"
    "               Gam       rake angle, degrees\n"
    "  second line  p         coolant supply pressure, kG/cm^2\n"
    "               S         feed, cm/rev\n"
    "A missing or unreadable value reads as 0.\n"
    "\n"
    "  -h, --help     show this text and exit\n"
    "  -V, --version  show the version and the licence and exit\n"
    "\n"
    "The full description is in the manual page: man drillcalc\n";

constexpr std::string_view kVersion = "drillcalc " DRILLCALC_VERSION
                                      "\n"
                                      "Copyright (C) " DRILLCALC_COPYRIGHT
                                      "\n"
                                      "License MIT: <https://opensource.org/licenses/MIT>\n"
                                      "This is free software: you are free to change and redistribute it.\n"
                                      "There is NO WARRANTY, to the extent permitted by law.\n";

bool isHelp(std::string_view arg) { return arg == "-h" || arg == "--help"; }
bool isVersion(std::string_view arg) { return arg == "-V" || arg == "--version"; }

}  // namespace

std::optional<int> handleCommandLine(int argc, char** argv, std::ostream& out, std::ostream& err) {
    if (argc <= 1) return std::nullopt;

    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (!isHelp(arg) && !isVersion(arg)) {
            err << "drillcalc: unknown argument '" << arg << "' (try --help)\n";
            return kUsageError;
        }
    }

    out << (isHelp(argv[1]) ? kUsage : kVersion);
    out.flush();
    return 0;
}

}  // namespace drill
