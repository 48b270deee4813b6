/*
 * Turns the arguments of the interactive calculator into either filled-in options or an exit
 * status. One pass over the arguments stores a chosen character set in the caller's options and
 * notes the first help or version request, while an unusable argument ends the pass at once with a
 * message on the error stream. The noted request is answered after the loop, so a bad argument
 * anywhere on the line wins over the help or version text.
 */
#include "command_line.h"

#include <string>
#include <string_view>

#include "drillcalc/extended_format.h"
#include "encoding_lookup.h"
#include "exit_status.h"
#include "io_error.h"
#include "quote.h"

#if !defined(DRILLCALC_VERSION) || !defined(DRILLCALC_COPYRIGHT)
#error "DRILLCALC_VERSION and DRILLCALC_COPYRIGHT must be defined by the build"
#endif

namespace drill {

namespace {

// In the printf example the doubled backslashes leave a backslash and an n in the printed help,
// for the shell's printf to turn into line ends; single ones would break the help line itself.
constexpr std::string_view kUsage =
    "Usage: drillcalc [--charset NAME]\n"
    "       drillcalc -h | --help | -V | --version\n"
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
    "The inputs, in the order they are typed, separated by commas or blanks:\n"
    "  first line   Np        spindle speed, rev/min\n"
    "               Dc        drill diameter, mm\n"
    "               phiOuter  approach angle of the outer edge (fi0), degrees\n"
    "               phiInner  approach angle of the inner edge (fi1), degrees\n"
    "               m         offset of the point (at radius Dc/2 - m), mm\n"
    "               Gam       rake angle, degrees\n"
    "  second line  p         coolant supply pressure, kG/cm^2\n"
    "               S         feed, cm/rev\n"
    "A missing or unreadable value reads as 0.\n"
    "\n"
    "  --charset NAME  write the Russian texts in the character set NAME, as\n"
    "                  iconv names it (utf-8, koi8-r, cp1251, ...); without it,\n"
    "                  code page 866 to a pipe or a file, and the terminal's\n"
    "                  own character set (or UTF-8) to a terminal\n"
    "  -h, --help      show this text and exit\n"
    "  -V, --version   show the version and the licence and exit\n"
    "\n"
    "The full description is in the manual page: man drillcalc\n";

// The version line, then the arithmetic of this build on a line of its own
// (x87 extended in hardware, or the same format in software), then the
// copyright and the licence.
constexpr std::string_view kVersionLine = "drillcalc " DRILLCALC_VERSION "\n";
// The macro has to expand to a string literal, since it is joined to its neighbours by literal
// concatenation.
constexpr std::string_view kLicence = "Copyright (C) " DRILLCALC_COPYRIGHT
                                      "\n"
                                      "License MIT: <https://opensource.org/licenses/MIT>\n"
                                      "This is free software: you are free to change and redistribute it.\n"
                                      "There is NO WARRANTY, to the extent permitted by law.\n";

bool isHelp(std::string_view arg) { return arg == "-h" || arg == "--help"; }
bool isVersion(std::string_view arg) { return arg == "-V" || arg == "--version"; }

// The character set NAME of --charset, into `options`; false after saying
// why it cannot be used.
bool takeCharset(std::string_view name, std::ostream& err, CommandLineOptions& options) {
    // The lookup tells two failures apart: a name that is not known at all, and a known character
    // set for which there is no encoding to use here. Each gets its own message below, and options
    // stays untouched in both.
    const EncodingLookup lookup = lookUpEncoding(std::string(name));
    if (lookup.encoding) {
        options.charset = lookup.encoding;
        return true;
    }
    if (lookup.known) err << "drillcalc: the character set " << quoteArgument(name) << " cannot hold the texts\n";
    else err << "drillcalc: unknown character set " << quoteArgument(name) << " (try --help)\n";
    return false;
}

}  // namespace

// An empty result means that no exit status is due and options holds the choices; a value is the
// status to exit with. After a usage error options may still carry a character set taken from an
// earlier argument.
std::optional<int> handleCommandLine(int argc, char** argv, std::ostream& out, std::ostream& err,
                                     CommandLineOptions& options) {
    std::string_view action;  // the first of the help and the version options
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        constexpr std::string_view kCharsetIs = "--charset=";
        if (isHelp(arg) || isVersion(arg)) {
            // Only the first request counts: "-V --help" prints the version.
            if (action.empty()) action = arg;
        } else if (arg == "--charset") {
            if (i + 1 == argc) {
                err << "drillcalc: --charset needs the name of a character set (try --help)\n";
                return exit_status::kUsage;
            }
            // The increment consumes the name, so that the loop does not read it again as an
            // option; "--charset --help" therefore looks up a character set called "--help". When
            // the option is repeated, the last name stays.
            if (!takeCharset(argv[++i], err, options)) return exit_status::kUsage;
        } else if (arg.starts_with(kCharsetIs)) {
            if (!takeCharset(arg.substr(kCharsetIs.size()), err, options)) return exit_status::kUsage;
        } else {
            err << "drillcalc: unknown argument " << quoteArgument(arg) << " (try --help)\n";
            return exit_status::kUsage;
        }
    }
    if (action.empty()) return std::nullopt;

    if (isHelp(action)) return writeAnswer(out, err, kUsage);
    // The pieces become strings because string views cannot be joined with +.
    return writeAnswer(
        out,
        err,
        std::string(kVersionLine) + "arithmetic: " + std::string(kArithmeticName) + "\n" + std::string(kLicence));
}

}  // namespace drill
