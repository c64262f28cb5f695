#!/usr/bin/env bash
# Installs what is missing, builds optimised, and runs the benchmarks. Arguments go to Google Benchmark.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$root/tools/setup.sh"
"$root/tools/build.sh" build/bench -DCMAKE_BUILD_TYPE=Release -DVELMORA_BUILD_TESTS=OFF
exec "$root/build/bench/bench/velmora_bench" "$@"
