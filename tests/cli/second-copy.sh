#!/usr/bin/env bash
# A second copy of the game on a data folder that a running copy holds says so and exits non-zero,
# leaving the first copy's record as it was. The running copy is stood in for by a process holding
# the folder's lock the way the game does (flock on prefs.lock).
set -euo pipefail
game="$1"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT

# A first run makes the record.
"$game" --headless --data-dir "$dir" --frames 5 >/dev/null 2>&1
before="$(sha256sum "$dir/prefs.db" "$dir/prefs.db.bak")"

set +e
flock --nonblock "$dir/prefs.lock" "$game" --headless --data-dir "$dir" --frames 5 >"$dir/out" 2>"$dir/err"
code=$?
set -e
if [ "$code" -eq 0 ]; then
  echo "FAIL: the second copy exited 0"; cat "$dir/err"; exit 1
fi
if ! grep -q "is in use by another copy of the game" "$dir/err"; then
  echo "FAIL: the second copy did not say the folder is in use:"; cat "$dir/err"; exit 1
fi
if [ "$(sha256sum "$dir/prefs.db" "$dir/prefs.db.bak")" != "$before" ]; then
  echo "FAIL: the second copy changed the record"; exit 1
fi
echo "second copy refused with exit code $code"
