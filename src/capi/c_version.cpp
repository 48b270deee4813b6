// The library's release and arithmetic, for programs that say what they run
// on: the same words as the program's --version.
#include "drillcalc/drillcalc.h"
#include "drillcalc/extended_format.h"

extern "C" const char* drillcalc_version(void) { return DRILLCALC_VERSION; }

extern "C" const char* drillcalc_arithmetic(void) { return drill::kArithmeticName; }
