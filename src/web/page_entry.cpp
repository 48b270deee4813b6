// The calculator's page: what its script calls in the WebAssembly module.
// A study is the study command itself, run in-process with the arguments
// the page made of its form and its address; its rows (what the command
// writes on standard output) go into a file of the module's in-memory file
// system, and the page's downloads are that file and the chart file the
// command wrote, byte for byte.  Its help, which the command writes in
// place of rows, goes into a file of its own, for the page to show as text.
#include <emscripten/emscripten.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "chart.h"
#include "command.h"
#include "drillcalc/arithmetic.h"
#include "exit_status.h"
#include "point_model.h"
#include "quote.h"

namespace {

// Where a study's outputs are left for the page to read (the page names the
// chart's file, /page/chart.svg, in the arguments).
constexpr const char* kRowsFile = "/page/rows";
constexpr const char* kMessagesFile = "/page/messages";
constexpr const char* kHelpFile = "/page/help";

void writeWholeFile(const char* path, const std::string& text) {
    const int fd = ::open(path, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) return;
    (void)!::write(fd, text.data(), text.size());
    ::close(fd);
}

// Standard output into a file for as long as it lives; the descriptor the
// rows are written to (number 1) is the file's.
class StandardOutputInto {
public:
    explicit StandardOutputInto(const char* path)
        : saved_(::dup(STDOUT_FILENO)), file_(::open(path, O_WRONLY | O_CREAT | O_TRUNC, 0644)) {
        if (file_ >= 0) ::dup2(file_, STDOUT_FILENO);
    }
    ~StandardOutputInto() {
        if (saved_ >= 0) {
            ::dup2(saved_, STDOUT_FILENO);
            ::close(saved_);
        }
        if (file_ >= 0) ::close(file_);
    }
    StandardOutputInto(const StandardOutputInto&) = delete;
    StandardOutputInto& operator=(const StandardOutputInto&) = delete;
    bool ok() const { return file_ >= 0; }

private:
    int saved_;
    int file_;
};

// The usage error of an argument holding a NUL byte, in the command's own
// form, or "" when none does.  A command line cannot pass such an argument
// (the byte ends it), and the command reads its arguments as C strings: an
// address value with a NUL in it would otherwise reach the command as
// several arguments, each the command would take at its word.
std::string nulByteRefusal(const std::vector<std::string>& words) {
    const auto isOption = [](const std::string& w) { return w.rfind("--", 0) == 0; };
    for (std::size_t i = 1; i < words.size(); ++i) {
        const std::string& word = words[i];
        const std::size_t nul = word.find('\0');
        if (nul == std::string::npos) continue;
        // The option whose value holds it, named as the command names it:
        // --feed VALUE, or --feed=VALUE.
        std::string option;
        std::string value = word;
        const std::size_t equals = word.find('=');
        if (isOption(word) && equals < nul) {
            option = word.substr(0, equals);
            value = word.substr(equals + 1);
        } else if (!isOption(word) && isOption(words[i - 1]) && words[i - 1].find('=') == std::string::npos) {
            option = words[i - 1];
        }
        return "drillcalc calc: " + (option.empty() ? "" : option + ": ") + drill::quoteArgument(value) +
               " holds a NUL byte, which no command line can pass\n"
               "Try 'drillcalc calc --help' for more information.\n";
    }
    return "";
}

}  // namespace

extern "C" {

// Runs `drillcalc calc` with `count` arguments: their bytes one after
// another in `text`, the number of bytes of each in `lengths` (an argument
// may hold any byte, a NUL too, which the command then refuses).  Returns
// the command's exit status; its rows are then in /page/rows, its messages
// (standard error's) in /page/messages, its help (when asked for) in
// /page/help, and the chart in the file its --plot named.
EMSCRIPTEN_KEEPALIVE int drillcalc_page_study(const char* text, const int* lengths, int count) {
    std::vector<std::string> words{"calc"};
    for (int i = 0, at = 0; i < count; at += lengths[i], ++i) words.emplace_back(text + at, lengths[i]);

    // The process's file mask as a shell's would be: emscripten starts with
    // 0777, which would give the chart file no permissions at all, and the
    // in-memory file system holds to them.
    ::umask(022);
    ::mkdir("/page", 0755);  // the first time
    if (const std::string refusal = nulByteRefusal(words); !refusal.empty()) {
        writeWholeFile(kMessagesFile, refusal);
        return drill::exit_status::kUsage;
    }
    std::vector<char*> argv;
    argv.reserve(words.size() + 1);
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);

    std::ostringstream messages;
    std::ostringstream help;  // what the command writes on its stream rather than as rows
    int status = 0;
    {
        const StandardOutputInto rows(kRowsFile);
        if (!rows.ok()) return -1;
        // A long study's progress line goes to the page's status line.
        status = drill::study::runStudyCommand(
            static_cast<int>(words.size()), argv.data(), help, messages, drill::study::ProgressShown::Always);
    }
    if (!help.str().empty()) writeWholeFile(kHelpFile, help.str());
    writeWholeFile(kMessagesFile, messages.str());
    return status;
}

// What the page shows of the columns, in the command's order, as JSON:
// [{"symbol":"p","own":"kG/cm²","si":"bar","siFactor":0.980665}, ...]: the
// units as the chart writes them, for people to read, and the factor that
// turns a value in the program's units into SI units.
EMSCRIPTEN_KEEPALIVE const char* drillcalc_page_columns() {
    static const std::string text = [] {
        using namespace drill::study;
        nlohmann::json columns = nlohmann::json::array();
        for (const Column c : allColumns()) {
            columns.push_back({{"symbol", std::string(symbol(c))},
                               {"own", chartUnit(c, Units::Own)},
                               {"si", chartUnit(c, Units::SI)},
                               {"siFactor", info(c).siFactor}});
        }
        return columns.dump();
    }();
    return text.c_str();
}

// What each error number of a fault means, as JSON: {"11":"division by
// zero", ...}.
EMSCRIPTEN_KEEPALIVE const char* drillcalc_page_faults() {
    static const std::string text = [] {
        nlohmann::json faults = nlohmann::json::object();
        for (const drill::ErrorNumber e : drill::kErrorNumbers) {
            faults[std::to_string(e)] = drill::describe(e);
        }
        return faults.dump();
    }();
    return text.c_str();
}

}  // extern "C"
