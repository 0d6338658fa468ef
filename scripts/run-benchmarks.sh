#!/usr/bin/env bash
# Builds the benchmarks (Release) in build-bench/ and runs each one in a temporary home.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"
bash scripts/install-deps.sh
bash scripts/configure-build.sh build-bench -DVORLYN_BENCH=ON -DCMAKE_BUILD_TYPE=Release
# Each benchmark runs like a test, with its own temporary HOME and XDG folders, so that none
# writes into the real home.
for bench in build-bench/bench/*; do
    [ -x "$bench" ] || continue
    echo "== $(basename "$bench")"
    (cd build-bench && bash "$top/cmake/run-isolated.sh" "$top/$bench" "$@")
done
