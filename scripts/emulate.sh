#!/usr/bin/env bash
# Runs a program with converter boxes emulated at the kernel boundary: they
# show up as USB HID devices with /dev/hidraw nodes (beside a keyboard), so
# varnel and varnelctl reach them through their real hidapi backend.
#   scripts/emulate.sh SPEC [--log FILE] -- COMMAND [ARG...]
# SPEC is what --simulate takes, e.g. "kv4410:name=Studio A,kv5820:pc=off";
# --log FILE appends every report the boxes receive, as --sim-log does. The
# debug build's varnel-emulate, varnelctl and varnel are built first.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

"$root/scripts/install-deps.sh"
(
  cd "$root"
  cmake --preset debug >/dev/null
  cmake --build --preset debug --target varnel-emulate varnelctl varnel >&2
)
exec umockdev-wrapper "$root/build/tools/emulate/varnel-emulate" "$@"
