#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test (CMakePresets.json
# holds the configurations).
#   ./test.sh             the plain build (GCC, debug)
#   ./test.sh --sanitize  the same tests built with clang and AddressSanitizer,
#                         UndefinedBehaviorSanitizer and LeakSanitizer
set -euo pipefail
cd "$(dirname "$0")"

case "${1:-}" in
"") preset=debug ;;
--sanitize)
  preset=sanitize
  scripts/install-deps.sh clang-14 libclang-rt-14-dev
  ;;
*)
  echo "usage: ./test.sh [--sanitize]" >&2
  exit 2
  ;;
esac
scripts/install-deps.sh
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset"
ctest --preset "$preset" -j "$(nproc)"
