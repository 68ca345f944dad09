#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ with clang and runs each for a bounded time, starting
# from its seed corpus in fuzz/corpus/<target>/. Exits non-zero when a target crashes, trips a
# sanitizer or breaks one of its invariants; the input that did it is kept and named.
#
#   scripts/run-fuzzers.sh                 every target, 20 s each
#   FUZZ_SECONDS=300 scripts/run-fuzzers.sh float_text
#   FUZZ_SECONDS=0 scripts/run-fuzzers.sh  only replay the seed corpora (regression cases)
#
# Settings: FUZZ_SECONDS (default 20), FUZZ_BUILD_DIR (default build-fuzz),
# FUZZ_CXX (default clang++), FUZZ_JOBS (build jobs, default 2).
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${FUZZ_BUILD_DIR:-$root/build-fuzz}
seconds=${FUZZ_SECONDS:-20}
cxx=${FUZZ_CXX:-clang++}
all_targets=(parse_number spin_rule float_text float_text_wide compute_command job_file cutting_plan whole_gate)
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=("${all_targets[@]}")

if ! command -v "$cxx" >/dev/null; then
    echo "run-fuzzers: $cxx not found (install clang and libclang-rt-dev)" >&2
    exit 2
fi

cmake -S "$root/fuzz" -B "$build" -G Ninja -DCMAKE_CXX_COMPILER="$cxx" >/dev/null
if ! cmake --build "$build" -j "${FUZZ_JOBS:-2}" >"$build/build.log" 2>&1; then
    echo "run-fuzzers: the fuzz targets did not build:" >&2
    grep -E -A5 'error|FAILED' "$build/build.log" | head -40 >&2
    exit 1
fi

# Texts with the most digits belong to the number rule (overflow of the digits alone).
max_len_of() {
    case $1 in
        parse_number) echo 6000 ;;
        *) echo 4096 ;;
    esac
}

failed=()
printf '%-18s %12s %8s  %s\n' target executions seconds result
for t in "${targets[@]}"; do
    exe=$build/${t}_fuzz
    seeds=$root/fuzz/corpus/$t
    work=$build/work/$t
    artifacts=$build/artifacts/$t
    log=$build/logs/$t.log
    rm -rf "$work"
    mkdir -p "$work" "$artifacts" "$(dirname "$log")"
    if [ "$seconds" = 0 ]; then
        # Replay only: every seed once, no mutation.
        args=(-runs=0)
    else
        args=(-max_total_time="$seconds")
    fi
    set +e
    ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1} UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1} \
        "$exe" "${args[@]}" -timeout=30 -rss_limit_mb=2048 -max_len="$(max_len_of "$t")" \
        -print_final_stats=1 -artifact_prefix="$artifacts/" "$work" "$seeds" >"$log" 2>&1
    rc=$?
    set -e
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
    secs=$(sed -n 's/^Done [0-9]* runs in \([0-9]*\) second.*/\1/p' "$log" | tail -1)
    if [ $rc -eq 0 ]; then
        printf '%-18s %12s %8s  %s\n' "$t" "${runs:-?}" "${secs:-?}" ok
    else
        printf '%-18s %12s %8s  %s\n' "$t" "${runs:-?}" "${secs:-?}" "FAILED (exit $rc)"
        failed+=("$t")
        echo "---- $t: $log" >&2
        grep -E -A3 'invariant broken|runtime error|ERROR: (Address|Undefined|libFuzzer)' "$log" | head -20 >&2 || true
        grep -E 'Test unit written to' "$log" >&2 || true
    fi
done

if [ ${#failed[@]} -gt 0 ]; then
    echo "run-fuzzers: failed: ${failed[*]}" >&2
    exit 1
fi
