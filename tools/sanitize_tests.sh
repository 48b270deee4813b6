#!/usr/bin/env bash
# Builds the complete test suite with AddressSanitizer and
# UndefinedBehaviorSanitizer and runs it.  Any report of either sanitizer
# ends the test that caused it with a failure (-fno-sanitize-recover=all).
#
#   tools/sanitize_tests.sh [--build DIR | DIR]   (default: build-asan)
#
# Run by ./test after the normal build.
set -euo pipefail
cd "$(dirname "$0")/.."
. tools/deps.sh

drillcalc_build_option build-asan "$@"
# The preset builds Debug (assertions kept) at -O1 with line tables only:
# under the sanitizers that builds and runs faster than either -O0 or -O2,
# and still names the line of a fault.
cmake --preset sanitizers -B "$build" >/dev/null
cmake --build "$build" -j "$(drillcalc_jobs)"
export ASAN_OPTIONS=${ASAN_OPTIONS:-abort_on_error=0:detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1}
ctest --test-dir "$build" --output-on-failure -j "$(drillcalc_jobs)"
