#!/usr/bin/env bash
# Renders the buses' pictures for the garage and the lines panel,
# content/VehicleRenders/<bus>.png, with the game itself under Xvfb (Mesa's
# software renderer, the same picture on every machine).
# Usage: scripts/render-buses.sh [BUILD_DIR]   (after make build)
set -euo pipefail
build=${1:-build}
root=$(cd "$(dirname "$0")/.." && pwd)
export LIBGL_ALWAYS_SOFTWARE=1
export GALLIUM_DRIVER=llvmpipe
for n in 1 2 3 4 5; do
  xvfb-run -a -s "-screen 0 1280x720x24" "$build/citybus" render-bus-photo \
    "buses/bus$n" "$root/content/VehicleRenders/bus$n.png" --width 480 --height 240
done
