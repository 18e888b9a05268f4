#!/usr/bin/env bash
# Checks that a phone's CPU plays the same game. Three builds play a table of runs with the bot:
#   build/         x86-64 with the system Box2D: the build tools/play.sh makes and the tests stand on;
#   build-box2d/   x86-64 with Box2D compiled from its Debian source with the game's flags;
#   build-arm64/   ARM64 Linux, cross-built, Box2D from the same source (as a phone build has it), run
#                  under user-mode emulation (qemu-aarch64-static, no -L).
# A run is the same when all three print the same RUN lines (and RECORD line, for whole-game runs).
# Prints the runs that differ, the build and run times, a screenshot comparison, and ends with one
# line "N same, M different"; exits 1 when any differ. Not part of the test command: emulation is
# slow (several minutes in all).
#
#   tools/arm64-check.sh            installs what is missing (tools/setup.sh --arm64) first
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/setup.sh --arm64
box2d="$PWD/.deps/box2d"
jobs="${JOBS:-$(nproc)}"
[ "$jobs" -gt 6 ] && jobs=6

seconds_since() { awk -v s="$1" -v e="$(date +%s.%N)" 'BEGIN { printf "%.0f", e - s }'; }

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DDV_BUILD_TESTS=OFF >/dev/null
cmake --build build -j"$jobs" --target dragon-volley dv_assets >/dev/null
cmake -S . -B build-box2d -G Ninja -DCMAKE_BUILD_TYPE=Release -DDV_BUILD_TESTS=OFF -DDV_BUILD_BENCH=OFF \
    -DDV_BOX2D_SOURCE="$box2d" >/dev/null
cmake --build build-box2d -j"$jobs" --target dragon-volley dv_assets >/dev/null
start=$(date +%s.%N)
cmake -S . -B build-arm64 -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_TOOLCHAIN_FILE=cmake/aarch64-linux-gnu.cmake \
    -DDV_BUILD_TESTS=OFF -DDV_BUILD_BENCH=OFF -DDV_BOX2D_SOURCE="$box2d" >/dev/null
cmake --build build-arm64 -j"$jobs" --target dragon-volley dv_assets >/dev/null
echo "cross build: $(seconds_since "$start") s (nothing to do when it is up to date)"

# One run per entry: "stage seed [more options]", or "runs N seed" for N runs of the whole game from
# the splash. Stages whose number divides by six are boss stages; the bot fires the rocket whenever it
# is charged, so the longer runs have several.
runs=(
    "1 1" "2 3" "3 5" "4 7" "5 2" "6 4" "7 6" "8 8" "9 9" "10 11" "11 13" "12 7" "13 1" "14 2" "15 3"
    "16 4" "17 5" "18 6" "19 7" "20 8" "21 9" "22 10" "23 11" "24 12" "25 13" "26 14" "27 15" "28 16"
    "29 17" "30 18" "36 19" "48 20"
    # boss stages further on (54 is a long one, near two hundred turns) and boss runs of ordinary stages
    "54 21" "60 22" "72 23" "16 4 --boss" "40 24 --boss"
    # stronger characters: more balls, more rockets
    "45 25 --character 10" "40 3 --character 7" "55 5 --character 12" "66 6 --character 15"
    # fast-forwarded volleys
    "25 2 --speed 4"
    # the whole game from the splash: the tour, eggs, upgrades and four stages
    "runs 4 1"
)

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# play BUILD INDEX ENTRY OUT: one headless bot run with a record of its own in a fresh folder; its RUN
# and RECORD lines (wherever the game prints them) and the run's wall time go to OUT.
play() {
    local build="$1" index="$2" out="$4"
    read -r -a entry <<<"$3"
    local runner=() args=()
    [ "$build" = build-arm64 ] && runner=(qemu-aarch64-static)
    if [ "${entry[0]}" = runs ]; then
        args=(--runs "${entry[1]}" --seed "${entry[2]}")
    else
        args=(--stage "${entry[0]}" --seed "${entry[1]}" "${entry[@]:2}" --frames 200000)
    fi
    local begin lines
    begin=$(date +%s.%N)
    lines="$("${runner[@]}" "$build/dragon-volley" --headless --autoplay "${args[@]}" \
        --data-dir "$work/data-$build-$index" 2>&1 | grep -o 'RUN stage=.*\|RECORD .*' | tr '\n' ' ' || true)"
    printf '%s\n%s\n' "${lines:-no RUN line}" "$(seconds_since "$begin")" >"$out"
}

running=0
for i in "${!runs[@]}"; do
    for build in build build-box2d build-arm64; do
        play "$build" "$i" "${runs[$i]}" "$work/$build-$i" &
        running=$((running + 1))
        if [ "$running" -ge "$jobs" ]; then
            wait -n
            running=$((running - 1))
        fi
    done
done
wait

same=0 different=0
declare -A total=([build]=0 [build-box2d]=0 [build-arm64]=0)
for i in "${!runs[@]}"; do
    native="$(sed -n 1p "$work/build-$i")"
    source_built="$(sed -n 1p "$work/build-box2d-$i")"
    arm="$(sed -n 1p "$work/build-arm64-$i")"
    for build in build build-box2d build-arm64; do
        total[$build]=$(awk -v a="${total[$build]}" -v b="$(sed -n 2p "$work/$build-$i")" 'BEGIN { print a + b }')
    done
    if [ "$native" = "$arm" ] && [ "$native" = "$source_built" ] && [ "$native" != "no RUN line" ]; then
        same=$((same + 1))
    else
        different=$((different + 1))
        echo "${runs[$i]}: x86-64 '$native', x86-64 with Box2D from source '$source_built', ARM64 '$arm'"
    fi
done
echo "run time over ${#runs[@]} runs: ${total[build]} s natively, ${total[build-box2d]} s natively with" \
    "Box2D from source, ${total[build-arm64]} s emulated"

# Pictures are not expected to match exactly (software blending rounds edges differently); this says by
# how much they differ, for the record. The bot's first aim is on screen by frame 900.
for build in build build-arm64; do
    runner=()
    [ "$build" = build-arm64 ] && runner=(qemu-aarch64-static)
    "${runner[@]}" "$build/dragon-volley" --headless --autoplay --stage 12 --seed 7 --frames 900 \
        --data-dir "$work/shot-$build" --screenshot "$work/$build.png" >/dev/null 2>&1 || true
done
if [ -f "$work/build.png" ] && [ -f "$work/build-arm64.png" ]; then
    echo "screenshot (stage 12, seed 7, frame 900): $(python3 tools/png-diff.py "$work/build.png" "$work/build-arm64.png")"
fi
echo "$same same, $different different"
[ "$different" -eq 0 ]
