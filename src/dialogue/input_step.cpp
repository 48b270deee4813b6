/*
 * Reads one input line and hands its values out through the target pointers in list order; the
 * location is set before the read, so a fault carries it.
 */
#include "input_step.h"

#include "input_line.h"
#include "line_editor.h"
#include "number_grammar.h"

namespace drill {

void readInputStep(Console& console, int location, std::initializer_list<Real*> targets) {
    InputLine line;
    step(location);
    readInputLine(console, line);
    LineValues values{line.text()};
    for (Real* target : targets) *target = nextInputValue(values);
}

}  // namespace drill
