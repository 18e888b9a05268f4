#!/usr/bin/env bash
# Installs what is missing, builds the optimised game and starts it.
# With no display, the game runs headless (the bot plays a run) and says so.
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DDV_BUILD_TESTS=OFF >/dev/null
cmake --build build -j"$(nproc)"

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found: running the game headless (the bot plays stage 1, no window)."
  # The run ends the app with its RUN line; the frame limit is only a backstop.
  exec ./build/dragon-volley --headless --autoplay --stage 1 --frames 200000 "$@"
fi
exec ./build/dragon-volley "$@"
