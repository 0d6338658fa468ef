#!/usr/bin/env bash
# Builds the benchmarks (Release) in build-bench/ and runs each one.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"
bash scripts/install-deps.sh
bash scripts/configure-build.sh build-bench -DVORLYN_BENCH=ON -DCMAKE_BUILD_TYPE=Release
for bench in build-bench/bench/*; do
    [ -x "$bench" ] || continue
    echo "== $(basename "$bench")"
    (cd build-bench && QT_QPA_PLATFORM=offscreen "../$bench" "$@")
done
