// The catalog of the study command, for programs that offer its inputs and
// read its rows.
#include "catalog.h"
#include "drillcalc/drillcalc.h"

// The catalog is made at the first call (allocating); where memory runs out
// the caller gets no text rather than an exception across the C boundary.
extern "C" const char* drillcalc_catalog_json(void) {
    try {
        return drill::study::catalogJson().c_str();
    } catch (...) {
        return nullptr;
    }
}
