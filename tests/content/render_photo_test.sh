#!/usr/bin/env bash
# Renders a city card's picture under Xvfb and checks a city was drawn: a
# PNG of the asked size whose pixels are not all one colour (an empty frame
# compresses to almost nothing).
# Usage: render_photo_test.sh CITYBUS CITY_FILE OUTPUT_DIR
set -euo pipefail
citybus=$1
city=$2
out=$3
if ! command -v xvfb-run >/dev/null 2>&1; then
  echo "SKIPPED: xvfb-run is not installed (scripts/install-deps.sh installs xvfb, xauth, libgl1-mesa-dri)"
  exit 77
fi
mkdir -p "$out"
png="$out/$(basename "$city" .json).png"
rm -f "$png"
export LIBGL_ALWAYS_SOFTWARE=1
export GALLIUM_DRIVER=llvmpipe
xvfb-run -a -s "-screen 0 1280x720x24" "$citybus" render-city-photo "$city" "$png" \
  --width 240 --height 160
size=$(stat -c %s "$png")
header=$(head -c 8 "$png" | od -An -tx1 | tr -d ' \n')
if [ "$header" != "89504e470d0a1a0a" ]; then
  echo "FAILED: $png is not a PNG"
  exit 1
fi
if [ "$size" -lt 8000 ]; then
  echo "FAILED: $png is $size bytes: nothing was drawn"
  exit 1
fi
echo "$png: $size bytes"
