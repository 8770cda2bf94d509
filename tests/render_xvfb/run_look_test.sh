#!/usr/bin/env bash
# How the game looks, kept as pictures under OUTPUT_DIR: every panel over
# Harbor City (the lines panel, the line's HUD, the stop panel, the ticket
# desk mid-sale, both result pages, the HUD's crash notice, pause, end and
# lost panels) and the city's views, each panel checked
# by the game for pictures that are missing and texts that overlap or spill;
# with a size other than 1280x720 the panels alone are drawn (their texts
# are what a larger window changes); at 1280x720 also every bus model, and
# the driving HUD's pictures (at a stop, over the cab's view, at night, the
# pause panel) are kept beside OUTPUT_DIR in hud/ and checked for the
# stop's strip, the instruments and the pause card.
# Usage: run_look_test.sh CITYBUS RENDER_CHECK OUTPUT_DIR WIDTH HEIGHT
set -euo pipefail
citybus=$1
check=$2
out=$3
width=$4
height=$5
# shellcheck source=xvfb_setup.sh
source "$(dirname "$0")/xvfb_setup.sh"
screen="-screen 0 ${width}x${height}x24"
panels=(panel_lines panel_driving panel_stop panel_desk panel_result_coins panel_result_tasks
  panel_crash_notice panel_pause panel_end panel_lost_time panel_lost_collision)
if [ "$width" = 1280 ] && [ "$height" = 720 ]; then
  xvfb-run -a -s "$screen" "$citybus" --screenshot "$out" --look --city cities/harborcity
  for view in city_chase city_cab city_night city_street city_overview; do
    test -f "$out/$view.png" || { echo "missing $view.png"; exit 1; }
  done
  "$check" "$out"/city_{chase,cab,street,overview}.png
  "$check" --darker "$out/city_night.png" "$out/city_chase.png"
  for n in 1 2 3 4 5; do
    xvfb-run -a -s "-screen 0 960x480x24" "$citybus" render-bus-photo "buses/bus$n" \
      "$out/bus$n.png" --width 960 --height 480 --line 20 --terminus "Bridge Gate"
  done
  "$check" "$out"/bus{1,2,3,4,5}.png
  hud="$(dirname "$out")/hud"
  mkdir -p "$hud"
  cp "$out/panel_pause.png" "$hud/hud_pause.png"
  cp "$out"/hud_{stop,cab,night}.png "$hud/"
  # The stop strip ("Next stop", the bay) at the top, the instruments' clock
  # along the bottom, and the pause card's title in the middle.
  "$check" --text-in 410,58,870,98 "$hud"/hud_{stop,cab,night}.png
  "$check" --text-in 785,635,860,670 "$hud"/hud_{cab,night}.png
  "$check" --text-in 560,120,720,165 "$hud/hud_pause.png"
  "$check" --darker "$hud/hud_night.png" "$out/city_chase.png"
else
  xvfb-run -a -s "$screen" "$citybus" --screenshot "$out" --look-panels --city cities/harborcity \
    --width "$width" --height "$height"
fi
for panel in "${panels[@]}"; do
  test -f "$out/$panel.png" || { echo "missing $panel.png"; exit 1; }
done
echo "screenshots in $out"
