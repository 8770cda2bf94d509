#!/usr/bin/env bash
# Renders the demo city under Xvfb and checks the screenshots.
# Usage: run_render_test.sh CITYBUS RENDER_CHECK OUTPUT_DIR
set -euo pipefail
citybus=$1
check=$2
out=$3
if ! command -v xvfb-run >/dev/null 2>&1; then
  echo "SKIPPED: xvfb-run is not installed (scripts/install-deps.sh installs xvfb, xauth, libgl1-mesa-dri)"
  exit 77
fi
# Only the demo's own pictures: the free drive's live in a folder below.
mkdir -p "$out"
rm -f "$out"/*.png
# Mesa's llvmpipe: the same pictures on every machine, no GPU needed.
export LIBGL_ALWAYS_SOFTWARE=1
export GALLIUM_DRIVER=llvmpipe
xvfb-run -a -s "-screen 0 1280x720x24" "$citybus" demo-render --screenshot "$out" --frames 6
"$check" --overlay "$out"/*.png
"$check" --darker "$out/night_chase.png" "$out/chase_day.png"
echo "screenshots in $out"
