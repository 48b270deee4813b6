// The worked example's torque through a shared library that has the
// calculation linked in, on a thread of its own.
#include <cstdio>
#include <thread>

#include "torque_library.h"

int main() {
    double torque = 0;
    std::thread([&] { torque = workedExampleTorque(); }).join();
    std::printf("M %.5f\n", torque);
    return torque < 0 ? 1 : 0;
}
