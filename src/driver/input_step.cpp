#include "driver/input_step.h"

#include "console/number_input.h"

namespace drill {

void readInputStep(Console& console, int location, std::initializer_list<Real*> targets) {
    InputLine line;
    at(location);
    readInputLine(console, line, "");
    for (Real* target : targets) *target = nextInputValue(line);
}

}  // namespace drill
