// A shared library of the consumer's own, with the calculation inside it.
#pragma once

// The worked example's torque, kG·cm, as the library computes it on the
// calling thread; negative after a fault.
double workedExampleTorque();
