#!/usr/bin/env bash
# Builds the libFuzzer targets (fuzz/fuzz_*.cpp) with clang, AddressSanitizer
# and UndefinedBehaviorSanitizer, and runs them all at once for a bounded
# time, each from a scratch copy of its committed seed corpus
# fuzz/corpus/<target> (the repository is never written to).
#
#   tools/fuzz.sh [--build DIR] [--seconds N] [TARGET...]
#
#   --build DIR    build directory (default: build-fuzz)
#   --seconds N    how long each target runs (default: 60)
#   TARGET...      only these targets (default: every fuzz/fuzz_*.cpp)
#
# Fails when a target crashes, trips a sanitizer, runs out of memory or hangs
# on one input for more than 10 s; the input that did it is kept under
# DIR/fuzz-runs/<target>/ and named in the message.  Re-run it with
#   DIR/fuzz/<target> DIR/fuzz-runs/<target>/crash-...
# A longer session, e.g. an hour on the whole program:
#   tools/fuzz.sh --seconds 3600 fuzz_program
# The corpus the session grew stays in DIR/fuzz-runs/<target>/corpus.
#
# Run by ./test.  Exits with status 77 (skipped) when clang or its libFuzzer
# runtime is missing and cannot be installed.
set -euo pipefail
cd "$(dirname "$0")/.."
. tools/deps.sh

build=build-fuzz
seconds=60
targets=()
while [ $# -gt 0 ]; do
    case "$1" in
        --build) build=$(drillcalc_option_value "$@"); shift ;;
        --seconds) seconds=$(drillcalc_option_value "$@"); shift ;;
        -h|--help) drillcalc_usage; exit 0 ;;
        -*) drillcalc_bad_usage "unknown option '$1'" ;;
        *) targets+=("$1") ;;
    esac
    shift
done

# clang++ with its libFuzzer runtime (libclang-rt-dev): the probe fails
# without either.
fuzzer_links() {
    local probe
    probe=$(mktemp -d)
    printf 'extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }\n' \
        >"$probe/probe.cpp"
    clang++ -fsanitize=fuzzer,address,undefined "$probe/probe.cpp" -o "$probe/probe" >/dev/null 2>&1
    local rc=$?
    rm -rf "$probe"
    return $rc
}
if ! fuzzer_links; then
    drillcalc_apt_install clang libclang-rt-dev || true
    if ! fuzzer_links; then
        echo "Skipping fuzzing: clang++ cannot link libFuzzer targets (install:  sudo apt-get install clang libclang-rt-dev)" >&2
        exit 77
    fi
fi

if [ ${#targets[@]} -eq 0 ]; then
    for source in fuzz/fuzz_*.cpp; do
        targets+=("$(basename "$source" .cpp)")
    done
fi

cmake --preset fuzz -B "$build" >/dev/null
cmake --build "$build" -j "$(drillcalc_jobs)" --target "${targets[@]}"

runs="$build/fuzz-runs"
pids=()
for t in "${targets[@]}"; do
    dir="$runs/$t"
    rm -rf "$dir"
    mkdir -p "$dir/corpus"
    [ -d "fuzz/corpus/$t" ] && cp -r "fuzz/corpus/$t/." "$dir/corpus/"
    "$build/fuzz/$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=4096 \
        -print_final_stats=1 -artifact_prefix="$dir/" "$dir/corpus" >"$dir/log" 2>&1 &
    pids+=($!)
done
echo "Fuzzing ${targets[*]} for ${seconds} s each (logs in $runs/<target>/log)"

failed=0
for i in "${!targets[@]}"; do
    t=${targets[$i]}
    dir="$runs/$t"
    if wait "${pids[$i]}"; then
        execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$dir/log")
        cov=$(grep -Eo 'cov: [0-9]+' "$dir/log" | tail -1)
        echo "  $t: ok, ${execs:-?} inputs, $cov, corpus of $(find "$dir/corpus" -type f | wc -l)"
    else
        failed=1
        echo "  $t: FAILED" >&2
        grep -E 'ERROR|SUMMARY|runtime error|Test unit written' "$dir/log" | head -20 >&2
        echo "  full log: $dir/log" >&2
    fi
done
exit $failed
