#!/usr/bin/env bash
# Installs what is missing, builds the benchmarks optimised (Release, no tests) and runs
# them. Every argument goes to Google Benchmark, e.g.
#   tools/bench.sh --benchmark_filter='Tick|Tap'
#   tools/bench.sh --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
# See docs/PERFORMANCE.md for what each benchmark measures and its target.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$root/tools/setup.sh"
dir="$root/build/bench"
cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELMORA_WITH_SDL=ON -DVELMORA_BUILD_TESTS=OFF \
  -DVELMORA_BUILD_BENCH=ON >/dev/null
# The benchmark target brings the packaged game data into <build>/resources with it.
cmake --build "$dir" --parallel "$(nproc)" --target velmora_bench
exec "$dir/bench/velmora_bench" "$@"
