// The catalog of the study command, for programs that offer its inputs and
// read its rows.
#include "drillcalc/drillcalc.h"

// Until the study command describes itself, the catalog names its shape's
// version and nothing more.
extern "C" const char* drillcalc_catalog_json(void) { return "{\"catalog\":1}"; }
