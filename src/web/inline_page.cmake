# cmake -P inline_page.cmake: drillcalc.html from the page's template, with
# its style, its script and the worker (the WebAssembly module's script and
# the worker's own modules) written into it.
#
#   -DTEMPLATE=index.html -DSTYLE=page.css -DSCRIPTS=a.js|b.js|...
#   -DMODULE=drillcalc-page.js -DWORKER=csv.js|worker.js -DVERSION=2.0.0
#   -DOUTPUT=drillcalc.html
#
# The page's scripts are ES modules, which a page opened from a file cannot
# load from other files (and the page is one file).  So each module's text
# becomes a function of the one inline script, in the order given, run
# once, that returns what the module exports:
#
#   const drillcalc_csv = (() => { ...csv.js... return { lineStarts, CsvRows }; })();
#
# and each `import { a, b } from "./csv.js";` of a later module reads them
# from it: `const { a, b } = drillcalc_csv;`.  Every module keeps its own
# scope and its strict mode, as in the browser's own loading, and the page's
# policy allows its one inline script and nothing that evaluates text.  An
# import of a module not given before it, or of any other form, stops the
# build; so does a text that would end its element early (</style> in the
# style, </script> or <!-- in a script).
#
# The template holds the markers /*@STYLE@*/, /*@SCRIPT@*/, /*@WORKER@*/,
# @VERSION@, and @STYLE_HASH@ and @SCRIPT_HASH@ in its policy: the hashes
# of the style's and the script's text, which the policy allows alone.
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

# The modules of the |-separated `files`, joined in their order into one
# script (above).
function(joined_modules files result)
  string(REPLACE "|" ";" files "${files}")
  set(script "")
  set(given "")
  foreach(file IN LISTS files)
    read_checked("${file}" script text)
    get_filename_component(name "${file}" NAME_WE)
    # (The matches leave out the closing ";", which a CMake list would split at.)
    set(import_form "import {([^}]*)} from \"\\./([a-z_]+)\\.js\"")
    string(REGEX MATCHALL "${import_form}" imports "${text}")
    foreach(import IN LISTS imports)
      string(REGEX REPLACE "${import_form}" "\\2" from "${import}")
      if(NOT from IN_LIST given)
        message(FATAL_ERROR "${file} imports ./${from}.js, which is not a module before it")
      endif()
      string(REGEX REPLACE "${import_form}" "const {\\1} = drillcalc_\\2" reading "${import}")
      string(REPLACE "${import}" "${reading}" text "${text}")
    endforeach()
    string(REGEX MATCH "(^|\n)import[ {]" other "${text}")
    if(other)
      message(FATAL_ERROR "${file} has an import the page's script cannot join: import { NAMES } from \"./NAME.js\";")
    endif()
    set(export_form "(^|\n)export (async )?(function\\*?|class|const|let) ([A-Za-z_$][A-Za-z0-9_$]*)")
    string(REGEX MATCHALL "${export_form}" exports "${text}")
    set(names "")
    foreach(export IN LISTS exports)
      string(REGEX REPLACE "${export_form}" "\\4" exported "${export}")
      list(APPEND names "${exported}")
    endforeach()
    list(JOIN names ", " names)
    string(REGEX REPLACE "(^|\n)export " "\\1" text "${text}")
    string(APPEND script "// ---- ${name}.js\nconst drillcalc_${name} = (() => {\n\"use strict\";\n${text}\n"
      "return { ${names} };\n})();\n")
    list(APPEND given "${name}")
  endforeach()
  set(${result} "${script}" PARENT_SCOPE)
endfunction()

# The base64 text of the bytes whose hexadecimal digits are `hex`, as a
# policy's hash source writes a digest.
function(base64_of_hex hex result)
  set(alphabet "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/")
  string(LENGTH "${hex}" digits)
  set(text "")
  set(at 0)
  while(at LESS digits)
    # Three bytes (six digits) at a time make four characters; the last
    # group may hold one or two bytes, padded with "=".
    math(EXPR left "${digits} - ${at}")
    if(left GREATER 6)
      set(left 6)
    endif()
    string(SUBSTRING "${hex}" ${at} ${left} group)
    math(EXPR missing "6 - ${left}")
    string(REPEAT "0" ${missing} zeros)
    math(EXPR value "0x${group}${zeros}")
    foreach(shift 18 12 6 0)
      math(EXPR index "(${value} >> ${shift}) & 63")
      string(SUBSTRING "${alphabet}" ${index} 1 character)
      string(APPEND text "${character}")
    endforeach()
    if(left EQUAL 2)
      string(REGEX REPLACE "..$" "==" text "${text}")
    elseif(left EQUAL 4)
      string(REGEX REPLACE ".$" "=" text "${text}")
    endif()
    math(EXPR at "${at} + 6")
  endwhile()
  set(${result} "${text}" PARENT_SCOPE)
endfunction()

# 'sha256-...' of an element's text, the policy's leave for that element
# alone.
function(hash_source text result)
  string(SHA256 digest "${text}")
  base64_of_hex("${digest}" encoded)
  set(${result} "'sha256-${encoded}'" PARENT_SCOPE)
endfunction()

file(READ "${TEMPLATE}" page)
string(REPLACE "@VERSION@" "${VERSION}" page "${page}")
read_checked("${STYLE}" style style)
joined_modules("${SCRIPTS}" script)
read_checked("${MODULE}" script module)
joined_modules("${WORKER}" worker)

foreach(marker STYLE SCRIPT WORKER)
  string(FIND "${page}" "/*@${marker}@*/" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${TEMPLATE} has no marker /*@${marker}@*/")
  endif()
endforeach()
# The policy allows the page's one style and one script by their hashes:
# no other inline script or style would run.
foreach(marker STYLE_HASH SCRIPT_HASH)
  string(FIND "${page}" "@${marker}@" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${TEMPLATE} has no marker @${marker}@")
  endif()
endforeach()
set(script "\n${script}\n")
hash_source("${style}" style_hash)
hash_source("${script}" script_hash)
string(REPLACE "@STYLE_HASH@" "${style_hash}" page "${page}")
string(REPLACE "@SCRIPT_HASH@" "${script_hash}" page "${page}")
string(REPLACE "/*@STYLE@*/" "${style}" page "${page}")
string(REPLACE "/*@SCRIPT@*/" "${script}" page "${page}")
string(REPLACE "/*@WORKER@*/" "${module}\n${worker}" page "${page}")
file(WRITE "${OUTPUT}" "${page}")
