// What the faults and the warnings mean, for a program that shows them.
#include "drillcalc/arithmetic.h"
#include "drillcalc/drillcalc.h"
#include "warnings.h"

namespace study = drill::study;

namespace {

// Both calls below test this before casting to Warning; the count itself is already out of range.
bool isWarningNumber(int number) { return number >= 0 && number < study::kWarningCount; }

}  // namespace

extern "C" {

// The number is matched against the known faults, never cast, so one outside the list gives null.
const char* drillcalc_fault_meaning(int error) {
    for (const drill::ErrorNumber e : drill::kErrorNumbers) {
        if (e == error) return drill::describe(e);
    }
    return nullptr;
}

// Valid numbers run from 0 to one below this count.
int drillcalc_warning_count(void) { return study::kWarningCount; }

const char* drillcalc_warning_name(int number) {
    return isWarningNumber(number) ? study::nameOf(static_cast<study::Warning>(number)) : nullptr;
}

const char* drillcalc_warning_meaning(int number) {
    return isWarningNumber(number) ? study::factsOf(static_cast<study::Warning>(number)).meaning : nullptr;
}

}  // extern "C"
