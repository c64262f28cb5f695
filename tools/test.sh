#!/usr/bin/env bash
# Installs what is missing, checks formatting, builds and runs every test: once in a normal
# build (and the windowed game in a real window under Xvfb), once under AddressSanitizer +
# UndefinedBehaviorSanitizer in a headless build without SDL; then checks that no Markdown page
# repeats itself (tools/docs_check.py).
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

echo "== the window under Xvfb: 120 frames, a tap, a screenshot"
window=$(mktemp -d)
printf 'frames 120\nclick Canvas/TapArea\nframes 1\nstate\nscreenshot %s/window.png\n' "$window" |
  xvfb-run -a build/test/client/velmora --data-dir "$window/data" --clock 1800000000 --script - \
    >"$window/out" 2>"$window/err" || { tail -n 30 "$window/err" >&2; exit 1; }
if ! grep -q '"Jules":1.0' "$window/out" || [[ ! -s "$window/window.png" ]]; then
  echo "the windowed game did not take the tap or the screenshot" >&2
  tail -n 30 "$window/err" >&2
  exit 1
fi
grep -m1 '^\[info\] Window' "$window/err" || true
rm -rf "$window"

echo "== build and test (ASan+UBSan, headless: no SDL)"
tools/build.sh build/asan -DCMAKE_BUILD_TYPE=Debug -DVELMORA_SANITIZE=ON -DVELMORA_WITH_SDL=OFF -DVELMORA_BUILD_BENCH=OFF
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build/asan --output-on-failure --parallel "$jobs"

echo "== docs: no run of twelve words written twice within one page"
tools/docs_check.py --self-check
tools/docs_check.py

# A build must never change the work tree.
if [[ "$(tree_state || true)" != "$before" ]]; then
  echo "The build changed the work tree:" >&2
  git status --short >&2
  exit 1
fi
