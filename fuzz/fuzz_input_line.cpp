// Hostile keys at the numeric input line: arbitrary bytes go through the key
// decoder into three input lines of 6, 2 and 1 values, as the dialogue and
// the menu read them.
//
// Checked on every input:
//   * the line holds at most 255 printable ASCII characters;
//   * what the screen shows (the echo, with each back-blank-back erasing one
//     character) is exactly the input marker and the line that was kept;
//   * reading the values never faults; storing one faults only with an
//     overflow (a typed value too large for a Real), never otherwise.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "drillcalc/arithmetic.h"
#include "fuzz_check.h"
#include "input_line.h"
#include "line_editor.h"
#include "number_grammar.h"
#include "support/scripted_console.h"

namespace {

using namespace drill;
using fuzzing::require;

// The text the echo leaves on screen: line breaks dropped (the console wraps
// long lines by itself), each "\b \b" taking back the character before it.
std::string shownText(std::string_view echo) {
    std::string shown;
    for (std::size_t i = 0; i < echo.size(); ++i) {
        if (echo[i] == '\n') continue;
        if (echo[i] == '\b') {
            require(echo.substr(i, 3) == "\b \b");
            require(!shown.empty());
            shown.pop_back();
            i += 2;
            continue;
        }
        shown += echo[i];
    }
    return shown;
}

void readOneLine(Console& console, const StringSink& sink, int valueCount) {
    console.flush();
    const std::size_t before = sink.bytes().size();
    InputLine line;
    readInputLine(console, line);
    console.flush();

    require(line.text().size() <= InputLine::kCapacity);
    for (const char c : line.text()) require(c >= 32 && c <= 126);
    const std::string_view echo = std::string_view(sink.bytes()).substr(before);
    require(!echo.empty() && echo.back() == '\n');
    require(shownText(echo) == "? " + std::string(line.text()));

    LineValues values{line.text()};
    for (int i = 0; i < valueCount; ++i) {
        const std::size_t position = values.readPosition;
        const Ext value = nextInputValue(values);  // a fault here escapes and aborts
        require(values.readPosition >= position && values.readPosition <= values.text.size());
        try {
            (void)storeAsReal(value);
        } catch (const ArithmeticFault& fault) {
            require(fault.error() == kOverflow);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    setUpArithmeticEnvironment();
    ScriptedConsole typed(
        std::string(reinterpret_cast<const char*>(data), size), Charset::Cp866, fuzzing::kTerminalEraseChar);
    for (const int valueCount : {6, 2, 1}) readOneLine(typed.console, typed.screen, valueCount);
    return 0;
}
