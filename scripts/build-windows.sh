#!/usr/bin/env bash
# Cross-builds for 64-bit Windows what has no Qt — the link, the settings
# files, the simulated boxes, the page logic, varnelctl.exe and their tests —
# into build-windows/ with mingw-w64, statically linked, and runs the tests
# under wine. Installs what it needs.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh g++-mingw-w64-x86-64-posix wine64
# wine keeps its settings in a prefix of its own, made on the first run.
export WINEPREFIX=${WINEPREFIX:-$HOME/.wine-varnel}
export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}
if [ ! -d "$WINEPREFIX" ]; then
  echo "== making the wine prefix $WINEPREFIX"
  wineboot --init
  wineserver --wait
fi
cmake --preset windows >/dev/null
cmake --build --preset windows
ctest --preset windows -j "$(nproc)"
echo "varnelctl for Windows: build-windows/src/cli/varnelctl.exe"
