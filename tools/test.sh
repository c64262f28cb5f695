#!/usr/bin/env bash
# Installs what is missing, checks formatting, builds and runs every test: once in a normal
# build, once under AddressSanitizer + UndefinedBehaviorSanitizer in a headless build without SDL.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
tools/setup.sh
tools/format.sh --check
# What the work tree looks like before building: the build must leave it exactly so.
tree_state() { [[ -d .git ]] && { git status --porcelain; git diff; } | sha256sum; }
before=$(tree_state || true)

jobs=$(nproc)
echo "== build and test (RelWithDebInfo)"
tools/build.sh build/test -DCMAKE_BUILD_TYPE=RelWithDebInfo
ctest --test-dir build/test --output-on-failure --parallel "$jobs"

echo "== build and test (ASan+UBSan, headless: no SDL)"
tools/build.sh build/asan -DCMAKE_BUILD_TYPE=Debug -DVELMORA_SANITIZE=ON -DVELMORA_WITH_SDL=OFF -DVELMORA_BUILD_BENCH=OFF
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build/asan --output-on-failure --parallel "$jobs"

# A build must never change the work tree.
if [[ "$(tree_state || true)" != "$before" ]]; then
  echo "The build changed the work tree:" >&2
  git status --short >&2
  exit 1
fi
