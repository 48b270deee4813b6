# cmake -DXGETTEXT=... -DSOURCE_DIR=... -DOUT=file.pot -P make_template.cmake:
# the template of every text the sources mark for translation, tr("...")
# and N_("..."), in the order of the texts, each with the files it is in
# (no line numbers: an edit that moves a text within its file leaves the
# template as it was).  A comment "TRANSLATORS:" before a text goes with it.
file(GLOB_RECURSE sources RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/src/*.cpp ${SOURCE_DIR}/src/*.h)
list(FILTER sources EXCLUDE REGEX "^src/web/")
list(SORT sources)
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C.UTF-8 ${XGETTEXT} --language=C++ --from-code=UTF-8 --keyword --keyword=tr --keyword=N_
    --add-comments=TRANSLATORS: --add-location=file --sort-output --package-name=drillcalc
    --msgid-bugs-address=drillcalc-devel@lists.example.org --omit-header -o ${OUT} ${sources}
  WORKING_DIRECTORY ${SOURCE_DIR}
  RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "xgettext failed")
endif()
