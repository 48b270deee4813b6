#include "driver/dialogue.h"

#include "console/number_input.h"
#include "driver/locations.h"
#include "driver/texts.h"

namespace drill {

void readInitialData(Console& console, CalcState& state) {
    InitialData& in = state.initial;
    InputLine line;

    console.writeLine(texts::kTitle);
    console.writeLine(texts::kFirstPrompt);
    at(kLocFirstInputLine);
    readInputLine(console, line, "");
    in.Np = nextInputValue(line);
    in.Dc = nextInputValue(line);
    in.phiOuter = nextInputValue(line);
    in.phiInner = nextInputValue(line);
    in.m = nextInputValue(line);
    in.Gam = nextInputValue(line);

    console.writeLine(texts::kSecondPrompt);
    at(kLocSecondInputLine);
    readInputLine(console, line, "");
    in.p = nextInputValue(line);
    in.S = nextInputValue(line);
}

}  // namespace drill
