// What the engineer has given the dialogue: the drilling data and the chip
// temperature setting.  The menu replaces single values between
// calculations; no calculation changes them.
#pragma once

#include "model/state.h"

namespace drill {

struct DialogueInputs {
    InitialData initial;
    Real Tstr;  // chip temperature setting, degrees: 100 until menu option 2 replaces it
};

}  // namespace drill
