/*
 * Opens a run: writes the title, then two prompts, reading a line after each and storing six
 * quantities from the first and two from the second.
 */
#include "driver/dialogue.h"

#include "driver/input_step.h"
#include "driver/locations.h"
#include "driver/texts.h"

namespace drill {

void readInitialData(Console& console, InitialData& in) {
    console.writeLine(texts::kTitle);
    console.writeLine(texts::kFirstPrompt);
    readInputStep(console, kLocFirstInputLine, {&in.Np, &in.Dc, &in.phiOuter, &in.phiInner, &in.m, &in.Gam});
    console.writeLine(texts::kSecondPrompt);
    readInputStep(console, kLocSecondInputLine, {&in.p, &in.S});
}

}  // namespace drill
