# cmake -P inline_page.cmake: drillcalc.html from the page's template, with
# its style, its scripts and the worker (the WebAssembly module's script and
# the worker's own scripts, in their order) written into it.
#
#   -DTEMPLATE=index.html -DSTYLE=page.css -DSCRIPTS=a.js|b.js|...
#   -DMODULE=drillcalc-page.js -DWORKER=csv.js|worker.js -DVERSION=1.2.0
#   -DOUTPUT=drillcalc.html
#
# The template holds the markers /*@STYLE@*/, /*@SCRIPT@*/, /*@WORKER@*/
# and @VERSION@.  A text that would end its element early (</style> in the
# style, </script> or <!-- in a script) stops the build rather than break
# the page.
cmake_policy(VERSION 3.25)  # "@NAME@" in a string is text, not a variable

function(read_checked path closing result)
  file(READ "${path}" text)
  string(TOLOWER "${text}" lowered)
  foreach(forbidden "</${closing}" "<!--")
    string(FIND "${lowered}" "${forbidden}" at)
    if(NOT at EQUAL -1)
      message(FATAL_ERROR "${path} holds '${forbidden}', which would end its element in the page")
    endif()
  endforeach()
  set(${result} "${text}" PARENT_SCOPE)
endfunction()

file(READ "${TEMPLATE}" page)
string(REPLACE "@VERSION@" "${VERSION}" page "${page}")
read_checked("${STYLE}" style style)

string(REPLACE "|" ";" scripts "${SCRIPTS}")
set(script "")
foreach(file IN LISTS scripts)
  read_checked("${file}" script text)
  get_filename_component(name "${file}" NAME)
  string(APPEND script "// ---- ${name}\n${text}\n")
endforeach()

read_checked("${MODULE}" script module)
string(REPLACE "|" ";" worker_scripts "${WORKER}")
set(worker "")
foreach(file IN LISTS worker_scripts)
  read_checked("${file}" script text)
  string(APPEND worker "${text}\n")
endforeach()

foreach(marker STYLE SCRIPT WORKER)
  string(FIND "${page}" "/*@${marker}@*/" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${TEMPLATE} has no marker /*@${marker}@*/")
  endif()
endforeach()
string(REPLACE "/*@STYLE@*/" "${style}" page "${page}")
string(REPLACE "/*@SCRIPT@*/" "${script}" page "${page}")
string(REPLACE "/*@WORKER@*/" "${module}\n${worker}" page "${page}")
file(WRITE "${OUTPUT}" "${page}")
