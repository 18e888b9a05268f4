#!/usr/bin/env bash
# Kill storm for the player record: starts a writer on a data folder, SIGKILLs it at a random moment,
# opens the folder again and counts acknowledged writes that are gone. A second phase damages the
# store before each start, so the kill lands in the start-up restore, and counts starts after which
# the record (kept in the backup) was lost. Not part of the test suite: it takes a minute or two.
#
#   tools/prefs-kill-storm.sh [KILLS] [RESTORE_KILLS]     (defaults 400 and 300)
set -euo pipefail
cd "$(dirname "$0")/.."
kills="${1:-400}"
restore_kills="${2:-300}"

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DDV_BUILD_TESTS=OFF >/dev/null
cmake --build build -j8 --target dv_prefs_storm >/dev/null
storm="$PWD/build/dv_prefs_storm"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# A random pause of 0 to $1 milliseconds.
pause() { sleep "$(awk -v max="$1" -v r="$RANDOM" 'BEGIN { printf "%.3f", (r % (max + 1)) / 1000 }')"; }

# Phase 1: kills in the middle of a burst of writes.
dir="$work/writes"
mkdir -p "$dir"
acknowledged=0
lost=0
first=0
for ((round = 0; round < kills; ++round)); do
    "$storm" write "$dir" "$first" >"$work/acks" 2>/dev/null &
    pid=$!
    pause 60
    kill -KILL "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    read -r _ n _ m < <("$storm" check "$dir" "$work/acks")
    lost=$((lost + n))
    acknowledged=$((acknowledged + m))
    last="$(tail -n 1 "$work/acks" 2>/dev/null || true)"
    [[ "$last" =~ ^[0-9]+$ ]] && first=$((last + 1))
done
echo "writes: $lost of $acknowledged acknowledged writes lost over $kills kills"

# Phase 2: kills during the start-up restore of a damaged store.
dir="$work/restores"
mkdir -p "$dir"
"$storm" fill "$dir" 200
records_lost=0
during_start=0
mid_restore=0
for ((round = 0; round < restore_kills; ++round)); do
    head -c 16384 /dev/urandom >"$dir/prefs.db"
    rm -f "$dir/prefs.db-wal" "$dir/prefs.db-shm"
    "$storm" write "$dir" 0 >"$work/acks" 2>/dev/null &
    pid=$!
    pause 30
    kill -KILL "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    # No write acknowledged yet: the kill came while the game was still starting (restoring).
    [ -s "$work/acks" ] || during_start=$((during_start + 1))
    # The store moved aside and its copy not yet in place: the kill came inside the restore itself.
    if [ ! -e "$dir/prefs.db" ] || [ -e "$dir/prefs.db.restore.tmp" ]; then mid_restore=$((mid_restore + 1)); fi
    missing="$("$storm" base "$dir" 200)"
    [ "$missing" -ne 0 ] && records_lost=$((records_lost + 1))
    # Kept-aside copies pile up by design; clear them so the folder stays small.
    rm -f "$dir"/prefs.db.broken-*
done
echo "restores: the record was lost after $records_lost of $restore_kills kills of a start that restores a damaged store ($during_start of them before the first write, $mid_restore inside the restore itself)"
[ "$lost" -eq 0 ] && [ "$records_lost" -eq 0 ]
