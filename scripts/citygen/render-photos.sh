#!/usr/bin/env bash
# Renders the city cards' pictures, content/CitiesPhotos/<photo>.png, with
# the game itself under Xvfb (Mesa's software renderer, the same picture on
# every machine).
# Usage: scripts/citygen/render-photos.sh [BUILD_DIR]   (after make build)
set -euo pipefail
build=${1:-build}
root=$(cd "$(dirname "$0")/../.." && pwd)
export LIBGL_ALWAYS_SOFTWARE=1
export GALLIUM_DRIVER=llvmpipe
for city in maplewood harborcity; do
  xvfb-run -a -s "-screen 0 1280x720x24" "$build/citybus" render-city-photo \
    "$root/content/cities/$city.json" "$root/content/CitiesPhotos/$city.png"
done
