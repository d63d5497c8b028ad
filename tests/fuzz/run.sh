#!/usr/bin/env bash
# Runs the libFuzzer targets, each for a bounded time, and prints one line of
# figures per target. Exits non-zero when a target found something.
#
#   bash tests/fuzz/run.sh [--no-build] [SECONDS] [TARGET...]
#
# SECONDS: the time per target (default 30). TARGET: fuzz_titles, ... (default
# every target). Builds the targets with clang++ (clang++-19 where it is) into $KORVEL_FUZZ_BUILD
# (default build/fuzz) first, unless --no-build. Inputs that add coverage are
# kept in $KORVEL_FUZZ_BUILD/work/<target>/corpus; the starting corpus in
# tests/fuzz/corpus/<target> is only read. A finding is left in
# $KORVEL_FUZZ_BUILD/work/<target>/ (crash-*, leak-*, timeout-*) with the
# target's log; replay it with: build/fuzz/<target> <file>.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=${KORVEL_FUZZ_BUILD:-$root/build/fuzz}

do_build=1
if [ "${1:-}" = --no-build ]; then
    do_build=0
    shift
fi
seconds=${1:-30}
shift || true
case "$seconds" in
'' | *[!0-9]*) echo "usage: $0 [--no-build] [SECONDS] [TARGET...]" >&2; exit 2 ;;
esac

if [ "$do_build" = 1 ]; then
    cxx=${KORVEL_FUZZ_CXX:-$(command -v clang++-19 || command -v clang++ || echo clang++)}
    cmake -S "$here" -B "$build" -DCMAKE_CXX_COMPILER="$cxx" >/dev/null || exit 1
    cmake --build "$build" -j"$(nproc 2>/dev/null || echo 2)" >/dev/null || exit 1
fi

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
    for src in "$here"/fuzz_*.cpp; do
        targets+=("$(basename "$src" .cpp)")
    done
fi

# Leaks are looked for too; Qt's own one-time allocations are not leaks.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0:symbolize=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export LC_ALL=C.UTF-8

failed=0
for target in "${targets[@]}"; do
    exe=$build/$target
    if [ ! -x "$exe" ]; then
        echo "$target: not built ($exe missing)"
        failed=1
        continue
    fi
    work=$build/work/$target
    mkdir -p "$work/corpus"
    rm -f "$work"/crash-* "$work"/leak-* "$work"/timeout-* "$work"/oom-* "$work"/slow-unit-*
    starting=()
    [ -d "$here/corpus/$target" ] && starting+=("$here/corpus/$target")
    dict=()
    [ -f "$here/$target.dict" ] && dict+=("-dict=$here/$target.dict")
    "$exe" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2048 -print_final_stats=1 \
        -artifact_prefix="$work/" "${dict[@]}" "$work/corpus" "${starting[@]}" >"$work/log" 2>&1
    status=$?
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$work/log" | tail -1)
    rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$work/log" | tail -1)
    cov=$(grep -oE 'cov: [0-9]+ ft: [0-9]+' "$work/log" | tail -1)
    inputs=$(find "$work/corpus" -type f | wc -l)
    findings=$(find "$work" -maxdepth 1 -type f \( -name 'crash-*' -o -name 'leak-*' -o -name 'timeout-*' -o -name 'oom-*' \) | wc -l)
    if [ "$status" -eq 0 ] && [ "$findings" -eq 0 ]; then
        printf '%s: %s runs in %ss (%s/s), %s, %s corpus inputs, no findings\n' \
            "$target" "${runs:-?}" "$seconds" "${rate:-?}" "${cov:-cov: ?}" "$inputs"
    else
        failed=1
        printf '%s: FINDING (exit %s) after %s runs; log and input in %s\n' "$target" "$status" "${runs:-?}" "$work"
        grep -E -A30 'FUZZ_CHECK|ERROR: |runtime error' "$work/log" | head -60
    fi
done
exit $failed
