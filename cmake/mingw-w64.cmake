# Cross-compiling drillcalc for 64-bit Windows with MinGW-w64 (Debian
# g++-mingw-w64-x86-64-posix: its long double is the x87 extended format
# the arithmetic needs, and its threads are POSIX threads):
#
#   cmake --preset windows
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(DRILLCALC_MINGW_PREFIX x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${DRILLCALC_MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${DRILLCALC_MINGW_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER ${DRILLCALC_MINGW_PREFIX}-windres)

# Libraries and headers of the target only; programs of the build machine.
set(CMAKE_FIND_ROOT_PATH /usr/${DRILLCALC_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
