#!/usr/bin/env bash
# The whole test suite once more with the software extended format on x86
# (the tests preset with -DDRILLCALC_SOFT_EXTENDED=ON, in build-soft): the
# build that aarch64 and WebAssembly make, here with every unit test.
#
#   tools/soft_extended_tests.sh [--build DIR]
#
# Run by ./test.
set -euo pipefail
cd "$(dirname "$0")/.."
. tools/deps.sh

drillcalc_build_option build-soft "$@"
cmake --preset tests -B "$build" -DDRILLCALC_SOFT_EXTENDED=ON >/dev/null
cmake --build "$build" -j "$(drillcalc_jobs)"
"$build/drillcalc" --version | sed -n 2p
ctest --test-dir "$build" --output-on-failure -j "$(drillcalc_jobs)"
