/*
 * Takes one input line and stores its values through the target pointers in list order, with the
 * location set first so that a fault carries it.
 */
#include "driver/input_step.h"

#include "console/input_line.h"
#include "console/line_editor.h"
#include "console/number_input.h"

namespace drill {

void readInputStep(Console& console, int location, std::initializer_list<Real*> targets) {
    InputLine line;
    at(location);
    readInputLine(console, line);
    LineValues values{line.text()};
    for (Real* target : targets) *target = nextInputValue(values);
}

}  // namespace drill
