#!/usr/bin/env bash
# Installs what is needed, builds and runs every test through ctest.
#   ./test.sh               the normal build in build/
#   ./test.sh --sanitize    an AddressSanitizer + UndefinedBehaviorSanitizer build in build-asan/
#   ./test.sh --tsan        a ThreadSanitizer build in build-tsan/ (store and thread tests)
# Extra arguments after -- go to ctest (for example -- -R tst_vdir).
set -euo pipefail
top=$(cd "$(dirname "$0")" && pwd)
cd "$top"

build=build
cmake_args=()
ctest_args=()
while [ $# -gt 0 ]; do
    case "$1" in
        --sanitize) build=build-asan; cmake_args+=(-DVORLYN_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug) ;;
        --tsan) build=build-tsan; cmake_args+=(-DVORLYN_TSAN=ON -DCMAKE_BUILD_TYPE=Debug) ;;
        --) shift; ctest_args+=("$@"); break ;;
        *) echo "test.sh: unknown argument $1" >&2; exit 2 ;;
    esac
    shift
done

bash scripts/install-deps.sh
bash scripts/configure-build.sh "$build" "${cmake_args[@]}"

export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0:abort_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
export TSAN_OPTIONS="${TSAN_OPTIONS:-halt_on_error=1:second_deadlock_stack=1:die_after_fork=0:suppressions=$top/cmake/tsan.supp}"
cd "$build"
ctest --output-on-failure --parallel "$(nproc)" "${ctest_args[@]}"
