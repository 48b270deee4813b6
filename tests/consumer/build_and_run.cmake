# Installs the library of the build BUILD_DIR into WORK_DIR/prefix, builds
# the consumer programs in CONSUMER_SOURCE against it with C_COMPILER and
# CXX_COMPILER, and runs them: the worked example's torque and temperature
# must come out, also through a shared library, from C against the shared
# and the static library, and from PYTHON through ctypes; and a small study
# from C and from Python.  What is installed
# is the two headers, the libraries and the CMake package, with each Debian
# package's copyright and changelog, nothing else.
file(REMOVE_RECURSE ${WORK_DIR})
foreach(component library development)
  execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${WORK_DIR}/prefix --component ${component}
    RESULT_VARIABLE status)
  if(status)
    message(FATAL_ERROR "installing the library's ${component} failed")
  endif()
endforeach()
file(GLOB_RECURSE installed RELATIVE ${WORK_DIR}/prefix ${WORK_DIR}/prefix/*)
list(TRANSFORM installed REPLACE "^lib/([^/]*-linux-gnu/)?" "lib/")
list(TRANSFORM installed REPLACE "^lib/cmake/drillcalc/drillcalcTargets-[a-z]*\\.cmake$" "lib/cmake/drillcalc/drillcalcTargets-CONFIG.cmake")
# The shared library's file carries the release's minor and patch numbers
# after the interface's own.
list(TRANSFORM installed REPLACE "^lib/libdrillcalc\\.so\\.1\\.[0-9]+\\.[0-9]+$" "lib/libdrillcalc.so.1.MINOR.PATCH")
list(SORT installed)
string(REPLACE ";" " " installed "${installed}")
string(CONCAT expected "include/drillcalc/calculation.h include/drillcalc/drillcalc.h lib/cmake/drillcalc/drillcalcConfig.cmake "
  "lib/cmake/drillcalc/drillcalcConfigVersion.cmake lib/cmake/drillcalc/drillcalcTargets-CONFIG.cmake "
  "lib/cmake/drillcalc/drillcalcTargets.cmake lib/libdrillcalc.a lib/libdrillcalc.so lib/libdrillcalc.so.1 lib/libdrillcalc.so.1.MINOR.PATCH share/doc/libdrillcalc-dev/changelog.gz share/doc/libdrillcalc-dev/copyright "
  "share/doc/libdrillcalc1/changelog.gz share/doc/libdrillcalc1/copyright share/lintian/overrides/libdrillcalc1")
if(NOT installed STREQUAL expected)
  message(FATAL_ERROR "installed: ${installed}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -S ${CONSUMER_SOURCE} -B ${WORK_DIR}/build
  -DCMAKE_PREFIX_PATH=${WORK_DIR}/prefix -DCMAKE_C_COMPILER=${C_COMPILER} -DCMAKE_CXX_COMPILER=${CXX_COMPILER}
  RESULT_VARIABLE status)
if(status)
  message(FATAL_ERROR "configuring the consumer failed")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --build ${WORK_DIR}/build RESULT_VARIABLE status)
if(status)
  message(FATAL_ERROR "building the consumer failed")
endif()
execute_process(COMMAND ${WORK_DIR}/build/consumer OUTPUT_VARIABLE output RESULT_VARIABLE status)
if(status OR NOT output STREQUAL "M 289.91263 Temp 920.85162 passes 3\n")
  message(FATAL_ERROR "the consumer printed '${output}' (status ${status})")
endif()
execute_process(COMMAND ${WORK_DIR}/build/shared_consumer OUTPUT_VARIABLE output RESULT_VARIABLE status)
if(status OR NOT output STREQUAL "M 289.91263\n")
  message(FATAL_ERROR "the shared-library consumer printed '${output}' (status ${status})")
endif()
string(CONCAT expected "M 289.91263 Temp 920.85162 passes 3 vc 62.831852\n"
  "fault 11 at 510: division by zero; diameter-not-positive;point-outside-drill\np 80.765\n"
  "columns 1: Temp 920.85162, fault 11 at 510\n"
  "study 0, 2 of 2 done, 0 files:\nNp,M,Temp\n800,427.91983,1487.4996\n1000,289.91263,920.8516\n")
foreach(library drillcalc static)
  execute_process(COMMAND ${WORK_DIR}/build/c_consumer_${library} OUTPUT_VARIABLE output RESULT_VARIABLE status)
  if(status OR NOT output STREQUAL expected)
    message(FATAL_ERROR "the C program with the ${library} library printed '${output}' (status ${status})")
  endif()
endforeach()
file(GLOB_RECURSE shared ${WORK_DIR}/prefix/lib*/libdrillcalc.so.1)
execute_process(COMMAND ${PYTHON} ${CONSUMER_SOURCE}/ctypes_check.py ${shared} OUTPUT_VARIABLE output
  ERROR_VARIABLE errors RESULT_VARIABLE status)
string(CONCAT expected "M 289.91263 Temp 920.85162 lossCoef 0.15471968; fault 11 at 510: division by zero; "
  "diameter-not-positive;point-outside-drill; p 82.35738; study 0 of 2 points, done 2, chart.svg 2 lines\n"
  "Np,M\n800,427.91983\n1000,289.91263\n")
if(status OR NOT output STREQUAL expected)
  message(FATAL_ERROR "the ctypes check printed '${output}' (status ${status}) ${errors}")
endif()
