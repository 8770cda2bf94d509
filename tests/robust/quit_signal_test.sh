#!/usr/bin/env bash
# SIGTERM and SIGINT end the game as closing its window does: what is still
# pending is saved and the game exits with status 0.
#  1. The headless autopilot, recording, stopped by SIGINT: exit 0, and the
#     recording is whole (it replays).
#  2. The windowed game (under Xvfb), which could not save its new profile
#     while another process held the settings store's write lock, gets
#     SIGTERM after the lock is let go: exit 0, and the profile is stored.
#  3. Screenshots asked for onto a file: exit 1 with the reason, the file
#     untouched.
# Usage: quit_signal_test.sh CITYBUS STORE_PROBE WORK_DIR
set -euo pipefail
citybus=$1
probe=$2
work=$3
rm -rf "$work"
mkdir -p "$work"
export CITYBUS_DATA_DIR="$work/data"
export CITYBUS_LOG_LEVEL=warning

# The pid of the process named `name` whose parent is `parent`.
child_named() {
  local parent=$1 name=$2 entry
  for entry in /proc/[0-9]*; do
    [ "$(cat "$entry/comm" 2>/dev/null)" = "$name" ] || continue
    [ "$(awk '{print $4}' "$entry/stat" 2>/dev/null)" = "$parent" ] && basename "$entry" && return
  done
}

# 1. The headless autopilot.
"$citybus" --headless --autopilot --city harborcity --record "$work/drive.txt" > "$work/run.log" 2>&1 &
run=$!
# Stopped a minute of game time into its seven-minute line.
for _ in $(seq 1 1000); do
  grep -q "60 s simulated" "$work/run.log" && break
  sleep 0.02
done
kill -INT "$run"
status=0
wait "$run" || status=$?
[ "$status" -eq 0 ] || { echo "the stopped run exited $status"; cat "$work/run.log"; exit 1; }
grep -q "stopped on SIGINT" "$work/run.log" || { echo "no word of the stop"; cat "$work/run.log"; exit 1; }
grep -q "^end [0-9]" "$work/drive.txt" || { echo "the recording is not whole"; exit 1; }
"$citybus" --headless --replay "$work/drive.txt" > "$work/replay.log" 2>&1 ||
  { echo "the recording of the stopped run does not replay"; cat "$work/replay.log"; exit 1; }
echo "held: SIGINT stops the autopilot with a whole recording"

# 2. The windowed game.
if ! command -v xvfb-run >/dev/null 2>&1; then
  echo "SKIPPED: xvfb-run is not installed (scripts/install-deps.sh installs xvfb, xauth, libgl1-mesa-dri)"
  exit 77
fi
export LIBGL_ALWAYS_SOFTWARE=1
export GALLIUM_DRIVER=llvmpipe
# One rendering thread: the window only has to be there. Each window its
# own authority file in the work folder: xvfb-run then keeps no temporary
# folder of its own, whose clean-up failed now and then on a busy machine
# (exit status 5 instead of the game's).
export LP_NUM_THREADS=1
# A store to lock: a headless run makes one. The lock is held long enough
# for a game started on a busy machine to reach its first store.
"$citybus" --headless --frames 1 > /dev/null 2>&1
store="$CITYBUS_DATA_DIR/settings.db"
"$probe" hold "$store" 12 > "$work/lock.log" &
lock=$!
for _ in $(seq 1 50); do
  grep -q held "$work/lock.log" && break
  sleep 0.1
done
xvfb-run -a -f "$work/xauth-game" -s "-screen 0 640x480x24" "$citybus" --city testtown --width 640 --height 480 \
  --quality 0 > "$work/game.log" 2>&1 &
xvfb=$!
for _ in $(seq 1 300); do
  grep -q "playing as" "$work/game.log" && break
  sleep 0.1
done
grep -q "locked by another process" "$work/game.log" ||
  { echo "the profile was stored despite the lock"; cat "$work/game.log"; exit 1; }
wait "$lock"
game=""
for _ in $(seq 1 50); do
  game=$(child_named "$xvfb" citybus)
  [ -n "$game" ] && break
  sleep 0.1
done
[ -n "$game" ] || { echo "the game is not running"; cat "$work/game.log"; exit 1; }
kill -TERM "$game"
status=0
wait "$xvfb" || status=$?
[ "$status" -eq 0 ] || { echo "the game exited $status on SIGTERM"; cat "$work/game.log"; exit 1; }
grep -q "quitting on SIGTERM" "$work/game.log" || { echo "no word of the quit"; exit 1; }
profiles=$("$probe" get "$store" profiles) ||
  { echo "the pending profile was lost"; cat "$work/game.log"; exit 1; }
[[ "$profiles" == *Player* ]] || { echo "the profile list is $profiles"; exit 1; }
echo "held: SIGTERM saves the changes still pending (profiles $profiles)"

# 3. A screenshot folder that is a file.
printf 'not a folder' > "$work/shots"
status=0
xvfb-run -a -f "$work/xauth-shots" -s "-screen 0 640x480x24" "$citybus" --city testtown --width 640 --height 480 \
  --quality 0 --screenshot "$work/shots" > "$work/shots.log" 2>&1 || status=$?
[ "$status" -eq 1 ] && grep -q "cannot make the screenshot folder" "$work/shots.log" ||
  { echo "screenshots onto a file: status $status"; cat "$work/shots.log"; exit 1; }
[ "$(cat "$work/shots")" = "not a folder" ] || { echo "the file was changed"; exit 1; }
echo "held: screenshots onto a file are refused"
