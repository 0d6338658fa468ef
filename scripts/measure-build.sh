#!/usr/bin/env bash
# Measures what a cold build and test run costs, as CI pays it: a clean build folder in a
# temporary place, the compiler cache off, two cores. Prints wall and CPU time of the build and
# of the test run, the number of compiled translation units, CPU seconds per thousand lines of
# source and the ten most expensive targets (from .ninja_log).
#   scripts/measure-build.sh [--cores LIST] [--keep] [--no-tests] [-- extra cmake arguments]
#     --cores LIST   CPUs to pin to, as taskset takes them (default 0,1)
#     --keep         keep the build folder and print where it is
#     --no-tests     build only
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)

cores=0,1
keep=0
tests=1
cmake_args=()
while [ $# -gt 0 ]; do
    case "$1" in
        --cores) cores=$2; shift ;;
        --keep) keep=1 ;;
        --no-tests) tests=0 ;;
        --) shift; cmake_args+=("$@"); break ;;
        *) echo "measure-build.sh: unknown argument $1" >&2; exit 2 ;;
    esac
    shift
done

ncores=$(taskset -c "$cores" nproc)
build=$(mktemp -d "${TMPDIR:-/tmp}/vorlyn-measure.XXXXXX")
if [ "$keep" -eq 0 ]; then
    trap 'rm -rf "$build"' EXIT
fi

export CCACHE_DISABLE=1
# CPU time of everything below, children included, read from /proc (user + system, in ticks).
cpu_seconds() {
    local ticks
    ticks=$(getconf CLK_TCK)
    # shellcheck disable=SC2046
    set -- $(cut -d' ' -f14-17 /proc/$$/stat)
    echo "scale=1; ($1 + $2 + $3 + $4) / $ticks" | bc
}

wall_start=$(date +%s.%N)
cpu_start=$(cpu_seconds)
taskset -c "$cores" cmake -S "$top" -B "$build" -G Ninja -DCMAKE_C_COMPILER_LAUNCHER= \
    -DCMAKE_CXX_COMPILER_LAUNCHER= "${cmake_args[@]}" > "$build.configure.log" 2>&1 \
    || { cat "$build.configure.log"; exit 1; }
taskset -c "$cores" cmake --build "$build" --parallel "$ncores" > "$build.build.log" 2>&1 \
    || { tail -50 "$build.build.log"; exit 1; }
wall_build=$(echo "$(date +%s.%N) - $wall_start" | bc)
cpu_build=$(echo "$(cpu_seconds) - $cpu_start" | bc)

wall_test=0
cpu_test=0
test_summary="(not run)"
if [ "$tests" -eq 1 ]; then
    export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0:abort_on_error=1}"
    export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
    export TSAN_OPTIONS="${TSAN_OPTIONS:-halt_on_error=1:second_deadlock_stack=1:die_after_fork=0:suppressions=$top/cmake/tsan.supp}"
    t0=$(date +%s.%N)
    c0=$(cpu_seconds)
    (cd "$build" && taskset -c "$cores" ctest --parallel "$ncores" --output-on-failure) \
        > "$build.test.log" 2>&1 || true
    wall_test=$(echo "$(date +%s.%N) - $t0" | bc)
    cpu_test=$(echo "$(cpu_seconds) - $c0" | bc)
    test_summary=$(grep -E "tests passed|tests failed" "$build.test.log" | tail -1)
fi

units=$(awk -F'\t' 'NR > 1 && $4 ~ /\.o$/ && !seen[$4]++' "$build/.ninja_log" | wc -l)
lines=$(cd "$top" && git ls-files -- '*.cpp' '*.h' | xargs cat | wc -l)
per_kline=$(echo "scale=2; $cpu_build * 1000 / $lines" | bc)

printf 'cores:                %s (%s)\n' "$ncores" "$cores"
printf 'build wall time:      %.0f s (%.1f min)\n' "$wall_build" "$(echo "$wall_build / 60" | bc -l)"
printf 'build CPU time:       %.0f s (%.1f min)\n' "$cpu_build" "$(echo "$cpu_build / 60" | bc -l)"
printf 'test wall time:       %.0f s\n' "$wall_test"
printf 'test CPU time:        %.0f s\n' "$cpu_test"
printf 'total wall time:      %.1f min\n' "$(echo "($wall_build + $wall_test) / 60" | bc -l)"
printf 'tests:                %s\n' "$test_summary"
printf 'translation units:    %s\n' "$units"
printf 'source lines:         %s (.cpp and .h)\n' "$lines"
printf 'build CPU s / kline:  %s\n' "$per_kline"
echo "ten most expensive targets (seconds of ninja edges, CPU-like):"
# Each edge's output names its target: <dir>/CMakeFiles/<target>.dir/... or <target>_autogen.
# An edge with several outputs has one line per output: count each edge once.
awk -F'\t' 'NR > 1 && !edge[$1 FS $2 FS $5]++ {
        out = $4; t = ($2 - $1) / 1000.0; name = out
        if (match(out, /CMakeFiles\/[^\/]+\.dir\//)) {
            name = substr(out, RSTART + 11, RLENGTH - 16)
        } else if (match(out, /[^\/]+_autogen/)) {
            name = substr(out, RSTART, RLENGTH - 8)
        } else if (match(out, /[^\/]+$/)) {
            name = substr(out, RSTART, RLENGTH)
        }
        sum[name] += t
    }
    END { for (n in sum) printf "%8.1f  %s\n", sum[n], n }' "$build/.ninja_log" | sort -rn | head -10
echo "by kind (seconds):"
awk -F'\t' 'NR > 1 && !edge[$1 FS $2 FS $5]++ {
        out = $4; t = ($2 - $1) / 1000.0
        if (out ~ /_autogen/ || out ~ /mocs_compilation/ || out ~ /\.moc$/) kind = "moc and autogen"
        else if (out ~ /(^|\/)tests?\// || out ~ /\/tst_/) kind = "tests"
        else if (out ~ /fuzz/) kind = "fuzz targets"
        else kind = "libraries and the rest"
        sum[kind] += t; all += t
    }
    END { for (k in sum) printf "%8.1f  %4.1f %%  %s\n", sum[k], 100 * sum[k] / all, k }' \
    "$build/.ninja_log" | sort -rn
if [ "$keep" -eq 1 ]; then
    echo "build folder: $build (logs beside it)"
else
    rm -f "$build.configure.log" "$build.build.log" "$build.test.log"
fi
