// A console fed from a fixed string of typed bytes, its screen captured:
// the in-process stand-in for a keyboard and a terminal, for the tests and
// the fuzz targets.
#pragma once

#include <string>
#include <utility>

#include "console/byte_sink.h"
#include "console/byte_source.h"
#include "console/console.h"
#include "console/key_decoder.h"
#include "console/text_encoding.h"

namespace drill {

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

    const std::string& shown() const { return screen.bytes(); }
};

}  // namespace drill
