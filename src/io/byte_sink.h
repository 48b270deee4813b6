// Where the console's bytes go.
#pragma once

#include <string_view>

namespace drill {

class ByteSink {
public:
    virtual ~ByteSink() = default;
    virtual void write(std::string_view bytes) = 0;
    // Hands everything written so far on (before the program waits for a key).
    virtual void flush() {}
};

}  // namespace drill
