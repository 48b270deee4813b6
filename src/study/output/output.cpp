/*
 * Turns a sink's IoError into a false return that every later write repeats.
 */
#include "output.h"

namespace drill::study {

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
