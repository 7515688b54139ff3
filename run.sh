#!/usr/bin/env bash
# Installs what is missing, builds the panel and starts it, passing the
# arguments on (for example: ./run.sh --simulate kv4410,kv5820). The panel
# runs in the caller's working directory, where its settings files go.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)

"$here/scripts/install-deps.sh"
cmake -S "$here" -B "$here/build" -G Ninja -DCMAKE_BUILD_TYPE=Debug >/dev/null
cmake --build "$here/build" --target varnel
exec "$here/build/src/app/varnel" "$@"
