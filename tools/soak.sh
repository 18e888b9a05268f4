#!/usr/bin/env bash
# The long soak: the bot plays 2,000 turns (or the number given) across stages 1 to 30 and their
# bosses, headless, under AddressSanitizer and UndefinedBehaviorSanitizer. It fails on a volley or a
# turn change that never ends, a pooled copy that is never given back, a ball that never leaves the
# launcher, or any error in the log. The test suite runs the same soak with 300 turns.
#   tools/soak.sh [turns]
set -euo pipefail
cd "$(dirname "$0")/.."

turns="${1:-2000}"
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DDV_SANITIZE=ON -DDV_BUILD_TESTS=ON -DDV_BUILD_BENCH=ON >/dev/null
cmake --build build-asan -j"$(nproc)" --target game_tests

export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null
export ASAN_OPTIONS="detect_leaks=0:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
DV_SOAK_TURNS="$turns" ./build-asan/game_tests --gtest_filter='PlaySoakTest.*'
