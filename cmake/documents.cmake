# The documents installed with the program, made at configure time from the
# files they derive from:
#   drillcalc.1.gz   doc/drillcalc.1, compressed;
#   ru/drillcalc.1.gz  doc/ru/drillcalc.1, the same page in Russian;
#   copyright        LICENSE in the machine-readable Debian copyright format;
#   changelog.gz     CHANGELOG.md in the Debian changelog format, compressed;
#   model.md.gz      doc/model.md (what the model calculates), compressed;
#   model.ru.md.gz   doc/model.ru.md, the same in Russian.
# Sets DRILLCALC_COPYRIGHT ("YEAR HOLDER", from LICENSE's copyright line),
# and stops the configuration when a manual page or the changelog does not
# name this version, or a manual page not that copyright.
#
# Needs DRILLCALC_MAINTAINER ("Name <address>") and PROJECT_VERSION.

set(DRILLCALC_DOC_DIR ${PROJECT_BINARY_DIR}/doc)
file(MAKE_DIRECTORY ${DRILLCALC_DOC_DIR})
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
  ${PROJECT_SOURCE_DIR}/LICENSE ${PROJECT_SOURCE_DIR}/CHANGELOG.md ${PROJECT_SOURCE_DIR}/doc/drillcalc.1
  ${PROJECT_SOURCE_DIR}/doc/ru/drillcalc.1 ${PROJECT_SOURCE_DIR}/doc/model.md ${PROJECT_SOURCE_DIR}/doc/model.ru.md)

# gzip -9n: the best compression and no name or time stamp in the header, so
# the same text always gives the same bytes.
find_program(DRILLCALC_GZIP gzip REQUIRED)
function(drillcalc_gzip source target)
  execute_process(COMMAND ${DRILLCALC_GZIP} -9n -c ${source} OUTPUT_FILE ${target} RESULT_VARIABLE status)
  if(status)
    message(FATAL_ERROR "gzip could not compress ${source}")
  endif()
endfunction()

# --- copyright -------------------------------------------------------------
file(READ ${PROJECT_SOURCE_DIR}/LICENSE license)
if(NOT license MATCHES "\nCopyright \\(c\\) ([^\n]+)\n\n(.*)$")
  message(FATAL_ERROR "LICENSE: no line 'Copyright (c) YEAR HOLDER' followed by a blank line and the terms")
endif()
set(DRILLCALC_COPYRIGHT ${CMAKE_MATCH_1})
# The terms as a field's continuation lines: each line indented by one
# blank, an empty line written as " .".
string(STRIP "${CMAKE_MATCH_2}" terms)
string(REPLACE "\n\n" "\n.\n" terms "${terms}")
string(REPLACE "\n" "\n " terms " ${terms}")
# The licence that Debian calls Expat is the one widely known as MIT.
file(WRITE ${DRILLCALC_DOC_DIR}/copyright
  "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n"
  "Upstream-Name: ${PROJECT_NAME}\n"
  "Upstream-Contact: ${DRILLCALC_MAINTAINER}\n"
  "\n"
  "Files: *\n"
  "Copyright: ${DRILLCALC_COPYRIGHT}\n"
  "License: Expat\n"
  "${terms}\n")

# --- manual pages -----------------------------------------------------------
# Each page's title line names the version; its copyright section the
# copyright, in the same words in every language (a notice is not
# translated).  The Russian page goes under ru/, as man looks for it.
file(MAKE_DIRECTORY ${DRILLCALC_DOC_DIR}/ru)
foreach(page_name drillcalc.1 ru/drillcalc.1)
  file(READ ${PROJECT_SOURCE_DIR}/doc/${page_name} page)
  if(NOT page MATCHES "\n\\.TH [^\n]*\"drillcalc ${PROJECT_VERSION}\"")
    message(FATAL_ERROR "doc/${page_name}: the .TH line must name \"drillcalc ${PROJECT_VERSION}\"")
  endif()
  string(FIND "${page}" "Copyright \\(co ${DRILLCALC_COPYRIGHT}" found)
  if(found EQUAL -1)
    message(FATAL_ERROR "doc/${page_name}: the copyright section must read \"Copyright \\(co ${DRILLCALC_COPYRIGHT}\"")
  endif()
  drillcalc_gzip(${PROJECT_SOURCE_DIR}/doc/${page_name} ${DRILLCALC_DOC_DIR}/${page_name}.gz)
endforeach()

# --- changelog ---------------------------------------------------------------
# drillcalc_rfc2822_date(VAR YYYY-MM-DD HOUR): the date as a Debian
# changelog's trailer writes it ("Tue, 22 Dec 2026 12:00:00 +0000" for hour
# 12).
function(drillcalc_rfc2822_date var date hour)
  if(NOT date MATCHES "^([0-9][0-9][0-9][0-9])-([0-9][0-9])-([0-9][0-9])$")
    message(FATAL_ERROR "CHANGELOG.md: '${date}' is not a date YYYY-MM-DD")
  endif()
  set(day_text ${CMAKE_MATCH_3})
  math(EXPR year "${CMAKE_MATCH_1}")
  math(EXPR month "${CMAKE_MATCH_2}")
  math(EXPR day "${CMAKE_MATCH_3}")
  # The day of the week of the Gregorian calendar (0 is Sunday).
  set(offsets 0 3 2 5 0 3 5 1 4 6 2 4)
  math(EXPR index "${month} - 1")
  list(GET offsets ${index} offset)
  set(y ${year})
  if(month LESS 3)
    math(EXPR y "${y} - 1")
  endif()
  math(EXPR weekday "(${y} + ${y} / 4 - ${y} / 100 + ${y} / 400 + ${offset} + ${day}) % 7")
  set(weekdays Sun Mon Tue Wed Thu Fri Sat)
  set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
  list(GET weekdays ${weekday} weekday_name)
  list(GET months ${index} month_name)
  set(${var} "${weekday_name}, ${day_text} ${month_name} ${year} ${hour}:00:00 +0000" PARENT_SCOPE)
endfunction()

# Each "## VERSION (DATE)" heading opens an entry, each "- " line an item,
# each line indented by two blanks continues one; other lines are prose
# about the file and are left out.
file(READ ${PROJECT_SOURCE_DIR}/CHANGELOG.md text)
string(REPLACE ";" "\\;" text "${text}")
string(REPLACE "\n" ";" lines "${text}")
# The releases' dates, newest first: a release made on the day of an
# earlier one is dated an hour after it, since a Debian changelog's entries
# must follow each other in time.
set(release_dates "")
foreach(line IN LISTS lines)
  if(line MATCHES "^## ([^ ]+) \\(([^)]+)\\)$")
    list(APPEND release_dates ${CMAKE_MATCH_2})
  endif()
endforeach()
set(changelog "")
set(newest "")
set(trailer "")
foreach(line IN LISTS lines)
  if(line MATCHES "^## ([^ ]+) \\(([^)]+)\\)$")
    set(version ${CMAKE_MATCH_1})
    set(day ${CMAKE_MATCH_2})
    # What is left of the dates are the older releases'.
    list(POP_FRONT release_dates)
    set(hour 12)
    foreach(older_day IN LISTS release_dates)
      if(older_day STREQUAL day)
        math(EXPR hour "${hour} + 1")
      endif()
    endforeach()
    drillcalc_rfc2822_date(date ${day} ${hour})
    if(newest STREQUAL "")
      set(newest ${version})
    endif()
    string(APPEND changelog "${trailer}${PROJECT_NAME} (${version}) unstable; urgency=medium\n\n")
    set(trailer "\n -- ${DRILLCALC_MAINTAINER}  ${date}\n\n")
  elseif(trailer STREQUAL "")
    continue()
  elseif(line MATCHES "^- (.*)$")
    string(APPEND changelog "  * ${CMAKE_MATCH_1}\n")
  elseif(line MATCHES "^  (.*)$")
    string(APPEND changelog "    ${CMAKE_MATCH_1}\n")
  endif()
endforeach()
if(NOT newest STREQUAL PROJECT_VERSION)
  message(FATAL_ERROR "CHANGELOG.md: the newest entry must be \"## ${PROJECT_VERSION} (YYYY-MM-DD)\", not \"${newest}\"")
endif()
string(REGEX REPLACE "\n\n$" "\n" trailer "${trailer}")
file(WRITE ${DRILLCALC_DOC_DIR}/changelog "${changelog}${trailer}")
drillcalc_gzip(${DRILLCALC_DOC_DIR}/changelog ${DRILLCALC_DOC_DIR}/changelog.gz)

# --- the model's description, in English and in Russian --------------------
drillcalc_gzip(${PROJECT_SOURCE_DIR}/doc/model.md ${DRILLCALC_DOC_DIR}/model.md.gz)
drillcalc_gzip(${PROJECT_SOURCE_DIR}/doc/model.ru.md ${DRILLCALC_DOC_DIR}/model.ru.md.gz)
