#!/usr/bin/env bash
# Installs the program as the README's recipe does, from a build that could
# not use GoogleTest or Google Benchmark had it asked for them: the release
# build with tests and benchmarks off and both packages hidden from
# find_package.  Then installs it into a temporary prefix and runs the
# installed program: its version, and the worked example through a pipe,
# whose screen must be the session transcript's; and man finds the manual
# page in English and in Russian there.
#
#   tools/install_check.sh [--build DIR | DIR]   (default: build-release)
#
# Run by ./test.
set -euo pipefail
cd "$(dirname "$0")/.."
. tools/deps.sh

drillcalc_build_option build-release "$@"
cmake --preset release -B "$build" --no-warn-unused-cli \
    -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON >/dev/null
cmake --build "$build" -j "$(drillcalc_jobs)"

prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null
status=0
fail() { echo "install check: $*" >&2; status=1; }

for file in bin/drillcalc share/man/man1/drillcalc.1.gz share/man/ru/man1/drillcalc.1.gz share/doc/drillcalc/copyright \
    share/doc/drillcalc/changelog.gz share/doc/drillcalc/model.md.gz share/doc/drillcalc/model.ru.md.gz; do
    [ -f "$prefix/$file" ] || fail "$file is not installed"
done
# man finds each language's page where the prefix put it.
if command -v man >/dev/null; then
    for language in en:man1 ru:ru/man1; do
        found=$(MANPATH=$prefix/share/man man -L "${language%%:*}" -w drillcalc 2>&1) || true
        [ "$found" = "$prefix/share/man/${language#*:}/drillcalc.1.gz" ] ||
            fail "man -L ${language%%:*} -w drillcalc finds '$found', not the installed page"
    done
fi
program=$prefix/bin/drillcalc

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
first=$("$program" --version | head -n 1) || true
[ "$first" = "drillcalc $version" ] || fail "--version begins with '$first', not 'drillcalc $version'"

transcript=tests/transcripts/worked_example_stop.txt
input=$(sed -n 's/^input: //p' "$transcript")
if ! printf '%b' "$input" | "$program" | iconv -f CP866 -t UTF-8 | diff -u <(sed '1,/^output:$/d' "$transcript") - >&2; then
    fail "the installed program's screen differs from $transcript (above)"
fi
[ $status -eq 0 ] && echo "install check: the installed drillcalc $version runs the worked example"
exit $status
