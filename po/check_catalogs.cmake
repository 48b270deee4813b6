# cmake -DMSGFMT=... -DXGETTEXT=... -DMSGCMP=... -DSOURCE_DIR=... -DWORK_DIR=...
#   -P check_catalogs.cmake
# Fails when the template po/drillcalc.pot is not the one the sources make
# now (a text marked, changed or dropped since: `cmake --build BUILD
# --target drillcalc_pot` makes it again), when a catalog lacks a text of
# the template, or when msgfmt counts a text of it untranslated or fuzzy.
file(MAKE_DIRECTORY ${WORK_DIR})
execute_process(COMMAND ${CMAKE_COMMAND} -DXGETTEXT=${XGETTEXT} -DSOURCE_DIR=${SOURCE_DIR}
  -DOUT=${WORK_DIR}/drillcalc.pot -P ${SOURCE_DIR}/po/make_template.cmake RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "xgettext could not make the template")
endif()
file(READ ${WORK_DIR}/drillcalc.pot made)
file(READ ${SOURCE_DIR}/po/drillcalc.pot kept)
if(NOT made STREQUAL kept)
  execute_process(COMMAND diff -u ${SOURCE_DIR}/po/drillcalc.pot ${WORK_DIR}/drillcalc.pot)
  message(FATAL_ERROR "po/drillcalc.pot is not the template the sources make: build the target drillcalc_pot")
endif()
file(GLOB catalogs ${SOURCE_DIR}/po/*.po)
foreach(catalog ${catalogs})
  execute_process(COMMAND ${MSGCMP} ${catalog} ${SOURCE_DIR}/po/drillcalc.pot RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "${catalog} lacks texts of the template")
  endif()
  execute_process(COMMAND ${MSGFMT} --check --statistics -o ${WORK_DIR}/check.mo ${catalog}
    ERROR_VARIABLE statistics RESULT_VARIABLE failed)
  message(STATUS "${catalog}: ${statistics}")
  if(failed OR statistics MATCHES "untranslated|fuzzy")
    message(FATAL_ERROR "${catalog}: ${statistics}")
  endif()
endforeach()
