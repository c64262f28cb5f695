#!/usr/bin/env bash
# Measures the CPU use of the windowed game under Xvfb: a fresh game with two kinds of income
# objects bought (so that the purses change every second), its window left open on the first
# screen for 30 s after 5 s of start-up, then the same minimised. Prints the share of one core.
# Usage: tools/window-cpu.sh [build tree, default build/test]
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
tree="$root/${1:-build/test}"
game="$tree/client/velmora"
headless="$tree/client/velmora_headless"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
printf 'tap 200\nbuy 1 single\nbuy 1 single\nbuy 2 single\nsave\n' |
  "$headless" --data-dir "$work/data" --script - >/dev/null 2>&1

measure() {
  xvfb-run -a "$game" --data-dir "$work/data" "$@" 2>"$work/log" &
  local pid=""
  for _ in $(seq 50); do
    pid=$(pgrep -f "^$game --data-dir $work/data" | head -1 || true)
    [[ -n "$pid" ]] && break
    sleep 0.1
  done
  sleep 5
  local tick a b c d t0 t1
  tick=$(getconf CLK_TCK)
  read -r a b < <(awk '{print $14, $15}' "/proc/$pid/stat")
  t0=$(date +%s.%N)
  sleep 30
  read -r c d < <(awk '{print $14, $15}' "/proc/$pid/stat")
  t1=$(date +%s.%N)
  kill -INT "$pid"
  wait || true
  awk -v used=$(((c + d) - (a + b))) -v tick="$tick" -v t0="$t0" -v t1="$t1" \
    'BEGIN { printf "%.2f %% of one core over %.1f s\n", 100 * used / tick / (t1 - t0), t1 - t0 }'
}
echo "open:      $(measure)"
echo "minimised: $(measure --minimized)"
