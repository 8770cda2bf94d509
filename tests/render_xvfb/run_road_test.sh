#!/usr/bin/env bash
# The Kingsway with its own traffic under Xvfb: the bus stood at the
# roadside of its busiest stretch, pictured from behind with the cars going
# by and from high above. The game fails the run when a picture shows fewer
# than three route-map cars driving near the bus; render_check then tells
# blank or broken pictures from real ones.
# Usage: run_road_test.sh CITYBUS RENDER_CHECK OUTPUT_DIR
set -euo pipefail
citybus=$1
check=$2
out=$3
# shellcheck source=xvfb_setup.sh
source "$(dirname "$0")/xvfb_setup.sh"
xvfb-run -a -s "-screen 0 1280x720x24" "$citybus" --screenshot "$out" --road --city cities/highway
for view in road_traffic road_overview; do
  test -f "$out/$view.png" || { echo "missing $view.png"; exit 1; }
done
"$check" "$out"/road_{traffic,overview}.png
"$check" --differ "$out/road_overview.png" "$out/road_traffic.png"
echo "screenshots in $out"
