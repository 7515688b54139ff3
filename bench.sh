#!/usr/bin/env bash
# Builds the benchmarks in Release and prints each figure: the link's own
# costs, the panel's start-up and tab changes (offscreen), and the peak
# memory of the main window against a minimal Qt dialog.
set -euo pipefail
cd "$(dirname "$0")"

scripts/install-deps.sh libbenchmark-dev
cmake --preset release -DVARNEL_BENCH=ON >/dev/null
cmake --build --preset release --target varnel_link_bench varnel_settings_bench varnel_cli_bench varnel_ui_bench varnel_startup_memory

echo "== link"
build-release/bench/varnel_link_bench --benchmark_repetitions=3 --benchmark_report_aggregates_only=true
echo "== settings files"
build-release/bench/varnel_settings_bench --benchmark_repetitions=3 --benchmark_report_aggregates_only=true
echo "== varnelctl on boxes answering 20 ms late"
build-release/bench/varnel_cli_bench --benchmark_repetitions=3 --benchmark_report_aggregates_only=true
echo "== panel (offscreen)"
build-release/bench/varnel_ui_bench --benchmark_repetitions=3 --benchmark_report_aggregates_only=true 2>/dev/null
echo "== peak memory at the first painted frame (KiB, best of 3)"
for window in main minimal; do
  best=
  for _ in 1 2 3; do
    kib=$(build-release/bench/varnel_startup_memory "$window" 2>/dev/null)
    if [ -z "$best" ] || [ "$kib" -lt "$best" ]; then best=$kib; fi
  done
  echo "$window $best"
done
