/*
 * Passes bytes to the sink until a write throws IoError; that error is kept and later writes
 * return false.
 */
#include "study/output.h"

#include "console/standard_streams.h"

namespace drill::study {

Output::Output() : sink_(standardOutputSink()) {}

bool Output::write(std::string_view bytes) {
    if (failed()) return false;
    try {
        sink_->write(bytes);
    } catch (const IoError& e) {
        failure_ = e;
    }
    return !failed();
}

}  // namespace drill::study
