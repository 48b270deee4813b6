// The whole program driven by arbitrary key bytes, in-process.  Whatever is
// typed, the run must end (the fuzzer's -timeout catches a hang) and end in
// one of its two ways: status 0 after the end message, or status 1 after
// the run-time error report, which is the last thing written.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "console/byte_sink.h"
#include "console/byte_source.h"
#include "console/console.h"
#include "console/key_decoder.h"
#include "console/text_encoding.h"
#include "driver/program_flow.h"
#include "driver/texts.h"

namespace {

using namespace drill;

constexpr int kEraseChar = 127;

void require(bool condition) {
    if (!condition) std::abort();
}

bool endsWith(std::string_view text, std::string_view tail) {
    return text.size() >= tail.size() && text.substr(text.size() - tail.size()) == tail;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string endMessage = encodeText(texts::kEndMessage, Charset::Cp866) + "\n";

    StringByteSource bytes(std::string(reinterpret_cast<const char*>(data), size));
    KeyDecoder keys(bytes, kEraseChar);
    StringSink sink;
    Console console(keys, sink, Charset::Cp866);
    const int status = runProgram(console);

    const std::string_view out = sink.bytes();
    if (status == 0) {
        require(endsWith(out, endMessage));
    } else {
        require(status == 1);
        // "\nError <n>  at pgm-ctr: <location> " and nothing after it.
        const std::size_t lineStart = out.rfind('\n');
        require(lineStart != std::string_view::npos);
        const std::string_view lastLine = out.substr(lineStart + 1);
        require(lastLine.substr(0, 6) == "Error ");
        require(lastLine.find(" at pgm-ctr: ") != std::string_view::npos);
        require(endsWith(lastLine, " "));
    }
    return 0;
}
