#!/usr/bin/env bash
# Cross-compiles drillcalc.exe for 64-bit Windows (MinGW-w64, the preset
# "windows-tests": "windows" with its warnings as errors, and the compile
# commands from which tools/static_checks.sh runs clang-tidy over the
# Windows sources), makes its zip (cpack -G ZIP), and runs the session
# transcripts and the study command's tests against the .exe under Wine:
# the test programs of the normal build, told to start the .exe instead of
# the Linux program.  They must give the same bytes and statuses.
#
#   tools/windows_tests.sh [--build DIR] [--tests DIR]
#
#   --build DIR   the Windows build (default: build-windows); the Wine prefix
#                 the tests use is made in DIR/wineprefix, not in $HOME
#   --tests DIR   the normal build whose test programs run (default: build)
#
# Run by ./test.  Exits with status 77 (skipped) when the cross compiler or
# Wine is missing and cannot be installed.
set -euo pipefail
cd "$(dirname "$0")/.."
. tools/deps.sh

drillcalc_build_and_tests_options build-windows "$@"

drillcalc_optional_tool "the Windows build" x86_64-w64-mingw32-g++-posix g++-mingw-w64-x86-64-posix || exit 77
drillcalc_optional_tool "the Windows tests" wine wine wine64 || exit 77
programs=(dialogue_session_transcripts_test='*BuiltProgram*:SessionInACharsetAskedFor.*'
    "${drillcalc_study_command_tests[@]}")
drillcalc_need_test_programs "$tests" "${programs[@]%%=*}"

cmake --preset windows-tests -B "$build" >/dev/null
cmake --build "$build" -j "$(drillcalc_jobs)"

# The zip: the program with the README, the licence, the changelog and
# the model document in both languages.
rm -f "$build"/drillcalc-*.zip
(cd "$build" && cpack -G ZIP) >"$build/cpack.log" 2>&1 || { cat "$build/cpack.log" >&2; exit 1; }
zip=$(echo "$build"/drillcalc-*.zip)
listing=$(cmake -E tar tf "$zip")
for file in drillcalc.exe README.md LICENSE doc/model.md doc/model.ru.md; do
    if ! grep -q "/$file\$" <<<"$listing"; then
        echo "windows tests: $(basename "$zip") lacks $file" >&2
        exit 1
    fi
done
echo "windows tests: $(basename "$zip") holds drillcalc.exe, README.md, LICENSE, doc/model.md and doc/model.ru.md"

# Wine of its own for the tests, in the build directory.
export WINEPREFIX
WINEPREFIX=$(realpath "$build")/wineprefix
export WINEDEBUG=-all
# A first start of Wine on a machine now and then fails to load its own
# system libraries ("could not load kernel32.dll") and leaves a half-made
# prefix: that one is removed and made once more.
make_prefix() {
    wineboot --init >"$build/wineboot.log" 2>&1
}
if [ ! -f "$WINEPREFIX/system.reg" ]; then
    if ! make_prefix; then
        cat "$build/wineboot.log" >&2
        echo "windows tests: Wine's prefix could not be made; once more" >&2
        wineserver -k 2>/dev/null || true
        rm -rf "$WINEPREFIX"
        make_prefix || { cat "$build/wineboot.log" >&2; exit 1; }
    fi
fi
drillcalc_test_runner "$(realpath "$build")/drillcalc-under-wine" "drillcalc.exe under the tests' own Wine." \
    "env WINEPREFIX='$WINEPREFIX' WINEDEBUG=-all wine '$(realpath "$build")/drillcalc.exe'"

# A Wine server that stays up for the whole run, started here with no test's
# pipes in its hands: one that a test's program started would hold that
# test's output open until it went idle.
wineserver -k 2>/dev/null || true
wineserver -p </dev/null >/dev/null 2>&1
trap 'wineserver -k 2>/dev/null || true' EXIT

# The study command in a Russian locale: its texts in the code page a
# console of that system starts in (866, the OEM code page; the console's
# own when there is one), as the dialogue writes on pipes; English in C.
russian_check() {
    local locale=$1 expected=$2 got
    # Into a file: Wine's own processes, started by the first program, keep
    # a pipe they inherit open.
    env LC_ALL="$locale" "$DRILLCALC_TEST_PROGRAM" calc --units metric 2>"$build/language.txt" >/dev/null || true
    got=$(iconv -f CP866 -t UTF-8 "$build/language.txt")
    if [ "$got" != "$expected" ]; then
        printf 'windows tests: in %s the study command says\n%s\ninstead of\n%s\n' "$locale" "$got" "$expected" >&2
        exit 1
    fi
}
russian_check ru_RU.UTF-8 "drillcalc calc: --units: 'metric' - не own и не si
Подробнее: 'drillcalc calc --help'."
russian_check C "drillcalc calc: --units: 'metric' is not own or si
Try 'drillcalc calc --help' for more information."
echo "windows tests: the study command speaks Russian in code page 866 in a Russian locale, English in C"

drillcalc_run_test_programs "$tests" "${programs[@]}"
