#!/usr/bin/env bash
# Builds the tests under ThreadSanitizer (headless, no benchmarks) in build/tsan and runs the tests
# of everything that crosses threads: the HTTP client, the loopback servers, the client transport,
# the engine's sender, the main-thread dispatcher and the log sink. Not part of tools/test.sh.
# Extra arguments go to ctest (for example -R HttpClient).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
tools/setup.sh
tools/build.sh build/tsan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELMORA_SANITIZE_THREAD=ON -DVELMORA_WITH_SDL=OFF \
  -DVELMORA_BUILD_BENCH=OFF
TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 suppressions=$root/tools/tsan.supp" \
  ctest --test-dir build/tsan --output-on-failure --parallel "$(nproc)" \
  -R 'HttpClient|NetworkManager|EngineRequest|HeadlessProcess|MainThreadDispatcher|LogSink' "$@"
