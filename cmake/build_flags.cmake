# The flags every target of the project is built with, on one interface
# target: drillcalc_flags.  drillcalc_target(TARGET) links it; nothing of it
# is passed on to programs that use the installed library.
#
#   warnings     -Wall -Wextra and what catches real faults in numeric code:
#                shadowed names, conversions that lose a value or change its
#                precision (a float promoted to double where a formula means
#                a stored Real), conditions and branches that repeat;
#                DRILLCALC_WERROR makes them errors (the tests preset)
#   sanitizers   DRILLCALC_SANITIZE or DRILLCALC_FUZZ: AddressSanitizer and
#                UndefinedBehaviorSanitizer, any report a failure
#   hardening    the optimised builds as Debian builds its packages: checked
#                buffer sizes in the C library calls, a stack protector, and
#                relocations bound at start and then read-only; the code
#                position-independent and the programs position-independent
#                executables (not with the sanitizers, which do their own
#                checking)
#   Windows      a program that runs on a bare machine: the C++ runtime, the
#                compiler's support library and the threads library linked in
#   WebAssembly  C++ exceptions (Emscripten leaves them out otherwise)
option(DRILLCALC_WERROR "Treat the project's warnings as errors" OFF)

add_library(drillcalc_flags INTERFACE)
# (Clang's -Wconversion takes in signedness changes too, which GCC's leaves
# to -Wsign-conversion: off for both, as the indexing of tables by whole
# numbers would drown the conversions that change a value.)
target_compile_options(drillcalc_flags INTERFACE -Wall -Wextra -Wshadow -Wconversion -Wno-sign-conversion
  -Wdouble-promotion)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  target_compile_options(drillcalc_flags INTERFACE -Wduplicated-cond -Wduplicated-branches)
  # GCC 12 at -O3 takes the string concatenations of the standard library
  # for overlapping copies of impossible lengths (its bug 105329): a false
  # warning in every optimised build, which would hide the real ones.
  if(CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(drillcalc_flags INTERFACE -Wno-restrict)
  endif()
endif()
if(DRILLCALC_WERROR)
  target_compile_options(drillcalc_flags INTERFACE -Werror)
endif()

if(DRILLCALC_SANITIZE OR DRILLCALC_FUZZ)
  set(DRILLCALC_SANITIZERS -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  target_compile_options(drillcalc_flags INTERFACE ${DRILLCALC_SANITIZERS})
  target_link_options(drillcalc_flags INTERFACE ${DRILLCALC_SANITIZERS})
  if(DRILLCALC_FUZZ)
    # Every library of the project with the fuzzer's coverage
    # instrumentation, so that it steers by what the whole program does.
    target_compile_options(drillcalc_flags INTERFACE
      "$<$<STREQUAL:$<TARGET_PROPERTY:TYPE>,STATIC_LIBRARY>:-fsanitize=fuzzer-no-link>")
  endif()
elseif(WIN32)
  target_link_options(drillcalc_flags INTERFACE "$<$<STREQUAL:$<TARGET_PROPERTY:TYPE>,EXECUTABLE>:-static>")
elseif(EMSCRIPTEN)
  # C++ exceptions, which Emscripten leaves out unless asked: an arithmetic
  # fault is thrown where it arises and caught at the top.  The hardening of
  # native programs has no meaning in WebAssembly's own sandbox.
  target_compile_options(drillcalc_flags INTERFACE -fexceptions)
  target_link_options(drillcalc_flags INTERFACE -fexceptions)
else()
  # Position-independent code (CMake's POSITION_INDEPENDENT_CODE: -fPIC for
  # the libraries, which the installed one needs to go into a shared
  # library, -fPIE and -pie for the programs).  Calls between the project's
  # own functions stay direct and inlinable: no function of it is replaced
  # by another library's at run time.
  set(CMAKE_POSITION_INDEPENDENT_CODE ON)
  include(CheckPIESupported)
  check_pie_supported()
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(drillcalc_flags INTERFACE -fno-semantic-interposition)
  endif()
  set(DRILLCALC_OPTIMISED "$<CONFIG:Release,RelWithDebInfo,MinSizeRel>")
  target_compile_definitions(drillcalc_flags INTERFACE "$<${DRILLCALC_OPTIMISED}:_FORTIFY_SOURCE=2>")
  target_compile_options(drillcalc_flags INTERFACE "$<${DRILLCALC_OPTIMISED}:-fstack-protector-strong>")
  target_link_options(drillcalc_flags INTERFACE "$<${DRILLCALC_OPTIMISED}:LINKER:-z,relro,-z,now>")
endif()

# drillcalc_target(TARGET): the project's flags on TARGET.
function(drillcalc_target target)
  target_link_libraries(${target} PRIVATE $<BUILD_INTERFACE:drillcalc_flags>)
endfunction()

# drillcalc_layer(NAME SOURCE...): the static library drillcalc_NAME of one
# folder of src/: its sources, and the folder as its include root, so that
# the layers above it (and only those that link it) include its headers by
# their names.
function(drillcalc_layer name)
  add_library(drillcalc_${name} STATIC ${ARGN})
  target_include_directories(drillcalc_${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
  drillcalc_target(drillcalc_${name})
endfunction()
