#!/usr/bin/env bash
# Installs what is missing, builds the panel and starts it, passing the
# arguments on (for example: ./run.sh --simulate kv4410,kv5820). The panel
# runs in the caller's working directory, where its settings files go.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)

"$here/scripts/install-deps.sh"
(cd "$here" && cmake --preset debug >/dev/null && cmake --build --preset debug --target varnel)
exec "$here/build/src/app/varnel" "$@"
