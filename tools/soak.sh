#!/usr/bin/env bash
# Kills the headless game at random moments, N times over one data folder, and reports how the
# player's save fared: how many starts loaded it, how many found it unreadable (kept aside) or
# damaged, whether the save and the player's copy ever described different moments, and the largest
# loss of progress in game seconds (the game saves every 30 s of game time). Not part of CI.
#
# Usage: tools/soak.sh N [build dir, default build/test]
#        tools/soak.sh --autoplay N [build dir]
#
# Each run continues the game from the stored save's time with a script of taps and 5 s advances
# on a manual clock, so the game plays (and saves) as fast as the machine goes; after a random
# 0.05-1.5 s of wall time it is killed with SIGKILL. The progress reached is measured to the last
# "state" line the run printed (so the loss is known within 5 s); the progress kept is the stored
# save's SaveTimeStamp.
#
# With --autoplay each run is the automatic player (--autoplay, which saves every 30 s of real
# time) on the same data folder, killed with SIGKILL after a random 5-75 s of wall time; the loss
# is then measured in real seconds: from the last save the run reported ("LOGIC: SAVING GAME",
# logged once the store committed it), or from the run's start when it saved nothing, to the kill.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
autoplay=0
if [[ "${1:-}" == "--autoplay" ]]; then
  autoplay=1
  shift
fi
runs=${1:?usage: tools/soak.sh [--autoplay] N [build dir]}
build=${2:-build/test}
game="$root/$build/client/velmora_headless"
if [[ ! -x "$game" ]]; then
  "$root/tools/setup.sh"
  "$root/tools/build.sh" "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
command -v sqlite3 >/dev/null || { echo "tools/soak.sh reads the store with sqlite3 (apt-get install sqlite3)" >&2; exit 2; }

work=$(mktemp -d "${TMPDIR:-/tmp}/velmora-soak-XXXXXX")
trap 'rm -rf "$work"' EXIT
data="$work/data"
store="$data/device_store.sqlite3"
query() { sqlite3 -readonly "$store" "$1" 2>/dev/null || echo "error"; }

start=1800000000
loads=0 early=0 load_failures=0 unreadable=0 damaged=0 apart=0 max_loss=0 worst_run=0
for ((run = 1; run <= runs; ++run)); do
  if [[ -f "$store" ]]; then
    kept=$(query "SELECT json_extract(value, '\$.IterationData.SaveTimeStamp') FROM kv WHERE key = 'player_game_save'")
    [[ "$kept" =~ ^[0-9.e+]+$ ]] && start=$kept
  fi
  if ((autoplay)); then
    : >"$work/saved_at"
    started=$(date +%s.%N)
    # Each save line is stamped with the wall time it arrived at.
    "$game" --data-dir "$data" --autoplay 10000 > >(grep -c . >"$work/out") 2> >(
      while IFS= read -r line; do
        printf '%s\n' "$line"
        [[ "$line" == *"LOGIC: SAVING GAME"* ]] && date +%s.%N >"$work/saved_at"
      done >"$work/err"
    ) &
    pid=$!
    ms=$((5000 + RANDOM % 70001))
    sleep "$(printf '%d.%03d' $((ms / 1000)) $((ms % 1000)))"
    killed=$(date +%s.%N)
    kill -KILL "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    sleep 0.2 # the stamping loop reads the last lines
    last=$(cat "$work/saved_at")
    [[ -n "$last" ]] || last=$started
    loss=$(awk -v k="$killed" -v s="$last" 'BEGIN { printf "%.1f", k - s }')
    if awk -v l="$loss" -v m="$max_loss" 'BEGIN { exit !(l > m) }'; then
      max_loss=$loss
      worst_run=$run
    fi
  else
    yes $'tap 3\nadvance 5\nstate' | "$game" --data-dir "$data" --clock "$start" --script - >"$work/out" 2>"$work/err" &
    pid=$!
    ms=$((50 + RANDOM % 1451))
    sleep "$(printf '%d.%03d' $((ms / 1000)) $((ms % 1000)))"
    kill -KILL "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  fi

  if ((autoplay)); then
    states=$(grep -c 'Headless game started' "$work/err" || true)
  else
    states=$(grep -c '^{' "$work/out" || true)
  fi
  if grep -qE 'could not be loaded|another game is running|cannot open|cannot lock' "$work/err"; then
    ((++load_failures))
    echo "run $run: the game did not start: $(grep -E 'could not be loaded|another game|cannot' "$work/err" | head -1)" >&2
  elif ((states > 0)); then
    ((++loads))
  else
    ((++early))
  fi
  grep -q 'cannot be read' "$work/err" && ((++unreadable))

  check=$(query "PRAGMA integrity_check")
  [[ "$check" == "ok" ]] || { ((++damaged)); echo "run $run: integrity check: $check" >&2; }
  saved=$(query "SELECT json_extract(value, '\$.IterationData.SaveTimeStamp') FROM kv WHERE key = 'player_game_save'")
  save_player=$(query "SELECT json_extract(value, '\$.Player.Timestamp') FROM kv WHERE key = 'player_game_save'")
  copy_player=$(query "SELECT json_extract(value, '\$.Timestamp') FROM kv WHERE key = 'gs_player_save'")
  if [[ -n "$copy_player" && "$copy_player" != "$save_player" ]]; then
    ((++apart))
    echo "run $run: the save's player is of $save_player, its copy of $copy_player" >&2
  fi
  if ((!autoplay)) && [[ "$saved" =~ ^[0-9.e+]+$ ]]; then
    loss=$(awk -v a="$start" -v n="$states" -v s="$saved" 'BEGIN { l = a + 5 * n - s; printf "%.0f", l < 0 ? 0 : l }')
    if ((loss > max_loss)); then
      max_loss=$loss
      worst_run=$run
    fi
  fi
  ((run % 100 == 0)) && echo "after $run runs: loads $loads, largest loss ${max_loss} s" >&2
done

corrupt=$(query "SELECT count(*) FROM kv WHERE key LIKE 'player_game_save_corrupt_%'")
echo "runs:                 $runs"
echo "loads:                $loads (killed before the first state line: $early, failed starts: $load_failures)"
echo "unreadable saves:     $unreadable (kept aside in the store: $corrupt)"
echo "damaged store:        $damaged"
echo "save and copy apart:  $apart"
if ((autoplay)); then
  echo "largest loss:         ${max_loss} real seconds (run $worst_run; automatic play saves every 30 s of real time)"
else
  echo "largest loss:         ${max_loss} game seconds (run $worst_run; saves every 30 s, measured within 5 s)"
fi
[[ $load_failures -eq 0 && $unreadable -eq 0 && $damaged -eq 0 && $apart -eq 0 && "$corrupt" == "0" ]]
