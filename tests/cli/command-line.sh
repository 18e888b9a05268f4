#!/usr/bin/env bash
# The command line as scripts use it: bad values are refused with the usage and exit code 2 before
# anything starts; a headless autoplayed run plays to its end, keeps its record in memory and ends
# standard output with its plain RUN line; a screenshot that cannot be written fails the run; the
# README's headless example works as written.
set -uo pipefail
game="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
# The player's own data folder lives under here for these runs.
export HOME="$work/home" XDG_DATA_HOME="$work/home/.local/share"
mkdir -p "$HOME"
fail() { echo "FAIL: $*"; exit 1; }
record_files() { find "$HOME" -name 'prefs.db*' | sort; }

# Refused values.
while IFS= read -r line; do
  eval "args=($line)"
  "$game" --headless "${args[@]}" >"$work/out" 2>"$work/err"
  code=$?
  [ "$code" -eq 2 ] || fail "'$line' exited $code, not 2: $(cat "$work/err")"
  grep -q "^Usage: dragon-volley" "$work/err" || fail "'$line' printed no usage"
  [ ! -s "$work/out" ] || fail "'$line' wrote to standard output"
done <<'CASES'
--data-dir ""
--scene ""
--screenshot ""
--boss
--autoplay --boss
--stage 3 --character 9999
CASES
[ -z "$(record_files)" ] || fail "a refused start touched the player's record: $(record_files)"

# A headless autoplayed run: to its end, in memory, the RUN line last and plain.
"$game" --headless --autoplay --stage 1 >"$work/out" 2>"$work/err"
code=$?
[ "$code" -eq 0 ] || fail "the autoplayed run exited $code: $(tail -5 "$work/err")"
last="$(tail -1 "$work/out")"
[[ "$last" =~ ^RUN\ stage=1\ boss=0\ turns=[0-9]+\ score=[0-9]+\ outcome=(clear|gameover)$ ]] ||
  fail "the last line on standard output is '$last'"
[ "$(wc -l <"$work/out")" -eq 1 ] || fail "standard output holds more than the RUN line: $(cat "$work/out")"
grep -q "RUN stage=" "$work/err" && fail "the RUN line went to the log too"
[ -z "$(record_files)" ] || fail "the autoplayed run touched the player's record: $(record_files)"

# With --data-dir the run keeps its record there.
"$game" --headless --autoplay --stage 1 --data-dir "$work/data" >"$work/out" 2>"$work/err" ||
  fail "the run with --data-dir failed: $(tail -5 "$work/err")"
[ -f "$work/data/prefs.db" ] || fail "the run with --data-dir kept no record there"

# A screenshot that cannot be written fails an autoplayed run too, and is logged once.
"$game" --headless --autoplay --stage 1 --screenshot "$work/no-such-folder/shot.png" >"$work/out" 2>"$work/err"
code=$?
[ "$code" -ne 0 ] || fail "an unwritten screenshot left the exit code at 0"
[ "$(grep -c "Screenshot" "$work/err")" -eq 1 ] || fail "the failed screenshot was not logged once: $(grep Screenshot "$work/err")"

# The README's example.
(cd "$work" && "$game" --headless --frames 600 --screenshot shot.png --data-dir "$work/readme" >/dev/null 2>"$work/err") ||
  fail "the README's example failed: $(tail -5 "$work/err")"
[ "$(head -c 8 "$work/shot.png" | od -An -tx1 | tr -d ' \n')" = "89504e470d0a1a0a" ] || fail "shot.png is not a PNG"
echo "command line as documented"
