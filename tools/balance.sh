#!/usr/bin/env bash
# Plays a week of automatic play on the packaged clean game data and writes the tables of
# docs/BALANCE.md from its milestones: the targets of the curve and whether each is met, the ages
# first reached, the big bangs and the levels. The tables go between the doc's two markers; the
# sentences around them that explain the curve are the doc's own. Run it after a change of
# client/gamedata/ that may move the curve and commit the doc with the change.
#
#   tools/balance.sh            # builds what is missing (build/release), plays, writes the doc
#   tools/balance.sh --print    # prints the tables instead
#
# VELMORA_BUILD_DIR names another build tree to play with (its headless game and resources are
# brought up to date first). The week is played with the automatic player's defaults and seed 1.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
print=0
case "${1:-}" in
    --print) print=1 ;;
    "") ;;
    *) echo "usage: tools/balance.sh [--print]" >&2; exit 2 ;;
esac

if [ -n "${VELMORA_BUILD_DIR:-}" ]; then
    build=$(cd "$VELMORA_BUILD_DIR" && pwd)
    cmake --build "$build" --target velmora_headless velmora_resources >&2
else
    "$root/tools/setup.sh" >&2
    "$root/tools/build.sh" build/release -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELMORA_BUILD_TESTS=OFF \
        -DVELMORA_BUILD_BENCH=OFF >&2
    build=$root/build/release
fi
game=$build/client/velmora_headless

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
# The doc's command: a fresh data folder, the manual clock, a week (168 h) of automatic play.
hours=168
"$game" --data-dir "$scratch/data" --clock 1800000000 --autoplay "$hours" --seed 1 >"$scratch/week" \
    2>"$scratch/log" || { tail -n 20 "$scratch/log" >&2; echo "the game ended with a failure status (a stall, or see its log above)" >&2; }

python3 - "$scratch/week" "$hours" >"$scratch/doc" <<'PY'
import sys

lines = [line.split() for line in open(sys.argv[1], encoding="utf-8") if line.strip()]
week_hours = int(sys.argv[2])
AGES = 15


def seconds(clock):
    h, m, s = (int(part) for part in clock.split(":"))
    return h * 3600 + m * 60 + s


def number(n):
    """A whole number with thin groups of three (2 740), as the tables have always shown them."""
    return f"{int(n):,}".replace(",", " ")


first = {}  # word -> time of its first line
ages = {}  # age type -> (time first reached, name)
levels = {}  # level -> time first reached
bangs = []  # (time, level after, experience gained, farthest age of the run)
farthest = 1
stalls = []
end = None
for words in lines:
    at, word, rest = words[0], words[1], words[2:]
    first.setdefault(word, at)
    if word == "age":
        age = int(rest[0])
        farthest = max(farthest, age)
        ages.setdefault(age, (at, " ".join(rest[1:])))
    elif word == "level":
        levels.setdefault(int(rest[0]), at)
    elif word == "bigbang":
        fields = dict(zip(rest[1::2], rest[2::2]))
        bangs.append((at, fields["level"], fields["gained"], farthest))
        farthest = 1
    elif word == "stalled":
        stalls.append(at)
    elif word == "end":
        end = dict(zip(rest[0::2], rest[1::2]))
        end["at"] = at

if end is None:
    sys.exit("the week has no end line: the game stopped early")


def within(word, limit):
    at = first.get(word)
    return (at, at is not None and seconds(at) <= limit)


def yes(met):
    return "yes" if met else "**no**"


out = []
w = out.append
w("## What the curve must show, and what it shows")
w("")
w("| goal | target | autoplay | met |")
w("|---|---|---|---|")
at, met = within("first-purchase", 60)
w(f"| first income object | within a minute | {at or 'never'} | {yes(met)} |")
at, met = within("first-research", 300)
w(f"| first research finished | within five minutes | {at or 'never'} | {yes(met)} |")
at = ages.get(2, (None,))[0]
w(f"| first age advance (Proterozoik) | within half an hour | {at or 'never'} | {yes(at and seconds(at) <= 1800)} |")
if bangs:
    at, level = bangs[0][0], bangs[0][1]
    w(f"| first big bang | within three hours | {at} (level {level}) | {yes(seconds(at) <= 3 * 3600)} |")
else:
    w("| first big bang | within three hours | never | **no** |")
last = max(ages) if ages else 1
if last >= AGES:
    shown = f"the last ({ages[AGES][1]}) at {ages[AGES][0]}"
else:
    shown = f"the farthest is age {last} ({ages[last][1]}) at {ages[last][0]}"
w(f"| every age reachable | all {AGES} within the week | {shown} | {yes(last >= AGES)} |")
stall = f"stalled at {stalls[0]}" if stalls else f"no stall in {week_hours} h"
w(f"| never stuck | no {6} h without a purchase, research or age | {stall} | {yes(not stalls)} |")
w("")
w("## Ages: when each was first reached")
w("")
w("| age | first reached |")
w("|---|---|")
for age in sorted(ages):
    w(f"| {age} {ages[age][1]} | {ages[age][0]} |")
w("")
w("## Big bangs")
w("")
w("| big bang | at | farthest age of the run | level after | experience gained |")
w("|---|---|---|---|---|")
for n, (at, level, gained, reach) in enumerate(bangs, 1):
    w(f"| {n} | {at} | {reach} | {level} | {number(gained)} |")
w("")
w(f"The week ends at {end['at']} in age {end['age']} at level {end['level']}, after {end['bigbangs']} big bangs.")
w("")
w("## Levels: when each was first reached")
w("")
w("| level | first reached |")
w("|---|---|")
for level in sorted(levels):
    w(f"| {level} | {levels[level]} |")
print("\n".join(out))
PY
if ((print)); then
    cat "$scratch/doc"
    exit 0
fi
doc=$root/docs/BALANCE.md
begin='<!-- tools/balance.sh: the tables below are its output -->'
end='<!-- end of the tables -->'
grep -qF "$begin" "$doc" && grep -qF "$end" "$doc" || { echo "$doc has no table markers" >&2; exit 1; }
awk -v begin="$begin" -v end="$end" -v tables="$scratch/doc" '
  $0 == begin { print; print ""; while ((getline line < tables) > 0) print line; print ""; skip = 1; next }
  $0 == end { skip = 0 }
  !skip { print }' "$doc" >"$scratch/BALANCE.md"
cp "$scratch/BALANCE.md" "$doc"
echo "docs/BALANCE.md: the tables written from the week" >&2
