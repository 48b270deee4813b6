# Installs the library of the build BUILD_DIR into WORK_DIR/prefix, builds
# the consumer programs in CONSUMER_SOURCE against it with CXX_COMPILER, and
# runs them: the worked example's torque and temperature must come out, also
# through a shared library.
file(REMOVE_RECURSE ${WORK_DIR})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${WORK_DIR}/prefix --component development
  RESULT_VARIABLE status)
if(status)
  message(FATAL_ERROR "installing the library failed")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -S ${CONSUMER_SOURCE} -B ${WORK_DIR}/build
  -DCMAKE_PREFIX_PATH=${WORK_DIR}/prefix -DCMAKE_CXX_COMPILER=${CXX_COMPILER}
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
