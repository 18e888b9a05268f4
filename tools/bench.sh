#!/usr/bin/env bash
# Installs what is missing, builds the optimised game and benchmarks into build/ and runs every
# benchmark; each ends with its `RESULT <name>=<value> <unit>` lines.
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DDV_BUILD_TESTS=OFF >/dev/null
cmake --build build -j"$(nproc)"

for bench in build/bench/*; do
    [ -x "$bench" ] || continue
    echo "== $(basename "$bench")"
    "$bench"
done
