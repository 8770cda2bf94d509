#!/usr/bin/env bash
# Runs every libFuzzer target of a fuzz build for a while.
# Usage: scripts/fuzz.sh FUZZ_BUILD_DIR SECONDS
set -euo pipefail
build=${1:-build-fuzz}
seconds=${2:-60}
found=0
for target in "$build"/fuzz/fuzz_*; do
  [ -x "$target" ] && [ -f "$target" ] || continue
  found=1
  name=$(basename "$target")
  corpus="fuzz/corpus/${name#fuzz_}"
  work="$build/fuzz-work/$name"
  mkdir -p "$work"
  echo "== $name for ${seconds}s"
  "$target" -max_total_time="$seconds" -rss_limit_mb=1024 -timeout=5 "$work" "$corpus"
done
[ "$found" = 1 ] || echo "no fuzz targets"
