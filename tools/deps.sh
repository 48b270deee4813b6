# Shared by ./run, ./test and the scripts under tools/: the build tools and
# the optional checking tools, and the scripts' command-line conventions.
# Whatever is missing is installed with apt-get when running as root;
# otherwise the exact apt-get line to run is printed.

# drillcalc_apt_install PACKAGE...: 0 when installed, 1 when apt-get
# failed, 2 when it cannot be run here (not root, or no apt-get).
drillcalc_apt_install() {
    [ "$(id -u)" -eq 0 ] && command -v apt-get >/dev/null 2>&1 || return 2
    echo "Installing: $*"
    # Another apt-get at work on the machine holds the package lock for a
    # while: wait for it rather than skip the steps that need the packages.
    # The steps of ./test that run at once take turns by a lock of their own
    # (apt-get's own lock does not cover its update).
    local wait=(-o DPkg::Lock::Timeout=600)
    {
        flock 9 && DEBIAN_FRONTEND=noninteractive apt-get "${wait[@]}" update -qq &&
            DEBIAN_FRONTEND=noninteractive apt-get "${wait[@]}" install -y -qq "$@" >/dev/null
    } 9>/tmp/drillcalc-apt.lock && return 0
    echo "apt-get could not install: $*" >&2
    return 1
}

# drillcalc_need_packages [libgtest-dev] [libbenchmark-dev] [libmpfr-dev]: what building
# the program needs (cmake, g++, make, gettext, and the command-line, JSON,
# counter-based random-number and TOML libraries of the study command), and the
# named libraries; stops (status 1) when any stays missing.
drillcalc_need_packages() {
    local missing=()
    command -v cmake >/dev/null 2>&1 || missing+=(cmake)
    command -v g++ >/dev/null 2>&1 || missing+=(g++)
    command -v make >/dev/null 2>&1 || missing+=(make)
    [ -f /usr/include/CLI/CLI.hpp ] || missing+=(libcli11-dev)
    [ -f /usr/include/nlohmann/json.hpp ] || missing+=(nlohmann-json3-dev)
    [ -f /usr/include/Random123/philox.h ] || missing+=(librandom123-dev)
    [ -f /usr/include/toml++/toml.h ] || missing+=(libtomlplusplus-dev)
    # The translations: msgfmt compiles the catalogs, xgettext, msgmerge and
    # msgcmp keep them in step with the sources.
    command -v msgfmt >/dev/null 2>&1 && command -v xgettext >/dev/null 2>&1 &&
        command -v msgmerge >/dev/null 2>&1 || missing+=(gettext)
    local pkg
    for pkg in "$@"; do
        case "$pkg" in
            libgtest-dev) [ -f /usr/include/gtest/gtest.h ] || missing+=(libgtest-dev) ;;
            libbenchmark-dev) [ -f /usr/include/benchmark/benchmark.h ] || missing+=(libbenchmark-dev) ;;
            libmpfr-dev) [ -f /usr/include/mpfr.h ] || missing+=(libmpfr-dev) ;;
        esac
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    local rc=0
    drillcalc_apt_install "${missing[@]}" || rc=$?
    [ $rc -eq 0 ] && return 0
    if [ $rc -eq 2 ]; then
        echo "Missing: ${missing[*]}" >&2
        echo "Install them with:  sudo apt-get install ${missing[*]}" >&2
    fi
    return 1
}

# drillcalc_optional_locale_sources: the locale sources (package locales)
# from which the terminal tests compile the KOI8-R, CP1251, ISO 8859-5 and
# code page 866 locales they run the program in, into a directory of their
# own; without them those tests are skipped.  Always 0.
drillcalc_optional_locale_sources() {
    [ -f /usr/share/i18n/charmaps/KOI8-R.gz ] && return 0
    drillcalc_apt_install locales && return 0
    echo "The terminal's character-set tests will be skipped: the locale sources are missing (install them with:  sudo apt-get install locales)" >&2
    return 0
}

# drillcalc_optional_tool STEP COMMAND PACKAGE...: a tool that improves the
# checks but is not needed to build or test the program.  0 when COMMAND is
# there (installing PACKAGEs if need be), 1 after saying STEP is skipped.
drillcalc_optional_tool() {
    local step=$1 cmd=$2
    shift 2
    command -v "$cmd" >/dev/null 2>&1 && return 0
    drillcalc_apt_install "$@" || true
    command -v "$cmd" >/dev/null 2>&1 && return 0
    echo "Skipping $step: '$cmd' is not installed (install it with:  sudo apt-get install $*)" >&2
    return 1
}

# drillcalc_sheet_print_tools: what the process sheet's print check needs:
# chromium, which prints the sheet to PDF, and poppler-utils (pdfinfo,
# pdftotext, pdftoppm), which read the PDF back.  Installs what is missing
# in one go; 1, saying so, when something stays missing.
drillcalc_sheet_print_tools() {
    local missing=()
    command -v chromium >/dev/null 2>&1 || missing+=(chromium)
    command -v pdfinfo >/dev/null 2>&1 || missing+=(poppler-utils)
    [ ${#missing[@]} -eq 0 ] && return 0
    drillcalc_apt_install "${missing[@]}" || true
    command -v chromium >/dev/null 2>&1 && command -v pdfinfo >/dev/null 2>&1 && return 0
    echo "Skipping the process sheet's print check: install with:  sudo apt-get install ${missing[*]}" >&2
    return 1
}

# drillcalc_chart_tools: what the tests of the charts check them with:
# xmllint (libxml2-utils) that the SVG is valid, rsvg-convert (librsvg2-bin)
# that it renders, libpng (libpng-dev) to read the picture.  Installs what
# is missing in one go; the tests skip, saying so, what stays missing.
drillcalc_chart_tools() {
    local missing=()
    command -v xmllint >/dev/null 2>&1 || missing+=(libxml2-utils)
    command -v rsvg-convert >/dev/null 2>&1 || missing+=(librsvg2-bin)
    [ -f /usr/include/png.h ] || missing+=(libpng-dev)
    [ ${#missing[@]} -eq 0 ] && return 0
    drillcalc_apt_install "${missing[@]}" || true
    command -v xmllint >/dev/null 2>&1 && command -v rsvg-convert >/dev/null 2>&1 && [ -f /usr/include/png.h ] &&
        return 0
    echo "Skipping some checks of the charts: install with:  sudo apt-get install ${missing[*]}" >&2
}

# drillcalc_jobs: how many compilers or tests run at once: DRILLCALC_JOBS,
# or one per processor.
drillcalc_jobs() { echo "${DRILLCALC_JOBS:-$(nproc 2>/dev/null || echo 2)}"; }

# The study command's test programs that start the built program: those the
# scripts that build drillcalc for another system run against that build.
drillcalc_study_command_tests=(study_command_test study_chart_command_test study_best_point_command_test
    study_sensitivity_command_test study_units_command_test study_spread_command_test)

# drillcalc_need_test_programs DIR PROGRAM...: stops (status 1) unless the
# normal build in DIR has built each test program, for the scripts that run
# them against another build of drillcalc.
drillcalc_need_test_programs() {
    local dir=$1 program
    shift
    for program in "$@"; do
        if [ ! -x "$dir/tests/$program" ]; then
            echo "$(basename "$0"): $dir/tests/$program is not built (run ./test, or cmake --preset tests)" >&2
            exit 1
        fi
    done
}

# drillcalc_run_test_programs DIR PROGRAM[=FILTER]...: runs each test
# program of the normal build DIR (tests/PROGRAM there), with FILTER as its
# gtest filter when given, against the program DRILLCALC_TEST_PROGRAM
# names; every one runs, and the status is 1 when any failed.
drillcalc_run_test_programs() {
    local dir=$1 entry status=0
    shift
    for entry in "$@"; do
        local filter=()
        if [ "${entry%%=*}" != "$entry" ]; then filter=("--gtest_filter=${entry#*=}"); fi
        "$dir/tests/${entry%%=*}" "${filter[@]}" --gtest_brief=1 || status=1
    done
    return $status
}

# drillcalc_test_runner FILE WHAT COMMAND: writes FILE, a script that runs
# COMMAND (its words quoted for sh) with the script's own arguments, and
# makes it the program the normal build's test programs start
# (DRILLCALC_TEST_PROGRAM).  WHAT says in the script what it runs.
drillcalc_test_runner() {
    local file=$1 what=$2 command=$3
    printf '#!/bin/sh\n# %s\nexec %s "$@"\n' "$what" "$command" >"$file"
    chmod +x "$file"
    export DRILLCALC_TEST_PROGRAM=$file
}

# drillcalc_emscripten STEP: Debian's emscripten and node for STEP (ends
# the script with status 77, skipped, when they are missing and cannot be
# installed), with NODE_PATH naming the folder where Debian installs node
# modules: emscripten finds its JavaScript modules (acorn) only there.
drillcalc_emscripten() {
    drillcalc_optional_tool "$1" em++ emscripten || exit 77
    drillcalc_optional_tool "$1" node nodejs || exit 77
    local prefix
    prefix=$(dirname "$(dirname "$(command -v node)")")
    export NODE_PATH=${NODE_PATH:+$NODE_PATH:}$prefix/share/nodejs:/usr/share/nodejs
}

# drillcalc_usage: prints the calling script's leading comment block.
drillcalc_usage() { awk 'NR == 1 { next } !/^#/ { exit } { sub(/^# ?/, ""); print }' "$0"; }

# drillcalc_bad_usage MESSAGE: the message and the usage on standard error,
# status 2.
drillcalc_bad_usage() {
    echo "$(basename "$0"): $1" >&2
    drillcalc_usage >&2
    exit 2
}

# drillcalc_option_value OPTION ARGS...: the value after OPTION, or a usage
# error when there is none.
drillcalc_option_value() {
    [ $# -ge 2 ] || drillcalc_bad_usage "$1 needs a value"
    printf '%s\n' "$2"
}

# drillcalc_build_option DEFAULT [--build DIR | DIR | -h | --help]: the
# build directory of a script that takes only that, into `build` (DEFAULT
# when none is given); prints the usage for -h.
drillcalc_build_option() {
    build=$1
    shift
    case "${1:-}" in
        --build) build=$(drillcalc_option_value "$@") ;;
        -h|--help) drillcalc_usage; exit 0 ;;
        -*) drillcalc_bad_usage "unknown option '$1'" ;;
        ?*) build=$1 ;;
    esac
}

# drillcalc_build_and_tests_options DEFAULT [--build DIR] [--tests DIR]: the
# options of a script that builds into a directory of its own (`build`,
# DEFAULT when not given) and runs the normal build's test programs against
# it (`tests`, build when not given); prints the usage for -h.
drillcalc_build_and_tests_options() {
    build=$1
    tests=build
    shift
    while [ $# -gt 0 ]; do
        case "$1" in
            --build) build=$(drillcalc_option_value "$@"); shift ;;
            --tests) tests=$(drillcalc_option_value "$@"); shift ;;
            -h|--help) drillcalc_usage; exit 0 ;;
            *) drillcalc_bad_usage "unknown option '$1'" ;;
        esac
        shift
    done
}

# drillcalc_python_tools: what the Python package's tests run with: Debian's
# python3 with numpy, pandas and pytest (0 when there, installing them if
# need be; else 1 after saying what is missing), and what some tests use
# beside them, installed when possible and else skipped by those tests:
# Dask and its distributed scheduler, and nbconvert with the Python kernel
# (python3-ipykernel: nbconvert executes a notebook on a kernel, which its
# package does not bring).
drillcalc_python_tools() {
    local need=() extra=()
    [ -x /usr/bin/python3 ] || need+=(python3)
    /usr/bin/python3 -c 'import numpy' 2>/dev/null || need+=(python3-numpy)
    /usr/bin/python3 -c 'import pandas' 2>/dev/null || need+=(python3-pandas)
    /usr/bin/python3 -c 'import pytest' 2>/dev/null || need+=(python3-pytest)
    /usr/bin/python3 -c 'import dask.dataframe' 2>/dev/null || extra+=(python3-dask)
    /usr/bin/python3 -c 'import distributed' 2>/dev/null || extra+=(python3-distributed)
    command -v jupyter-nbconvert >/dev/null 2>&1 || extra+=(jupyter-nbconvert)
    /usr/bin/python3 -c 'import ipykernel' 2>/dev/null || extra+=(python3-ipykernel)
    [ ${#need[@]} -eq 0 ] && [ ${#extra[@]} -eq 0 ] && return 0
    drillcalc_apt_install "${need[@]}" "${extra[@]}" || true
    local missing=()
    [ -x /usr/bin/python3 ] || missing+=(python3)
    for module in numpy pandas pytest; do
        /usr/bin/python3 -c "import $module" 2>/dev/null || missing+=("python3-$module")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Skipping the Python package's tests: install with:  sudo apt-get install ${missing[*]}" >&2
    return 1
}
