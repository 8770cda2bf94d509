#!/usr/bin/env bash
# Runs every libFuzzer target of a fuzz build, sharing out a time budget.
# Usage: scripts/fuzz.sh FUZZ_BUILD_DIR SECONDS
# SECONDS is the whole run's time: each of the N targets gets SECONDS / N
# (at least 1), so adding a target does not lengthen CI.
set -euo pipefail
build=${1:-build-fuzz}
seconds=${2:-60}
targets=()
for target in "$build"/fuzz/fuzz_*; do
  [ -x "$target" ] && [ -f "$target" ] && targets+=("$target")
done
if [ ${#targets[@]} -eq 0 ]; then
  echo "no fuzz targets"
  exit 0
fi
share=$(( seconds / ${#targets[@]} ))
[ "$share" -ge 1 ] || share=1
for target in "${targets[@]}"; do
  name=$(basename "$target")
  corpus="fuzz/corpus/${name#fuzz_}"
  work="$build/fuzz-work/$name"
  mkdir -p "$work" "$corpus"
  echo "== $name for ${share}s"
  "$target" -max_total_time="$share" -rss_limit_mb=1024 -timeout=5 "$work" "$corpus"
done
