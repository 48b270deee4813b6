#!/usr/bin/env bash
# Cross-compiles drillcalc for 64-bit ARM Linux (the preset "aarch64", with
# the software extended format) and runs the session transcripts, the study
# command's tests, the tests of the program's streams and those at a
# pseudo-terminal against it under qemu-user: the test programs of the
# normal build, told to start the ARM program instead of their own.  They
# must give the same bytes and statuses.
#
#   tools/aarch64_tests.sh [--build DIR] [--tests DIR]
#
#   --build DIR   the ARM build (default: build-aarch64)
#   --tests DIR   the normal build whose test programs run (default: build)
#
# The sessions in other character sets are left out: they convert with the
# C library's iconv modules and locales, which Debian's cross-compiler
# packages do not install for the ARM C library (a real ARM system has them).
#
# Run by ./test.  Exits with status 77 (skipped) when the cross compiler or
# qemu is missing and cannot be installed.
set -euo pipefail
cd "$(dirname "$0")/.."
. tools/deps.sh

drillcalc_build_and_tests_options build-aarch64 "$@"

drillcalc_optional_tool "the ARM build" aarch64-linux-gnu-g++ g++-aarch64-linux-gnu || exit 77
drillcalc_optional_tool "the ARM tests" qemu-aarch64 qemu-user || exit 77
# Not the terminal sessions in other character sets (no ARM iconv modules
# or locales here), nor a real-time signal sent from outside: qemu-user
# keeps some of the host's real-time signals for itself and maps the
# guest's onto others, so the signal the test sends is not the one the
# program sees.
programs=(dialogue_session_transcripts_test='*BuiltProgram*' "${drillcalc_study_command_tests[@]}" program_streams_test
    program_terminal_pty_test='-Locales/*:*RealTimeSignal*')
drillcalc_need_test_programs "$tests" "${programs[@]%%=*}"

cmake --preset aarch64 -B "$build" >/dev/null
cmake --build "$build" -j "$(drillcalc_jobs)"

sysroot=/usr/aarch64-linux-gnu
runner=$(realpath "$build")/drillcalc-under-qemu
drillcalc_test_runner "$runner" "The ARM drillcalc under qemu-user, with the cross-compiler's C library." \
    "qemu-aarch64 -L '$sysroot' '$(realpath "$build")/drillcalc'"
"$runner" --version | sed -n 2p

drillcalc_run_test_programs "$tests" "${programs[@]}"
