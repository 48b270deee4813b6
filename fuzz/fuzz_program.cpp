// The whole program driven by arbitrary key bytes, in-process.  Whatever is
// typed, the run must end (the fuzzer's -timeout catches a hang) and end in
// one of its two ways: status 0 after the end message, or status 1 after
// the run-time error report, which is the last thing written.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "program_flow.h"
#include "support/scripted_console.h"
#include "texts.h"

namespace {

using namespace drill;
using fuzzing::require;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string endMessage = std::string(texts::kEndMessage.bytes(Charset::Cp866)) + "\n";

    ScriptedConsole typed(
        std::string(reinterpret_cast<const char*>(data), size), Charset::Cp866, fuzzing::kTerminalEraseChar);
    const int status = runProgram(typed.console);

    const std::string_view out = typed.shown();
    if (status == 0) {
        require(out.ends_with(endMessage));
    } else {
        require(status == 1);
        // "\nError <n>  at pgm-ctr: <location> " and nothing after it.
        const std::size_t lineStart = out.rfind('\n');
        require(lineStart != std::string_view::npos);
        const std::string_view lastLine = out.substr(lineStart + 1);
        require(lastLine.starts_with("Error "));
        require(lastLine.find(" at pgm-ctr: ") != std::string_view::npos);
        require(lastLine.ends_with(" "));
    }
    return 0;
}
