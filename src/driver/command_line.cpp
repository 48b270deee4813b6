/*
 * Turns the arguments into a character set choice and at most one text to print. handleCommandLine
 * walks the arguments first, remembering the first of --help and --version, while takeCharset
 * stores a usable character set in the caller's options. The remembered text is written only after
 * the whole walk, so an argument error returns status 2 with nothing on `out`. An empty return
 * lets the calculator start.
 */
#include "driver/command_line.h"

#include <cerrno>
#include <string_view>

#include "console/encoding_lookup.h"
#include "console/fd_io.h"
#include "driver/quote.h"

#ifndef DRILLCALC_VERSION
#error "DRILLCALC_VERSION must be defined by the build"
#endif

namespace drill {

namespace {

constexpr int kUsageError = 2;

// The line breaks in the printf example are escaped twice, so the screen shows a backslash and an
// n for printf to expand. The example feeds three lines: two of initial data, then 0 at the menu,
// which ends the run after one calculation.
constexpr std::string_view kUsage =
    "Usage: drillcalc [--charset NAME]\n"
    "       drillcalc --help | --version\n"
    "\n"
    "Computes the cutting conditions of deep-hole drilling with a two-edge drill\n"
    "whose point is offset from the axis: coolant flow, axial force, torque, the\n"
    "heat balance of the cutting zone and the temperature it settles at.\n"
    "\n"
    "The calculator is interactive and takes no data as arguments: it asks for the\n"
    "drilling data, prints the results and offers to recalculate with one group\n"
    "of inputs changed.  It also reads its input lines from a pipe or a file,\n"
    "e.g.  printf '1000,20,30,20,5,0\\n50,0.01\\n0\\n' | drillcalc\n"
    "\n"
    "  --charset NAME  write the Russian texts in the character set NAME, as\n"
    "                  iconv names it (utf-8, koi8-r, cp1251, ...); without it,\n"
    "                  code page 866 to a pipe or a file, and the terminal's\n"
    "                  own character set (or UTF-8) to a terminal\n"
    "  --help          show this text and exit\n"
    "  --version       show the version and exit\n"
    "\n"
    "The full description is in the manual page: man drillcalc\n";

// The character set NAME of --charset, into `options`; false after saying
// why it cannot be used.
bool takeCharset(std::string_view name, std::ostream& err, CommandLineOptions& options) {
    const EncodingLookup lookup = lookUpEncoding(std::string(name));
    if (lookup.encoding) {
        options.charset = lookup.encoding;
        return true;
    }
    // `known` separates a recognised name whose character set cannot represent the Russian texts
    // from a name the lookup does not recognise.
    if (lookup.known) err << "drillcalc: the character set " << quoteArgument(name) << " cannot hold the texts\n";
    else err << "drillcalc: unknown character set " << quoteArgument(name) << " (try --help)\n";
    return false;
}

}  // namespace

std::optional<int> handleCommandLine(int argc, char** argv, std::ostream& out, std::ostream& err,
                                     CommandLineOptions& options) {
    std::string_view action;  // the first of --help and --version
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        constexpr std::string_view kCharsetIs = "--charset=";
        if (arg == "--help" || arg == "--version") {
            // A later --help or --version leaves the first in place: "--version --help" prints the
            // version.
            if (action.empty()) action = arg;
        } else if (arg == "--charset") {
            if (i + 1 == argc) {
                err << "drillcalc: --charset needs the name of a character set (try --help)\n";
                return kUsageError;
            }
            // The next argument is taken as the name whatever it looks like, and ++i steps over
            // it: with "--charset koi8-r --help", i moves from 1 to 2 here and the loop goes on at
            // 3.
            if (!takeCharset(argv[++i], err, options)) return kUsageError;
        } else if (arg.starts_with(kCharsetIs)) {
            // A repeated option overwrites the earlier choice, so the last name wins, but each one
            // must be usable or the walk ends here.
            if (!takeCharset(arg.substr(kCharsetIs.size()), err, options)) return kUsageError;
        } else {
            err << "drillcalc: unknown argument " << quoteArgument(arg) << " (try --help)\n";
            return kUsageError;
        }
    }
    if (action.empty()) return std::nullopt;

    // Cleared so that a failed write below is not explained by an error number left over from an
    // earlier call.
    errno = 0;
    if (action == "--help") {
        out << kUsage;
    } else {
        out << "drillcalc " << DRILLCALC_VERSION << '\n';
    }
    // The text may still be in the stream's buffer; without the flush a write error could appear
    // after status 0 had been chosen.
    out.flush();
    if (!out) {
        // A full disk or a closed standard output: the text did not arrive.
        const int error = errno;
        // Uses the saved copy, because writing to `err` may itself change errno.
        err << "drillcalc: " << IoError(IoError::Direction::Write, error).what() << '\n';
        return IoError::kExitStatus;
    }
    return 0;
}

}  // namespace drill
