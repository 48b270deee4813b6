#include "driver/program_flow.h"

namespace drill {

int runProgram(Console& console) {
    (void)console;
    return 0;
}

}  // namespace drill
