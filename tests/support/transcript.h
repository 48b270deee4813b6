// Session transcripts: what was typed, what the screen showed and how the
// program ended, kept as readable UTF-8 files under tests/transcripts/.
//
//   # comment lines: what the session shows and why the figures are right
//   input: 1000,20,30,20,5,0\n50,.01\n0\n
//   status: 0
//   output:
//   <the exact screen text, line by line>
//
// The input line takes the escapes \n \r \t \e (ESC) \b \\ and \xHH.  The
// output runs to the end of the file; a last line that reads exactly
// "<no line break>" means the output stops without a final line break
// (the run-time error report ends so).  In the output the two characters
// "\b" stand for the back-space byte the echo writes when a character is
// erased (the program itself never writes a backslash, and no transcript
// types one).  The program writes code page 866; the comparison encodes the
// expected text the same way.
#pragma once

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

namespace drill::testing {

struct Transcript {
    std::string input;
    int status = 0;
    std::string output;  // UTF-8
};

inline std::string unescape(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\' || i + 1 == text.size()) {
            out += text[i];
            continue;
        }
        const char c = text[++i];
        switch (c) {
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        case 't': out += '\t'; break;
        case 'b': out += '\b'; break;
        case 'e': out += '\x1b'; break;
        case '\\': out += '\\'; break;
        case 'x':
            out += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
            i += 2;
            break;
        default: throw std::runtime_error("unknown escape in transcript input");
        }
    }
    return out;
}

inline Transcript loadTranscript(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) throw std::runtime_error("cannot open " + path);
    Transcript t;
    std::string line;
    while (std::getline(file, line)) {
        if (line.rfind('#', 0) == 0 || line.empty()) continue;
        if (line.rfind("input: ", 0) == 0) t.input = unescape(line.substr(7));
        else if (line.rfind("status: ", 0) == 0) t.status = std::stoi(line.substr(8));
        else if (line == "output:") break;
        else throw std::runtime_error(std::string("unexpected line in ").append(path).append(": ").append(line));
    }
    std::ostringstream rest;
    rest << file.rdbuf();
    t.output = rest.str();
    const std::string noBreak = "<no line break>\n";
    if (t.output.size() >= noBreak.size() + 1 &&
        t.output.compare(t.output.size() - noBreak.size(), noBreak.size(), noBreak) == 0) {
        t.output.resize(t.output.size() - noBreak.size() - 1);
    }
    for (std::size_t pos = 0; (pos = t.output.find("\\b", pos)) != std::string::npos;) t.output.replace(pos, 2, "\b");
    return t;
}

}  // namespace drill::testing
