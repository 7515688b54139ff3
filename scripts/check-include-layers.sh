#!/usr/bin/env bash
# Checks that includes point down the layers of src/ only, and that the layers
# without Qt include no Qt header. Prints every include that breaks a rule.
#   scripts/check-include-layers.sh [SRC_DIR]
set -euo pipefail
src=${1:-$(dirname "$0")/../src}

# What each folder may include of ours, besides itself.
declare -A allowed=(
  [link]=""
  [sim]="link"
  [settings]="link"
  [pagelogic]="settings link"
  [cli]="pagelogic settings sim link"
  [emulation]="sim link"
  [controls]="resources"
  [panels]="controls pagelogic settings link resources"
  [app]="panels controls pagelogic settings sim link resources"
)
without_qt=(link sim settings pagelogic cli emulation)

status=0
for layer in "${!allowed[@]}"; do
  [ -d "$src/$layer" ] || { echo "missing layer folder: $src/$layer"; status=1; continue; }
  permitted=" $layer ${allowed[$layer]} "
  while IFS=: read -r file line include; do
    top=${include%%/*}
    if [[ "$include" != */* || "$permitted" != *" $top "* ]]; then
      echo "$file:$line: $layer may not include \"$include\""
      status=1
    fi
  done < <(grep -rnE --include='*.h' --include='*.cpp' --include='*.in' '^#include "' "$src/$layer" |
           sed -E 's/^([^:]+):([0-9]+):#include "([^"]+)".*/\1:\2:\3/')
done
for layer in "${without_qt[@]}"; do
  if grep -rnE --include='*.h' --include='*.cpp' '^#include <Q|Q_OBJECT' "$src/$layer"; then
    echo "^ $layer must build without Qt"
    status=1
  fi
done
[ $status -eq 0 ] && echo "includes follow the layers"
exit $status
