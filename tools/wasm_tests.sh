#!/usr/bin/env bash
# Builds drillcalc.js for WebAssembly (the preset "wasm", Debian's
# emscripten, with the software extended format) and runs the session
# transcripts and the study command's tests against it under node: the test
# programs of the normal build, told to start drillcalc.js instead of their
# own program.  They must give the same bytes and statuses.  And the page's
# module (drillcalc-page.js, built here too) runs the C interface's study
# call under node with a progress callback: tests/wasm/study_call.mjs
# against the normal build's drillcalc.  (The tests of
# the program's streams are not among them: node has no signals, so a
# reader that has gone is a write error there.)
#
#   tools/wasm_tests.sh [--build DIR] [--tests DIR]
#
#   --build DIR   the WebAssembly build (default: build-wasm)
#   --tests DIR   the normal build whose test programs run (default: build)
#
# Debian's emscripten finds its JavaScript modules (acorn) only with
# NODE_PATH naming the folder where Debian installs node modules; the
# script sets it.  Run by ./test.  Exits with status 77 (skipped) when
# emscripten or node is missing and cannot be installed.
set -euo pipefail
cd "$(dirname "$0")/.."
. tools/deps.sh

drillcalc_build_and_tests_options build-wasm "$@"

drillcalc_emscripten "the WebAssembly build and its tests"
programs=(dialogue_session_transcripts_test='*BuiltProgram*:SessionInACharsetAskedFor.*'
    "${drillcalc_study_command_tests[@]}")
drillcalc_need_test_programs "$tests" "${programs[@]%%=*}"

# The page's module too, for the C interface's study call through it.
cmake --preset wasm -B "$build" -DDRILLCALC_WEB_PAGE=ON >/dev/null
cmake --build "$build" -j "$(drillcalc_jobs)" --target drillcalc drillcalc_page

runner=$(realpath "$build")/drillcalc-under-node
drillcalc_test_runner "$runner" "drillcalc.js under node." "node '$(realpath "$build")/drillcalc.js'"
"$runner" --version | sed -n 2p

drillcalc_run_test_programs "$tests" "${programs[@]}"

node tests/wasm/study_call.mjs "$(realpath "$build/src/web/drillcalc-page.js")" "$(realpath "$tests/drillcalc")"
