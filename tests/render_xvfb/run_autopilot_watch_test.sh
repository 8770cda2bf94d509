#!/usr/bin/env bash
# Watches the autopilot drive a short line in a window under Xvfb: the line
# is picked on the lines panel with the pointer, driven with the steering
# axis and pedals the window would otherwise take from the keys, served and
# finished (exit status 0), and the pictures taken on the way are real ones.
# Usage: run_autopilot_watch_test.sh CITYBUS RENDER_CHECK CITY_FILE OUTPUT_DIR
set -euo pipefail
citybus=$1
check=$2
city=$3
out=$4
# shellcheck source=xvfb_setup.sh
source "$(dirname "$0")/xvfb_setup.sh"
xvfb-run -a -s "-screen 0 1280x720x24" "$citybus" --autopilot --city "$city" --line 9 \
  --screenshot "$out"
test -f "$out/watch_001.png" || { echo "no pictures of the watched run"; exit 1; }
"$check" --text-in 16,394,316,544 "$out"/watch_00[1-3].png
echo "pictures in $out"
