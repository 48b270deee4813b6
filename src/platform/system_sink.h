// A sink on one of the system's write calls (a descriptor, a handle, a
// console window).  The first failed write throws IoError, and the output
// is dropped from then on, so that whatever writes while the error travels
// up (a destructor that flushes) neither writes nor throws again.
#pragma once

#include <string_view>

#include "byte_sink.h"
#include "io_error.h"

namespace drill {

class SystemSink : public ByteSink {
public:
    void write(std::string_view bytes) final {
        if (broken_) return;
        try {
            writeAll(bytes);
        } catch (const IoError&) {
            broken_ = true;
            throw;
        }
    }
    // Whether a write has failed.
    bool broken() const { return broken_; }

protected:
    // Writes all of `bytes`, or throws IoError.
    virtual void writeAll(std::string_view bytes) = 0;

private:
    bool broken_ = false;
};

}  // namespace drill
