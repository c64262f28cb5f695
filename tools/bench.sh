#!/usr/bin/env bash
# Installs what is missing, builds the benchmarks optimised (Release, no tests) and runs them,
# printing the table of docs/PERFORMANCE.md: the machine and its load, then per benchmark its
# figure, its target (bench/Targets.cpp: one line per benchmark), whether it is met, its
# allocations and the load average when it was taken. Every other argument goes to Google
# Benchmark, e.g.
#   tools/bench.sh --benchmark_filter='Tick|Tap'
#   tools/bench.sh --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#   tools/bench.sh --write-doc ...   # also puts the table into docs/PERFORMANCE.md
#   tools/bench.sh --console ...     # Google Benchmark's own report instead of the table
# JOBS=N limits the build's parallel jobs (default: the number of cores).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
write_doc=0
table=(--table)
args=()
for arg in "$@"; do
  case "$arg" in
    --write-doc) write_doc=1 ;;
    --console) table=() ;;
    *) args+=("$arg") ;;
  esac
done
if ((write_doc)) && ((${#table[@]} == 0)); then
  echo "--write-doc needs the table (not --console)" >&2
  exit 2
fi
"$root/tools/setup.sh"
dir="$root/build/bench"
cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELMORA_WITH_SDL=ON -DVELMORA_BUILD_TESTS=OFF \
  -DVELMORA_BUILD_BENCH=ON >/dev/null
# The benchmark target brings the packaged game data into <build>/resources and the game's
# executables (the whole-run benchmarks start them) with it.
cmake --build "$dir" --parallel "${JOBS:-$(nproc)}" --target velmora_bench
commit=$(git -C "$root" rev-parse --short HEAD 2>/dev/null || echo unknown)
# Documents (the table's own file among them) do not count as a change of the code.
git -C "$root" diff --quiet HEAD -- . ':!*.md' 2>/dev/null || commit+=" with local changes"
export VELMORA_BENCH_COMMIT="$commit"
if ((!write_doc)); then
  exec "$dir/bench/velmora_bench" "${table[@]}" "${args[@]}"
fi
out=$(mktemp)
trap 'rm -f "$out"' EXIT
"$dir/bench/velmora_bench" --table "${args[@]}" | tee "$out"
doc="$root/docs/PERFORMANCE.md"
begin='<!-- tools/bench.sh --write-doc: the table below is its output -->'
end='<!-- end of the table -->'
grep -qF "$begin" "$doc" && grep -qF "$end" "$doc" || { echo "$doc has no table markers" >&2; exit 1; }
awk -v begin="$begin" -v end="$end" -v table="$out" '
  $0 == begin { print; while ((getline line < table) > 0) print line; skip = 1; next }
  $0 == end { skip = 0 }
  !skip { print }' "$doc" >"$doc.new"
mv "$doc.new" "$doc"
echo "docs/PERFORMANCE.md: table written" >&2
