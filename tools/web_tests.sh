#!/usr/bin/env bash
# Builds drillcalc.html (the preset "web-tests": "web", the study command
# for WebAssembly with Debian's emscripten inlined into the one page, with
# its warnings as errors and the compile commands from which
# tools/static_checks.sh runs clang-tidy over page_entry.cpp) and runs
# the browser tests of tests/web/page.test.mjs in Debian's chromium and
# in its firefox-esr at the same time, each headless, driven by
# puppeteer-core (installed by npm into tests/web/node_modules from the
# committed package-lock.json).  The page's figures, rows and files are
# compared with what the normal build's drillcalc writes for the same
# options.
#
#   tools/web_tests.sh [--build DIR] [--tests DIR]
#
#   --build DIR   the page's build (default: build-web)
#   --tests DIR   the normal build whose drillcalc gives the expected
#                 output (default: build)
#
# Run by ./test.  Exits with status 77 (skipped) when emscripten, node, npm
# or chromium is missing and cannot be installed, or npm cannot fetch
# puppeteer-core; without firefox-esr the tests run in chromium alone, and
# say so.
set -euo pipefail
cd "$(dirname "$0")/.."
. tools/deps.sh

drillcalc_build_and_tests_options build-web "$@"

drillcalc_emscripten "the web page"
drillcalc_optional_tool "the web page's tests" npm npm || exit 77
drillcalc_optional_tool "the web page's tests" chromium chromium || exit 77
if [ ! -x "$tests/drillcalc" ]; then
    echo "web_tests.sh: $tests/drillcalc is not built (run ./test, or cmake --build $tests)" >&2
    exit 1
fi

cmake --preset web-tests -B "$build" >/dev/null
cmake --build "$build" -j "$(drillcalc_jobs)" --target drillcalc_html

# puppeteer-core as the lock file pins it, in the tests' own folder.
if [ ! -f tests/web/node_modules/.package-lock.json ] ||
    [ tests/web/package-lock.json -nt tests/web/node_modules/.package-lock.json ]; then
    if ! (cd tests/web && npm ci --no-audit --no-fund --loglevel=error); then
        echo "Skipping the web page's tests: npm could not install puppeteer-core into tests/web" >&2
        exit 77
    fi
fi

export DRILLCALC_PAGE=$(realpath "$build/drillcalc.html")
export DRILLCALC_PROGRAM=$(realpath "$tests/drillcalc")
export CHROMIUM=$(command -v chromium)
firefox=0
drillcalc_optional_tool "the web page's tests in firefox" firefox-esr firefox-esr && firefox=1
export FIREFOX=$(command -v firefox-esr || true)
cd tests/web
# The browsers run at once, each whatever the other gives: every test makes
# its own browser and folders, so neither sees the other's.  Each one's
# report is shown whole once both have ended.
browsers=(chromium)
if [ "$firefox" = 1 ]; then browsers+=(firefox); fi
reports=$(mktemp -d)
trap 'rm -rf "$reports"' EXIT
pids=()
for browser in "${browsers[@]}"; do
    DRILLCALC_BROWSER=$browser node --test page.test.mjs >"$reports/$browser" 2>&1 &
    pids+=($!)
done
status=0
for n in "${!browsers[@]}"; do
    wait "${pids[$n]}" || status=1
    echo "--- in ${browsers[$n]}"
    cat "$reports/${browsers[$n]}"
done
exit "$status"
