#!/usr/bin/env bash
# Builds the libFuzzer targets with clang under ASan+UBSan in build-fuzz/ and runs each one for
# a while (FUZZ_SECONDS, default 60). New crash inputs land in build-fuzz/fuzz/<target>-crashes/;
# keep them as regression cases in the library's tests/data folder.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"
bash scripts/install-deps.sh
CC=clang CXX=clang++ bash scripts/configure-build.sh build-fuzz -DVORLYN_FUZZ=ON -DVORLYN_SANITIZE=ON \
    -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS=-fsanitize=fuzzer-no-link
seconds=${FUZZ_SECONDS:-60}
export ASAN_OPTIONS="detect_leaks=0"
for fuzzer in build-fuzz/fuzz/*; do
    [ -x "$fuzzer" ] || continue
    name=$(basename "$fuzzer")
    mkdir -p "build-fuzz/fuzz/$name-corpus" "build-fuzz/fuzz/$name-crashes"
    echo "== $name for ${seconds}s"
    # Start from the kept inputs (tests/data/<name>) so coverage does not begin from nothing;
    # new inputs go to the build folder's corpus only.
    seeds=()
    while IFS= read -r dir; do seeds+=("$dir"); done < <(find . -path ./build\* -prune -o -type d -name "$name" -path '*/tests/data/*' -print)
    "$fuzzer" -max_total_time="$seconds" -artifact_prefix="build-fuzz/fuzz/$name-crashes/" \
        "build-fuzz/fuzz/$name-corpus" "${seeds[@]}"
done
