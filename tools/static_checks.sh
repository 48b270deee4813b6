#!/usr/bin/env bash
# Static checks of the C++ sources: layout with clang-format (.clang-format),
# faults with clang-tidy (.clang-tidy), location numbers that name one step
# each, and header names that stay unambiguous (each folder of src/ is an
# include root, and its headers are included by their names alone: no two
# may share a name, nor take one of the C or C++ library's, except one file
# per role under platform/posix and platform/windows, of which a build sees
# only one).  Fails when any finds something.
#
#   tools/static_checks.sh                 check every source of the project
#   tools/static_checks.sh FILE...         check only these files
#   tools/static_checks.sh --fix [FILE...] rewrite the layout with clang-format
#                                          first (clang-tidy findings are not
#                                          fixed automatically)
#   --build DIR   the normal build whose compile_commands.json clang-tidy
#                 reads (default: build; configured here), and beside it
#                 DIR-windows and DIR-web (configured here when MinGW-w64
#                 and emscripten are installed) for the Windows sources
#                 and the page's entry point, and DIR-fuzz when it exists
#   --no-tidy     layout only (fast)
#
# Run by ./test.  Exits with status 77 (skipped) when clang-format or
# clang-tidy is missing and cannot be installed.
set -euo pipefail
cd "$(dirname "$0")/.."
. tools/deps.sh

fix=0
tidy=1
build=build
files=()
while [ $# -gt 0 ]; do
    case "$1" in
        --fix) fix=1 ;;
        --no-tidy) tidy=0 ;;
        --build) build=$(drillcalc_option_value "$@"); shift ;;
        -h|--help) drillcalc_usage; exit 0 ;;
        -*) drillcalc_bad_usage "unknown option '$1'" ;;
        *) files+=("$1") ;;
    esac
    shift
done

drillcalc_optional_tool "the static checks" clang-format clang-format || exit 77
if [ $tidy -eq 1 ]; then
    drillcalc_optional_tool "the static checks" clang-tidy clang-tidy || exit 77
fi

if [ ${#files[@]} -eq 0 ]; then
    mapfile -t files < <(find include src tests fuzz bench -type f \( -name '*.h' -o -name '*.cpp' \) 2>/dev/null | sort)
fi

# --- header names ---------------------------------------------------------
status=0
clashes=$(find src -name '*.h' ! -path 'src/platform/windows/*' -printf '%f\n' | sort | uniq -d)
# Names the compiler's own headers have (<limits.h>, <math.h>, ...): a
# folder of src/ on the include path would hide them.
for name in $(find src -name '*.h' -printf '%f\n' | sort -u); do
    if echo "#include <$name>" | ${CXX:-g++} -x c++ -std=c++20 -E - >/dev/null 2>&1; then clashes+=" $name"; fi
done
unpaired=$(comm -3 <(find src/platform/posix -name '*.h' -printf '%f\n' | sort) \
    <(find src/platform/windows -name '*.h' -printf '%f\n' | sort))
if [ -n "${clashes// /}" ]; then
    echo "header names: more than one header, or a header of the compiler's, is called:" $clashes >&2
    status=1
elif [ -n "$unpaired" ]; then
    echo "header names: platform/posix and platform/windows differ in:" $unpaired >&2
    status=1
else
    echo "header names: every header of src/ has a name of its own"
fi

# --- location numbers ----------------------------------------------------
# The run-time error report names the step that failed by its location
# number, so no two steps of the program may share one.  Every step
# announces itself with step(n) or, in the dialogue, a named constant
# kLocName = n; the calculation's stages and the dialogue's input steps
# (among them 101, 252 and 510) must all be found, or the pattern has lost
# them.
locations=$(find src -type f \( -name '*.h' -o -name '*.cpp' \) -print0 | sort -z |
    xargs -0 perl -0777 -ne 'while (/\bstep\((\d+)\)|\bkLoc\w+\s*=\s*(\d+)/g) {
        my $number = 0 + ($1 // $2); (my $text = $&) =~ s/\s+/ /g; print "$number\t$ARGV: $text\n" }')
shared=$(awk -F'\t' '{ places[$1] = places[$1] "; " $2; n[$1]++ }
    END { for (k in n) if (n[k] > 1) print "  location " k " is used in " substr(places[k], 3) }' <<<"$locations" | sort -n -k2)
distinct=$(cut -f1 <<<"$locations" | sort -u)
if [ -n "$shared" ]; then
    echo "location numbers: a number names more than one step:" >&2
    echo "$shared" >&2
    status=1
elif [ "$(wc -l <<<"$distinct")" -le 100 ] || ! grep -qx 101 <<<"$distinct" ||
    ! grep -qx 252 <<<"$distinct" || ! grep -qx 510 <<<"$distinct"; then
    echo "location numbers: only $(wc -l <<<"$distinct") found, or 101, 252 or 510 missing: has the way steps are numbered changed?" >&2
    status=1
else
    echo "location numbers: each of $(wc -l <<<"$distinct") steps has its own"
fi

# --- layout ---------------------------------------------------------------
if [ $fix -eq 1 ]; then
    clang-format -i "${files[@]}"
fi
unformatted=()
for f in "${files[@]}"; do
    clang-format --dry-run --Werror "$f" >/dev/null 2>&1 || unformatted+=("$f")
done
if [ ${#unformatted[@]} -gt 0 ]; then
    echo "clang-format: ${#unformatted[@]} file(s) differ from .clang-format:" >&2
    printf '  %s\n' "${unformatted[@]}" >&2
    echo "First differences in ${unformatted[0]}:" >&2
    clang-format "${unformatted[0]}" | diff -u "${unformatted[0]}" - | sed -n '3,30p' >&2 || true
    echo "Rewrite the layout with:  tools/static_checks.sh --fix [FILE...]" >&2
    status=1
else
    echo "clang-format: ${#files[@]} file(s) laid out as .clang-format says"
fi

# --- clang-tidy -----------------------------------------------------------
# The compilers' own include folders, as extra arguments that make clang
# read a source as that build's compiler does.  Clang does not find the
# C++ library of Debian's MinGW-w64 (its folder is named 12-posix, not a
# version), so it is given by the cross compiler's own search list; the
# page's sources take the target, the system root and the macros that em++
# passes on to its clang (less its code-generation options).
mingw_arguments() {
    local args="--extra-arg=--target=x86_64-w64-mingw32 --extra-arg=-nostdinc++" dir
    for dir in $(echo | x86_64-w64-mingw32-g++-posix -x c++ -E -v - 2>&1 |
        sed -n '/<...> search starts here/,/End of search list/p' | grep '/include/c++'); do
        args+=" --extra-arg=-isystem$(realpath "$dir")"
    done
    echo "$args"
}
emscripten_arguments() {
    local args="" flag skip=0
    for flag in $(em++ --cflags); do
        if [ $skip -eq 1 ]; then skip=0; continue; fi
        case "$flag" in
            -mllvm) skip=1 ;;
            -f*) ;;
            *) args+=" --extra-arg-before=$flag" ;;
        esac
    done
    echo "$args"
}

if [ $tidy -eq 1 ]; then
    # Each compile database, with the arguments clang needs for it: the
    # normal build's (tests and benchmarks on: a build that ./run made has
    # them off), the fuzz build's when it exists, and those of the Windows
    # build and of the page, configured here (which takes seconds; tools/
    # windows_tests.sh and tools/web_tests.sh build them) when their
    # compilers are installed.  A source is checked from the first that
    # compiles it: the Windows sources and the page's entry point from
    # their own.
    cmake --preset tests -B "$build" >/dev/null
    databases=("$build")
    database_arguments=("")
    [ -f "$build-fuzz/compile_commands.json" ] && databases+=("$build-fuzz") && database_arguments+=("")
    if command -v x86_64-w64-mingw32-g++-posix >/dev/null 2>&1; then
        cmake --preset windows-tests -B "$build-windows" >/dev/null
        databases+=("$build-windows")
        database_arguments+=("$(mingw_arguments)")
    else
        echo "clang-tidy: no MinGW-w64 cross compiler, the Windows sources are not checked (see tools/windows_tests.sh)"
    fi
    if command -v em++ >/dev/null 2>&1 && command -v node >/dev/null 2>&1; then
        drillcalc_emscripten "the static checks"
        cmake --preset web-tests -B "$build-web" >/dev/null
        databases+=("$build-web")
        database_arguments+=("$(emscripten_arguments)")
    else
        echo "clang-tidy: no emscripten, the page's entry point is not checked (see tools/web_tests.sh)"
    fi
    # Only translation units a build compiles; headers are checked through
    # them.
    units=()
    untidied=()
    for f in "${files[@]}"; do
        case "$f" in *.cpp) ;; *) continue ;; esac
        abs=$(realpath "$f")
        found=0
        for k in "${!databases[@]}"; do
            if grep -qF "\"file\": \"$abs\"" "${databases[$k]}/compile_commands.json"; then
                units+=("${databases[$k]}" "$abs" "${database_arguments[$k]}")
                found=1
                break
            fi
        done
        [ $found -eq 1 ] || untidied+=("$f")
    done
    if [ ${#untidied[@]} -gt 0 ]; then
        echo "clang-tidy: compiled by none of ${databases[*]}, not checked: ${untidied[*]}"
    fi
    log=$(mktemp)
    trap 'rm -f "$log"' EXIT
    if [ ${#units[@]} -gt 0 ] &&
        ! printf '%s\0' "${units[@]}" |
            xargs -0 -n 3 -P "$(drillcalc_jobs)" sh -c \
                'clang-tidy --quiet --extra-arg=-Wno-unknown-warning-option $2 -p "$0" "$1" 2>/dev/null' >"$log"; then
        grep -E '(warning|error):' "$log" | sort -u >&2 || cat "$log" >&2
        echo "clang-tidy: findings above (.clang-tidy lists the checks)" >&2
        status=1
    else
        echo "clang-tidy: $((${#units[@]} / 3)) translation unit(s) clean"
    fi
fi
exit $status
