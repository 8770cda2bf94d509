#!/usr/bin/env bash
# The online services' screens under Xvfb, against a services server the run
# starts on 127.0.0.1: the online menu, the cloud save panel (a save in the
# cloud, then the upload question), the achievements screen (two unlocked),
# the leaderboard (this installation's row lit), the rating popup with four
# stars, the notice of an unlock, and the cloud panel and achievements
# offline. The game checks each for missing pictures and overlapping texts;
# here each is checked for what it must show.
# Usage: run_online_test.sh CITYBUS RENDER_CHECK OUTPUT_DIR
set -euo pipefail
citybus=$1
check=$2
out=$3
# shellcheck source=xvfb_setup.sh
source "$(dirname "$0")/xvfb_setup.sh"
xvfb-run -a -s "-screen 0 1280x720x24" "$citybus" --screenshot "$out" --online
shots="online_notice online_menu online_cloud online_cloud_question online_achievements
       online_leaderboard online_rate online_cloud_offline online_achievements_offline"
for shot in $shots; do
  test -f "$out/$shot.png" || { echo "missing $shot.png"; exit 1; }
done
# The notice is drawn over the city: a real view behind it. The screens are
# checked for what they show.
"$check" "$out/online_notice.png"
white=242,245,250
amber=255,209,87
"$check" --colour-in 560,50,720,90 $white 100 "$out/online_menu.png"
"$check" --colour-in 320,160,1000,500 $white 500 "$out/online_achievements_offline.png"
# The cloud slot holding the uploaded save shows its coins; offline it
# shows none (it reads OFFLINE), while the local save is still there.
"$check" --colour-in 680,340,1040,395 $amber 100 "$out/online_cloud.png"
if "$check" --colour-in 680,240,1040,495 $amber 20 "$out/online_cloud_offline.png"; then
  echo "the offline cloud panel shows cloud coins"; exit 1
fi
"$check" --colour-in 240,240,610,295 $amber 100 "$out/online_cloud_offline.png"
# The question over the panel, the picked local save lit under it.
"$check" --colour-in 330,290,950,345 $white 300 "$out/online_cloud_question.png"
# Two green ticks on the achievements (the two smallest thresholds), none below.
"$check" --colour-in 265,160,320,270 49,166,89 400 "$out/online_achievements.png"
if "$check" --colour-in 265,280,320,500 49,166,89 40 "$out/online_achievements.png"; then
  echo "more achievements ticked than were unlocked"; exit 1
fi
# This installation's row lit on the leaderboard.
"$check" --colour-in 280,295,1000,325 33,90,169 4000 "$out/online_leaderboard.png"
# Four gold stars chosen, the fifth not.
"$check" --colour-in 430,340,760,405 228,184,69 3000 "$out/online_rate.png"
if "$check" --colour-in 785,340,850,405 228,184,69 100 "$out/online_rate.png"; then
  echo "the fifth star is lit"; exit 1
fi
# The notice's star and its text at the top.
"$check" --colour-in 370,50,440,120 233,192,77 300 "$out/online_notice.png"
"$check" --colour-in 560,80,900,110 $amber 100 "$out/online_notice.png"
echo "screenshots in $out"
