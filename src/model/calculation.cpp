// Placeholder until the calculation library lands.
#include "model/state.h"
