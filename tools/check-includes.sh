#!/usr/bin/env bash
# Checks that the project's own includes point only downward: app/ -> game/ -> engine/ (each layer's
# tests included), and inside game/ the screens above frame/ (frame/ uses only itself and the drawn
# art's palette), scenes/ known only to the setup that registers them, and stages/ reaching the play
# field only through the interface it owns. Prints every include that points the wrong way and fails if there is one.
#   tools/check-includes.sh
set -euo pipefail
cd "$(dirname "$0")/.."

# Upward includes that are known and still to be turned around, as "file -> included header".
# Shrink this list; never grow it.
known=(
)

# Whether `file` may include the project header `header`: sets `reason` when it may not.
refusal() {
  local file="$1" header="$2"
  reason=""
  case "$file" in
  engine/* | tests/engine/*)
    case "$header" in game/* | app/*) reason="the engine knows nothing of the game or the app" ;; esac ;;
  tests/game/*)
    case "$header" in app/*) reason="a game test drives the game, not the app" ;; esac ;;
  game/*)
    case "$header" in app/*) reason="the game does not reach up into the app" ;; esac
    case "$file" in
      game/frame/*)
        case "$header" in
          game/frame/* | game/art/Palette.hpp) ;;
          game/*) reason="frame/ is the base: it includes no screen" ;;
        esac ;;
      game/stages/*)
        case "$header" in game/play/*) reason="stages/ meets the play field through its own StageField" ;; esac ;;
    esac
    case "$header" in
      game/scenes/*)
        case "$file" in game/scenes/* | game/GameSetup.cpp) ;; *) reason="only the setup knows the scenes" ;; esac ;;
    esac ;;
  esac
}

status=0
while IFS=: read -r file header; do
  refusal "$file" "$header"
  [ -z "$reason" ] && continue
  entry="$file -> $header"
  allowed=0
  for k in "${known[@]}"; do [ "$k" = "$entry" ] && allowed=1; done
  [ "$allowed" = 1 ] && continue
  echo "$entry: $reason"
  status=1
done < <(grep -rE --include='*.cpp' --include='*.hpp' '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' app game engine tests |
       sed -E 's/^([^:]*):[[:space:]]*#[[:space:]]*include[[:space:]]*"([^"]*)".*/\1:\2/' | sort)

# A known exception that no longer exists is taken off the list, so the list only ever shrinks.
for k in "${known[@]}"; do
  file="${k%% -> *}"
  header="${k##* -> }"
  if ! grep -qE "^[[:space:]]*#[[:space:]]*include[[:space:]]*\"$header\"" "$file" 2>/dev/null; then
  echo "$k: no longer included; remove it from the known list in tools/check-includes.sh"
  status=1
  fi
done

if [ "$status" = 0 ]; then echo "includes point downward"; fi
exit "$status"
