#!/usr/bin/env bash
# The style and static checks CI runs besides the tests: clang-format on
# every C++ file, and clang-tidy (the checks in .clang-tidy) on every source
# file under src/, against the debug build's compile commands.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh clang-format clang-tidy
echo "== clang-format"
git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run -Werror
echo "== clang-tidy"
cmake --preset debug >/dev/null
# The generated moc and resource files must exist before clang-tidy reads
# the sources that include them.
cmake --build --preset debug --target varnel_ui_autogen varnel_panels_autogen varnel_controls_autogen >/dev/null
run-clang-tidy -quiet -p build "$(pwd)/src/.*\.cpp$" >build/clang-tidy.log 2>&1 || {
  grep -E 'warning:|error:' build/clang-tidy.log | sort -u
  echo "clang-tidy found problems (build/clang-tidy.log)" >&2
  exit 1
}
echo "clang-tidy: no findings"
