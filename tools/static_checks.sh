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
#   --build DIR   the build whose compile_commands.json clang-tidy reads
#                 (default: build; configured here if it has none)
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
if [ $tidy -eq 1 ]; then
    # Tests and benchmarks on: a build that ./run made has them off.
    cmake --preset tests -B "$build" >/dev/null
    # Only translation units the build compiles; headers are checked through
    # them.  The fuzz targets are in the fuzz build's database when it exists.
    databases=("$build")
    [ -f "$build-fuzz/compile_commands.json" ] && databases+=("$build-fuzz")
    units=()
    untidied=()
    for f in "${files[@]}"; do
        case "$f" in *.cpp) ;; *) continue ;; esac
        abs=$(realpath "$f")
        found=0
        for db in "${databases[@]}"; do
            if grep -qF "\"file\": \"$abs\"" "$db/compile_commands.json"; then
                units+=("$db" "$abs")
                found=1
                break
            fi
        done
        [ $found -eq 1 ] || untidied+=("$f")
    done
    if [ ${#untidied[@]} -gt 0 ]; then
        echo "clang-tidy: not compiled by $build (or $build-fuzz), not checked: ${untidied[*]}"
    fi
    log=$(mktemp)
    trap 'rm -f "$log"' EXIT
    if [ ${#units[@]} -gt 0 ] &&
        ! printf '%s\0' "${units[@]}" |
            xargs -0 -n 2 -P "$(drillcalc_jobs)" sh -c \
                'clang-tidy --quiet --extra-arg=-Wno-unknown-warning-option -p "$0" "$1" 2>/dev/null' >"$log"; then
        grep -E '(warning|error):' "$log" | sort -u >&2 || cat "$log" >&2
        echo "clang-tidy: findings above (.clang-tidy lists the checks)" >&2
        status=1
    else
        echo "clang-tidy: $((${#units[@]} / 2)) translation unit(s) clean"
    fi
fi
exit $status
