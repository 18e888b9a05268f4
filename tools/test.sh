#!/usr/bin/env bash
# Installs what is missing, builds everything (the game, the tests and the benchmarks) under
# AddressSanitizer and UndefinedBehaviorSanitizer into build-asan/, and runs every test with ctest.
# The optimised game and benchmarks are built by tools/play.sh and tools/bench.sh. JOBS=N caps the
# parallel build and test jobs (default: every core).
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/setup.sh
bash tools/check-includes.sh
bash tools/check-engine-words.sh
jobs="${JOBS:-$(nproc)}"

cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DDV_SANITIZE=ON -DDV_BUILD_TESTS=ON -DDV_BUILD_BENCH=ON >/dev/null
cmake --build build-asan -j"$jobs"

export ASAN_OPTIONS="detect_leaks=0:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
ctest --test-dir build-asan -j"$jobs" --output-on-failure --timeout 600
