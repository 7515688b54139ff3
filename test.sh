#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test.
#   ./test.sh             the plain build (GCC, debug)
#   ./test.sh --sanitize  the same tests built with clang and AddressSanitizer,
#                         UndefinedBehaviorSanitizer and LeakSanitizer
set -euo pipefail
cd "$(dirname "$0")"

case "${1:-}" in
"")
  scripts/install-deps.sh
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Debug
  cmake --build build
  ctest --test-dir build --output-on-failure -j "$(nproc)"
  ;;
--sanitize)
  scripts/install-deps.sh clang-14 libclang-rt-14-dev
  CC=clang-14 CXX=clang++-14 cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVARNEL_SANITIZE=ON
  cmake --build build-sanitize
  export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1
  export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
  ctest --test-dir build-sanitize --output-on-failure -j "$(nproc)"
  ;;
*)
  echo "usage: ./test.sh [--sanitize]" >&2
  exit 2
  ;;
esac
