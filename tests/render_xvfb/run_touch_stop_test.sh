#!/usr/bin/env bash
# A stop served in a window under Xvfb with the mouse on the on-screen
# controls only (touch_stop.keys): the lines panel's Start button, the
# pedals into the High Street bay, the stop panel's door button to open the
# doors and close them; the stop is served and the line's results open.
# The pictures of the bay from 50 m and of the open doors are checked for
# the HUD's texts and the bus's buttons at the top.
# Usage: run_touch_stop_test.sh CITYBUS RENDER_CHECK CITY_FILE KEY_SCRIPT OUTPUT_DIR
set -euo pipefail
citybus=$1
check=$2
city=$3
keys=$4
out=$5
# shellcheck source=xvfb_setup.sh
source "$(dirname "$0")/xvfb_setup.sh"
xvfb-run -a -s "-screen 0 1280x720x24" "$citybus" --city "$city" --line 1 --keys "$keys" \
  --screenshot "$out"
for picture in touch_bay_50m touch_doors_open touch_served; do
  test -f "$out/$picture.png" || { echo "missing $picture.png"; exit 1; }
done
# The driving overlay (speed, stop, "Bay ahead" / "In the bay") left.
"$check" --text-in 16,394,316,544 "$out"/{touch_bay_50m,touch_doors_open}.png
# The stop's banner across the top middle ("Close the doors to drive [O]").
"$check" --text-in 330,122,950,178 "$out/touch_doors_open.png"
echo "pictures in $out"
