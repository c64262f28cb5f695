#!/usr/bin/env bash
# Builds and runs the development backend (velmora_dev_server) on 127.0.0.1 until Ctrl-C.
# Arguments go to it (--port N; default any free port, printed at start).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$root/tools/setup.sh" >&2
cmake -S "$root" -B "$root/build/devserver" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELMORA_BUILD_BENCH=OFF >/dev/null
cmake --build "$root/build/devserver" --target velmora_dev_server >&2
exec "$root/build/devserver/tools/devserver/velmora_dev_server" "$@"
