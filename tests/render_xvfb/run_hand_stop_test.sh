#!/usr/bin/env bash
# A stop served by hand in a window under Xvfb, with the keyboard only: the
# key script hand_stop.keys starts line 1 of the fixture "handstop" with
# Enter, drives into the High Street bay with W and S reading the HUD's
# "Bay ahead" and speed, opens the doors with O, reads "Close the doors to
# drive" and closes them; the stop is served and the result screen opens.
# The pictures of the bay from 50 m, of the bus in the bay and of the
# notice are checked for detail and text. The same stop served with the mouse
# on the on-screen controls only (touch_stop.keys) names its pictures with
# the prefix "touch_".
# Usage: run_hand_stop_test.sh CITYBUS RENDER_CHECK CITY_FILE KEY_SCRIPT OUTPUT_DIR [PREFIX]
set -euo pipefail
citybus=$1
check=$2
city=$3
keys=$4
out=$5
prefix=${6:-}
# shellcheck source=xvfb_setup.sh
source "$(dirname "$0")/xvfb_setup.sh"
xvfb-run -a -s "-screen 0 1280x720x24" "$citybus" --city "$city" --line 1 --keys "$keys" \
  --screenshot "$out"
for picture in bay_50m in_the_bay close_the_doors served; do
  test -f "$out/$prefix$picture.png" || { echo "missing $prefix$picture.png"; exit 1; }
done
# The stop strip at the top ("Next stop", "Bay ahead" / "In the bay") and
# the instrument cluster's clock along the bottom.
"$check" --text-in 410,58,870,98 "$out/${prefix}"{bay_50m,in_the_bay,close_the_doors}.png
"$check" --text-in 785,635,860,670 "$out/${prefix}"{bay_50m,in_the_bay,close_the_doors}.png
# The stop's banner under the strip ("Close the doors to drive [O]").
"$check" --text-in 410,106,870,148 "$out/${prefix}close_the_doors.png"
echo "pictures in $out"
