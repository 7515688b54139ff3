#!/usr/bin/env bash
# The checks of what an install brings along; each exits non-zero with what
# it found.
#   scripts/check-packaging.sh desktop|metainfo FILE
#   scripts/check-packaging.sh man PAGE...
#   scripts/check-packaging.sh completion FILE
set -uo pipefail
check=$1
shift

case $check in
desktop)
  # Valid, and without a warning or a hint.
  found=$(desktop-file-validate "$1" 2>&1)
  status=$?
  [ $status -eq 0 ] && [ -z "$found" ] || { echo "$found"; exit 1; }
  ;;
metainfo)
  found=$(appstreamcli validate --no-net --pedantic --no-color "$1" 2>&1)
  status=$?
  echo "$found"
  [ $status -eq 0 ] && ! grep -qE '^[EWIP]: ' <<<"$found" || exit 1
  ;;
man)
  for page in "$@"; do
    found=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)
    [ -z "$found" ] || { echo "$page: $found"; exit 1; }
  done
  ;;
completion)
  # The script loads in bash and completes a command, a setting and a value.
  got=$(bash -c '
    source "$1" || exit 1
    complete -p varnelctl >/dev/null || exit 1
    ask() { COMP_WORDS=("$@"); COMP_CWORD=$(($# - 1)); COMPREPLY=(); _varnelctl; echo "${COMPREPLY[*]}"; }
    ask varnelctl sta
    ask varnelctl --device 2 set ov
    ask varnelctl set av-output P
    ask varnelctl set hdmi-color-space YUV
  ' bash "$1")
  expected=$'status\noverlays\nPAL\nYUV\\ 4:2:2 YUV\\ 4:4:4'
  [ "$got" = "$expected" ] || { echo "completed:"; echo "$got"; echo "expected:"; echo "$expected"; exit 1; }
  ;;
*)
  echo "usage: $0 desktop|metainfo|man|completion FILE..." >&2
  exit 2
  ;;
esac
