/*
 * Opens a run by writing the title and two prompts and reading a line after each: six quantities
 * from the first, two from the second.
 */
#include "initial_data.h"

#include "input_step.h"
#include "locations.h"
#include "texts.h"

namespace drill {

void readInitialData(Console& console, InitialData& in) {
    console.writeLine(texts::kTitle);
    console.writeLine(texts::kFirstPrompt);
    readInputStep(console, kLocFirstInputLine, {&in.Np, &in.Dc, &in.phiOuter, &in.phiInner, &in.m, &in.Gam});
    console.writeLine(texts::kSecondPrompt);
    readInputStep(console, kLocSecondInputLine, {&in.p, &in.S});
}

}  // namespace drill
