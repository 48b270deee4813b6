// The example commands of the README and of the manual page run as they are
// printed, through a shell, with the built program: each ends with status 0,
// and the output the README shows after a command is what it prints (its
// lines in order; a line "…" stands for lines left out), and a picture of
// doc/ that a command draws is the file in the project, byte for byte.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/file_contents.h"
#include "support/scratch_folder.h"
#include "support/subprocess.h"

namespace drill {
namespace {

using testing::ProcessResult;

struct Example {
    std::string where;  // file and line
    std::string command;
    std::vector<std::string> output;  // shown after it; empty when none is
};

std::vector<std::string> linesOf(const std::string& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

std::string trimmedRight(std::string s) {
    s.erase(s.find_last_not_of(" \t\r") + 1);
    return s;
}

// A command and the lines that continue it (each ending in a backslash).
std::string joinedCommand(const std::vector<std::string>& lines, std::size_t& i, std::size_t indent) {
    std::string command = lines[i].substr(indent);
    while (!command.empty() && command.back() == '\\' && i + 1 < lines.size()) {
        command.pop_back();
        const std::string& next = lines[++i];
        command += ' ' + next.substr(next.find_first_not_of(' '));
    }
    return command;
}

// The README's examples: in its indented code blocks, a command after "$ "
// with the output below it, or a pipe into the program.
std::vector<Example> readmeExamples(const std::string& path) {
    const std::vector<std::string> lines = linesOf(path);
    std::vector<Example> examples;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::size_t indent = lines[i].find_first_not_of(' ');
        if (indent == std::string::npos || indent < 4) continue;
        const std::string text = lines[i].substr(indent);
        const std::string where = "README.md:" + std::to_string(i + 1);
        if (text.rfind("$ drillcalc", 0) == 0) {
            Example e{where, "", {}};
            std::size_t end = i;
            e.command = joinedCommand(lines, end, indent + 2);
            for (i = end + 1; i < lines.size() && !trimmedRight(lines[i]).empty(); ++i) {
                e.output.push_back(trimmedRight(lines[i].substr(std::min(indent, lines[i].size()))));
            }
            examples.push_back(e);
        } else if (text.rfind("printf ", 0) == 0 && text.find("drillcalc") != std::string::npos &&
                   text.find(" build-") == std::string::npos) {
            // (A pipe into another platform's build, build-aarch64 or
            // build-wasm, is that build's own test step's.)
            std::size_t end = i;
            examples.push_back({where, joinedCommand(lines, end, indent), {}});
            i = end;
        }
    }
    return examples;
}

// The manual page's EXAMPLES: each no-fill block is a command, in roff's
// escapes.
std::vector<Example> manualExamples(const std::string& path) {
    const std::vector<std::string> lines = linesOf(path);
    std::vector<Example> examples;
    bool inExamples = false;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].rfind(".SH", 0) == 0) inExamples = lines[i] == ".SH EXAMPLES";
        if (!inExamples || lines[i] != ".nf") continue;
        Example e{"drillcalc.1:" + std::to_string(i + 1), "", {}};
        for (++i; i < lines.size() && lines[i] != ".fi"; ++i) {
            std::string line = lines[i];
            std::string plain;
            for (std::size_t k = 0; k < line.size(); ++k) {
                if (line.compare(k, 2, "\\-") == 0) {
                    plain += '-';
                    ++k;
                } else if (line.compare(k, 2, "\\e") == 0) {
                    plain += '\\';
                    ++k;
                } else if (line.compare(k, 4, "\\(aq") == 0) {
                    plain += '\'';
                    k += 3;
                } else {
                    plain += line[k];
                }
            }
            if (!e.command.empty() && e.command.back() == '\\') e.command.pop_back();
            e.command += (e.command.empty() ? "" : " ") + plain;
        }
        examples.push_back(e);
    }
    return examples;
}

// The shown output, line by line in order, in what the command printed.
::testing::AssertionResult shows(const std::string& printed, const std::vector<std::string>& expected) {
    std::istringstream in(printed);
    std::vector<std::string> got;
    for (std::string line; std::getline(in, line);) got.push_back(trimmedRight(line));
    std::size_t at = 0;
    for (const std::string& want : expected) {
        if (want == "…") continue;
        while (at < got.size() && got[at] != want) ++at;
        if (at == got.size()) return ::testing::AssertionFailure() << "no line '" << want << "' in:\n" << printed;
        ++at;
    }
    return ::testing::AssertionSuccess();
}

TEST(DocumentedExamples, RunAsPrinted) {
    const std::string source = std::string(DRILLCALC_TEST_DATA) + "/..";
    std::vector<Example> examples = readmeExamples(source + "/README.md");
    const std::size_t fromReadme = examples.size();
    for (const Example& e : manualExamples(source + "/doc/drillcalc.1")) examples.push_back(e);
    ASSERT_GE(fromReadme, 4u) << "the README's examples were not found";
    ASSERT_GE(examples.size() - fromReadme, 3u) << "the manual page's examples were not found";

    // A folder of its own, where "drillcalc" and "build/drillcalc" are the
    // program under test and the examples may write their files (doc/),
    // with the project's example profiles (doc/profiles/).
    const testing::ScratchFolder scratch("examples");
    ASSERT_TRUE(scratch.made());
    const std::string& dir = scratch.path();
    const std::string program = testing::programUnderTest();
    const std::string setUp = "cd '" + dir + "' && mkdir -p bin build doc && ln -sf '" + program +
                              "' bin/drillcalc && ln -sf '" + program + "' build/drillcalc && ln -sfn '" + source +
                              "/doc/profiles' doc/profiles && PATH=\"$PWD/bin:$PATH\" && ";
    for (const Example& e : examples) {
        const ProcessResult r = testing::runWithInput("/bin/sh", "", {"-c", setUp + e.command});
        EXPECT_EQ(r.exitStatus, 0) << e.where << ": " << e.command << "\n" << r.errors;
        if (!e.output.empty()) {
            EXPECT_TRUE(shows(r.output, e.output)) << e.where << ": " << e.command;
        }
        // The README's pictures and sample sheet are what their commands
        // write, byte for byte.
        for (const std::string option : {"--plot ", "--sheet "}) {
            const std::size_t at = e.command.find(option + "doc/");
            if (at == std::string::npos) continue;
            const std::size_t start = at + option.size();
            const std::string name = e.command.substr(start, e.command.find(' ', start) - start);
            std::string drawn = dir;
            drawn.append("/").append(name);
            std::string kept = source;
            kept.append("/").append(name);
            EXPECT_EQ(testing::fileContents(drawn), testing::fileContents(kept))
                << e.where << ": " << name
                << " is not what its command writes (run the command in the project's folder)";
        }
    }
}

}  // namespace
}  // namespace drill
