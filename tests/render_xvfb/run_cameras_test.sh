#!/usr/bin/env bash
# Drives the first city's first line under Xvfb and checks the pictures of
# every camera of the bus and of the map: each camera shows its own view
# (none the chase's), the mini-map, the big map, the in-cab map and the line
# preview show the route line in its colour, and on the driving maps it runs
# from the bus (the picture's middle).
# Usage: run_cameras_test.sh CITYBUS RENDER_CHECK OUTPUT_DIR
set -euo pipefail
citybus=$1
check=$2
out=$3
# shellcheck source=xvfb_setup.sh
source "$(dirname "$0")/xvfb_setup.sh"
xvfb-run -a -s "-screen 0 1280x720x24" "$citybus" --screenshot "$out" --cameras
views="Chase WheelPosition Follow DoorView HighView bus_stop garage"
for view in $views; do
  test -f "$out/camera_$view.png" || { echo "missing camera_$view.png"; exit 1; }
done
for map in minimap big_map cab_map line_preview; do
  test -f "$out/$map.png" || { echo "missing $map.png"; exit 1; }
done
"$check" "$out"/*.png
for view in $views; do
  [ "$view" = Chase ] || "$check" --differ "$out/camera_$view.png" "$out/camera_Chase.png"
done
# The route line's colour (0.1, 0.48, 1.0): in each map's picture, and round
# the bus in the middle of the driving maps.
line=26,122,255
"$check" --colour-in 1034,472,1258,696 "$line" 150 "$out/minimap.png"
"$check" --colour-in 1121,559,1171,609 "$line" 20 "$out/minimap.png"
"$check" --colour-in 340,65,940,665 "$line" 300 "$out/big_map.png"
"$check" --colour-in 615,345,665,395 "$line" 20 "$out/big_map.png"
"$check" --colour-in 975,455,1205,685 "$line" 150 "$out/cab_map.png"
"$check" --colour-in 978,353,1122,497 "$line" 40 "$out/line_preview.png"
echo "screenshots in $out"
