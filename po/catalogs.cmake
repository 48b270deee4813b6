# The translations of the study command's texts: po/drillcalc.pot, the
# template xgettext makes of the texts the sources mark (tr, N_), and a
# catalog po/LANG.po for each language.  msgfmt compiles each catalog (and
# checks it) into LANG.mo, which is installed where gettext's tools look
# (share/locale/LANG/LC_MESSAGES/drillcalc.mo) and whose bytes are built
# into the program (embed_catalog.cmake), so that each build reads its
# translations from itself.
#
# Included by src/text, which compiles the generated source.  Sets
# DRILLCALC_CATALOG_SOURCES.
find_program(DRILLCALC_MSGFMT msgfmt REQUIRED)
find_program(DRILLCALC_XGETTEXT xgettext)
set(DRILLCALC_PO_DIR ${PROJECT_SOURCE_DIR}/po)
set(DRILLCALC_MO_DIR ${PROJECT_BINARY_DIR}/po)

add_custom_command(OUTPUT ${DRILLCALC_MO_DIR}/ru.mo
  COMMAND ${CMAKE_COMMAND} -E make_directory ${DRILLCALC_MO_DIR}
  COMMAND ${DRILLCALC_MSGFMT} --check -o ${DRILLCALC_MO_DIR}/ru.mo ${DRILLCALC_PO_DIR}/ru.po
  DEPENDS ${DRILLCALC_PO_DIR}/ru.po
  COMMENT "Compiling the Russian catalog")
add_custom_command(OUTPUT ${DRILLCALC_MO_DIR}/ru_catalog.cpp
  COMMAND ${CMAKE_COMMAND} -DMO=${DRILLCALC_MO_DIR}/ru.mo -DOUT=${DRILLCALC_MO_DIR}/ru_catalog.cpp
    -DFUNCTION=russianCatalogBytes -P ${DRILLCALC_PO_DIR}/embed_catalog.cmake
  DEPENDS ${DRILLCALC_MO_DIR}/ru.mo ${DRILLCALC_PO_DIR}/embed_catalog.cmake)
set(DRILLCALC_CATALOG_SOURCES ${DRILLCALC_MO_DIR}/ru_catalog.cpp)

if(NOT WIN32 AND NOT EMSCRIPTEN)
  install(FILES ${DRILLCALC_MO_DIR}/ru.mo DESTINATION ${CMAKE_INSTALL_LOCALEDIR}/ru/LC_MESSAGES
    RENAME drillcalc.mo COMPONENT program)
endif()

# `cmake --build BUILD --target drillcalc_pot`: the template made again from
# the sources, and each catalog brought up to it (msgmerge), after a marked
# text was added or changed.
if(DRILLCALC_XGETTEXT)
  find_program(DRILLCALC_MSGMERGE msgmerge)
  add_custom_target(drillcalc_pot
    COMMAND ${CMAKE_COMMAND} -DXGETTEXT=${DRILLCALC_XGETTEXT} -DSOURCE_DIR=${PROJECT_SOURCE_DIR}
      -DOUT=${DRILLCALC_PO_DIR}/drillcalc.pot -P ${DRILLCALC_PO_DIR}/make_template.cmake
    COMMAND ${DRILLCALC_MSGMERGE} --quiet --update --backup=none --no-location --sort-output
      ${DRILLCALC_PO_DIR}/ru.po ${DRILLCALC_PO_DIR}/drillcalc.pot
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
    VERBATIM)
endif()
