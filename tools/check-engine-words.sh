#!/usr/bin/env bash
# The engine knows nothing of the game: fails when a word of the game (its name, characters, animation
# states, screens) shows up anywhere under engine/. The game passes such things in (settings,
# registrations) instead.
set -euo pipefail
cd "$(dirname "$0")/.."

words='dragon|volley|vitory|advent|\begg|\bboss|roket|rocket|ctrbase|ctrgame|gamedata|tutorial'
if hits=$(grep -rniE "$words" engine); then
    echo "Game words in engine/ (pass them in from the game instead):"
    echo "$hits"
    exit 1
fi
echo "engine/ is free of game words"
