# The header-only libraries of the study command (CLI11, nlohmann-json,
# Random123, toml++) when cross-compiling: their headers are the build machine's,
# but adding the build machine's /usr/include to a cross compiler would
# bring its C library headers in too.  The libraries' own folders are
# copied into the build tree instead, and targets of the usual names point
# there.
set(DRILLCALC_HOST_HEADERS ${PROJECT_BINARY_DIR}/host-headers)
foreach(library CLI nlohmann Random123 toml++)
  find_path(DRILLCALC_${library}_DIR ${library} PATHS /usr/include NO_CMAKE_FIND_ROOT_PATH NO_DEFAULT_PATH REQUIRED)
  file(COPY ${DRILLCALC_${library}_DIR}/${library} DESTINATION ${DRILLCALC_HOST_HEADERS})
endforeach()
foreach(target CLI11::CLI11 nlohmann_json::nlohmann_json Random123::Random123 tomlplusplus::header_only)
  add_library(${target} INTERFACE IMPORTED)
  set_target_properties(${target} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${DRILLCALC_HOST_HEADERS})
endforeach()
