#!/usr/bin/env bash
# Installs what is missing, builds, and runs the game. Arguments go to the game.
# With a display (DISPLAY or WAYLAND_DISPLAY set) the game opens its window, on your stored save
# unless --data-dir says otherwise. Without one it runs headless: without arguments it shows the
# game from a fresh install, a day of automatic play in a new, temporary data folder (the player's
# own save is not touched), one line per milestone. VELMORA_HEADLESS=1 asks for headless anyway.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$root/tools/setup.sh" >&2
"$root/tools/build.sh" build/release -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELMORA_BUILD_TESTS=OFF -DVELMORA_BUILD_BENCH=OFF \
  -DVELMORA_DEV_TOOLS=OFF >&2
window="$root/build/release/client/velmora"
game="$root/build/release/client/velmora_headless"
if [[ -x "$window" && -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" && "${VELMORA_HEADLESS:-0}" != 1 ]]; then
  exec "$window" "$@"
fi
if [[ $# -gt 0 ]]; then
  exec "$game" "$@"
fi
fresh=$(mktemp -d)
trap 'rm -rf "$fresh"' EXIT
echo "A fresh game, played automatically for 24 hours of game time (tools/play.sh --help for the options):" >&2
# The game's log goes to a file; its end is shown when the run fails.
status=0
"$game" --data-dir "$fresh" --autoplay 24 2>"$fresh/log" || status=$?
if [[ $status -ne 0 ]]; then
  tail -n 20 "$fresh/log" >&2
fi
exit "$status"
