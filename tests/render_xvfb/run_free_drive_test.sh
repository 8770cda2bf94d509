#!/usr/bin/env bash
# Plays the free drive under Xvfb for a few seconds and checks what a player
# sees: the chase, in-cab and night views (and an overview) are real
# pictures with the instruments' text drawn, night is darker, rain
# falls in streaks past the cab's wet windshield, the clouds over the city,
# the first stop's hint with its outline and line, and the lines panel over
# the city shows its line's stops.
# Usage: run_free_drive_test.sh CITYBUS RENDER_CHECK OUTPUT_DIR
set -euo pipefail
citybus=$1
check=$2
out=$3
# shellcheck source=xvfb_setup.sh
source "$(dirname "$0")/xvfb_setup.sh"
xvfb-run -a -s "-screen 0 1280x720x24" "$citybus" --screenshot "$out"
for view in chase cab rain_cab rain_wipers_cab lines hint night night_indicator overview clouds; do
  test -f "$out/free_drive_$view.png" || { echo "missing free_drive_$view.png"; exit 1; }
done
# The instrument cluster along the bottom: its clock.
"$check" --text-in 785,635,860,670 "$out"/free_drive_{chase,cab,night,overview}.png
# The lines panel over the city: the chosen line's stops and times.
"$check" --text-in 440,110,700,300 "$out/free_drive_lines.png"
"$check" --darker "$out/free_drive_night.png" "$out/free_drive_chase.png"
# Rain in the cab: falling streaks over the same view dry.
"$check" --streaks "$out/free_drive_rain_cab.png" "$out/free_drive_cab.png"
# The first stop's hint: its text in the popup and its amber outline and line.
"$check" --text-in 240,195,800,365 "$out/free_drive_hint.png"
"$check" --colour 255,214,51 600 "$out/free_drive_hint.png"
"$check" "$out/free_drive_clouds.png"
echo "screenshots in $out"
