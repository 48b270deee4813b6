// A console fed from a fixed string of typed bytes, its screen captured:
// the in-process stand-in for a keyboard and a terminal, for the tests and
// the fuzz targets.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

#include "byte_sink.h"
#include "byte_source.h"
#include "console.h"
#include "encoding.h"
#include "key_decoder.h"
#include "support/string_sink.h"

namespace drill {

// Bytes from a string, all at hand.
class StringByteSource : public ByteSource {
public:
    explicit StringByteSource(std::string bytes) : bytes_(std::move(bytes)) {}
    int next() override {
        if (pos_ >= bytes_.size()) return kEnd;
        return static_cast<unsigned char>(bytes_[pos_++]);
    }
    bool ready() const override { return pos_ < bytes_.size(); }

private:
    std::string bytes_;
    std::size_t pos_ = 0;
};

struct ScriptedConsole {
    StringByteSource bytes;
    KeyDecoder keys;
    StringSink screen;
    Console console;

    // `eraseChar` is the terminal's own erase byte, as the key decoder takes it.
    explicit ScriptedConsole(std::string typed = "", Charset cs = Charset::Cp866, int eraseChar = -1)
        : bytes(std::move(typed)), keys(bytes, eraseChar), console(keys, screen, cs) {}
    ScriptedConsole(const ScriptedConsole&) = delete;
    ScriptedConsole& operator=(const ScriptedConsole&) = delete;

    // Everything the console has written so far.
    const std::string& shown() {
        console.flush();
        return screen.bytes();
    }
};

}  // namespace drill
