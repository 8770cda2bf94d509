#!/usr/bin/env bash
# Plays the game from its start menu under Xvfb as a player does, through
# the player's own inputs: the profiles screen, the new profile's form with
# the name typed, the city map, the loading screen with its bar and tip,
# the city with the lines panel, the pause overlay on Esc, and the menu
# again from the overlay's menu button; each screen's picture is a real
# one, with its text drawn.
# Usage: run_flow_test.sh CITYBUS RENDER_CHECK OUTPUT_DIR
set -euo pipefail
citybus=$1
check=$2
out=$3
# shellcheck source=xvfb_setup.sh
source "$(dirname "$0")/xvfb_setup.sh"
rm -f "$out"/flow_*.png
xvfb-run -a -s "-screen 0 1280x720x24" "$citybus" --autopilot --from-menu --city maplewood \
  --screenshot "$out"
screens="profiles new_profile map loading city pause menu_again"
for screen in $screens; do
  test -f "$out/flow_$screen.png" || { echo "missing flow_$screen.png"; exit 1; }
done
"$check" "$out"/flow_{map,city,pause}.png
# Each screen's title, or the loading bar's text, where the player reads it.
"$check" --screen --text-in 480,175,800,210 "$out/flow_profiles.png" "$out/flow_menu_again.png"
"$check" --screen --text-in 540,165,740,200 "$out/flow_new_profile.png"
"$check" --text-in 530,105,750,140 "$out/flow_map.png"
"$check" --screen --text-in 480,445,800,472 "$out/flow_loading.png"
"$check" --differ "$out/flow_profiles.png" "$out/flow_map.png"
"$check" --differ "$out/flow_city.png" "$out/flow_pause.png"
echo "screenshots in $out"
