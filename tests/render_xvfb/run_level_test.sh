#!/usr/bin/env bash
# Enters a level of the parking school and one of the driving exam under
# Xvfb and checks their pictures: the course is drawn (not blank), its
# gates' red and white posts show from behind the bus and from above the
# course, and the level's status is written at the top left.
# Usage: run_level_test.sh CITYBUS RENDER_CHECK OUTPUT_DIR
set -euo pipefail
citybus=$1
check=$2
out=$3
# shellcheck source=xvfb_setup.sh
source "$(dirname "$0")/xvfb_setup.sh"
# Each level with the least red pixels of its gates from behind the bus and
# from above (the exam's gates stand far down a street between houses).
for run in parking_school:3:60:200 driving_exam:1:40:5; do
  IFS=: read -r mode place behind above <<<"$run"
  level="$mode:$place"
  dir="$out/${mode}_$place"
  xvfb-run -a -s "-screen 0 1280x720x24" "$citybus" --level "$level" --screenshot "$dir"
  for shot in level_start level_course; do
    test -f "$dir/$shot.png" || { echo "missing $dir/$shot.png"; exit 1; }
  done
  "$check" --text-in 16,15,336,125 "$dir"/level_start.png "$dir"/level_course.png
  # The gates' red, lit by the sun.
  "$check" --colour-in 0,130,1280,720 200,30,25 "$behind" "$dir/level_start.png"
  "$check" --colour-in 0,130,1280,720 200,30,25 "$above" "$dir/level_course.png"
done
echo "screenshots in $out"
