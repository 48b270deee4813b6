# Cross-compiling drillcalc for 64-bit ARM Linux with Debian's
# g++-aarch64-linux-gnu.  Its long double is the 113-bit quad format, so the
# build carries the arithmetic in the software extended format; the
# program runs on the build machine under qemu-user:
#
#   cmake --preset aarch64 && cmake --build --preset aarch64
#   qemu-aarch64 -L /usr/aarch64-linux-gnu build-aarch64/drillcalc
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)

set(DRILLCALC_CROSS_PREFIX aarch64-linux-gnu)
set(CMAKE_C_COMPILER ${DRILLCALC_CROSS_PREFIX}-gcc)
set(CMAKE_CXX_COMPILER ${DRILLCALC_CROSS_PREFIX}-g++)

# Libraries and headers of the target only; programs of the build machine.
set(CMAKE_FIND_ROOT_PATH /usr/${DRILLCALC_CROSS_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# What runs a target program on the build machine: the C library and the
# dynamic loader of the cross-compiler's packages under the emulator.
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64 -L /usr/${DRILLCALC_CROSS_PREFIX})
