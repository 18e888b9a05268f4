#!/usr/bin/env bash
# Checks that a phone's CPU plays the same game: cross-builds the game for ARM64 Linux (build-arm64/),
# plays a table of stage/seed pairs with the bot under user-mode emulation (qemu-aarch64-static, no -L)
# and natively (build/), and compares each run's RUN line. Prints the pairs that differ and ends with
# one line "N same, M different"; exits 1 when any differ. Not part of the test command: emulation is
# slow (a few minutes in all).
#
#   tools/arm64-check.sh            installs what is missing (tools/setup.sh --arm64) first
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/setup.sh --arm64
jobs="$(nproc)"
[ "$jobs" -gt 8 ] && jobs=8

# The native build is the one tools/play.sh makes.
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DDV_BUILD_TESTS=OFF >/dev/null
cmake --build build -j"$jobs" --target dragon-volley dv_assets >/dev/null
start=$(date +%s.%N)
cmake -S . -B build-arm64 -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_TOOLCHAIN_FILE=cmake/aarch64-linux-gnu.cmake \
    -DDV_BUILD_TESTS=OFF -DDV_BUILD_BENCH=OFF >/dev/null
cmake --build build-arm64 -j"$jobs" --target dragon-volley dv_assets >/dev/null
echo "cross build: $(awk -v s="$start" -v e="$(date +%s.%N)" 'BEGIN { printf "%.0f", e - s }') s"

# stage:seed. Stages with a number divisible by six are boss stages.
pairs=(1:1 2:3 3:5 4:7 5:2 6:4 7:6 8:8 9:9 10:11 11:13 12:7 13:1 14:2 15:3 16:4
       17:5 18:6 19:7 20:8 21:9 22:10 23:11 24:12 25:13 26:14 27:15 28:16 29:17 30:18 36:19 48:20)

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# play BUILD STAGE SEED OUT: one headless bot run with a record of its own in a fresh folder; the RUN
# line (wherever the game prints it) and the run's wall time go to OUT.
play() {
    local build="$1" stage="$2" seed="$3" out="$4"
    local runner=()
    [ "$build" = build-arm64 ] && runner=(qemu-aarch64-static)
    local data="$work/data-$build-$stage-$seed"
    local begin end line
    begin=$(date +%s.%N)
    line="$("${runner[@]}" "$build/dragon-volley" --headless --autoplay --stage "$stage" --seed "$seed" \
        --frames 200000 --data-dir "$data" 2>&1 | grep -o 'RUN stage=.*' | tail -n 1 || true)"
    end=$(date +%s.%N)
    printf '%s\n%s\n' "${line:-no RUN line}" "$(awk -v s="$begin" -v e="$end" 'BEGIN { printf "%.2f", e - s }')" >"$out"
}

running=0
for pair in "${pairs[@]}"; do
    stage="${pair%%:*}" seed="${pair##*:}"
    for build in build build-arm64; do
        play "$build" "$stage" "$seed" "$work/$build-$stage-$seed" &
        running=$((running + 1))
        if [ "$running" -ge "$jobs" ]; then wait -n; running=$((running - 1)); fi
    done
done
wait

same=0 different=0 native_time=0 arm_time=0
for pair in "${pairs[@]}"; do
    stage="${pair%%:*}" seed="${pair##*:}"
    native="$(sed -n 1p "$work/build-$stage-$seed")"
    arm="$(sed -n 1p "$work/build-arm64-$stage-$seed")"
    native_time=$(awk -v a="$native_time" -v b="$(sed -n 2p "$work/build-$stage-$seed")" 'BEGIN { print a + b }')
    arm_time=$(awk -v a="$arm_time" -v b="$(sed -n 2p "$work/build-arm64-$stage-$seed")" 'BEGIN { print a + b }')
    if [ "$native" = "$arm" ] && [ "$native" != "no RUN line" ]; then
        same=$((same + 1))
    else
        different=$((different + 1))
        echo "stage $stage seed $seed: x86-64 '$native', ARM64 '$arm'"
    fi
done
echo "run time: $native_time s natively, $arm_time s emulated, over ${#pairs[@]} runs"

# Pictures are not expected to match exactly (software blending rounds edges differently); this says by
# how much they differ, for the record.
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
