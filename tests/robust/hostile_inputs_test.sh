#!/usr/bin/env bash
# The game and its tools given what a careless or a hostile user gives them:
# each case runs one command and checks its exit status, the one line it
# prints about the problem, and that nothing was lost or written where it
# should not be. A command that hangs fails the case (20 s).
# Usage: hostile_inputs_test.sh CITYBUS SOURCE_DIR WORK_DIR
set -uo pipefail
citybus=$1
source=$2
work=$3
rm -rf "$work"
mkdir -p "$work/tmp"
export TMPDIR="$work/tmp"
export CITYBUS_DATA_DIR="$work/data"
export CITYBUS_LOG_LEVEL=error
failures=0
cases=0

# run NAME EXPECTED_STATUS EXPECTED_TEXT COMMAND...: the text must appear in
# what the command printed (both streams).
run() {
  local name=$1 expected=$2 text=$3
  shift 3
  cases=$((cases + 1))
  local out status
  out=$(timeout 20 "$@" 2>&1)
  status=$?
  if [ "$status" -ne "$expected" ] || [[ "$out" != *"$text"* ]]; then
    echo "FAILED: $name: status $status (wanted $expected), wanted \"$text\" in:"
    echo "$out" | head -5 | sed 's/^/    /'
    failures=$((failures + 1))
  else
    echo "held: $name"
  fi
}

# holds NAME CONDITION...: a check of what a case left behind.
holds() {
  local name=$1
  shift
  cases=$((cases + 1))
  if "$@"; then echo "held: $name"; else echo "FAILED: $name"; failures=$((failures + 1)); fi
}

city="$source/content/cities/testtown.json"
mkfifo "$work/fifo"
printf 'keep me' > "$work/old.txt"

# The command line.
run "a negative seed" 2 "a seed is a whole number" "$citybus" --seed=-1 --headless --frames 1
run "an unknown option" 2 "not expected" "$citybus" --bogus
run "a frame count of 0" 2 "not in range 1" "$citybus" --headless --frames 0
run "--replay without --headless" 2 "add --headless" "$citybus" --replay "$work/old.txt"
run "a 100,000-character city" 1 "no city" "$citybus" --headless --autopilot --frames 5 \
  --city "$(head -c 100000 /dev/zero | tr '\0' x)"
run "check-content of the root folder" 1 "is not a content folder" "$citybus" check-content /
run "check-content of /proc" 1 "is not a content folder" "$citybus" check-content /proc

# Readers: regular files only, bounded, never waiting.
run "bake a FIFO" 1 "not a regular file" "$citybus" bake "$work/fifo"
run "bake /dev/zero" 1 "not a regular file" "$citybus" bake /dev/zero
run "replay a FIFO" 1 "not a regular file" "$citybus" --headless --replay "$work/fifo"
run "replay /dev/zero" 1 "not a regular file" "$citybus" --headless --replay /dev/zero
run "dump /dev/zero" 1 "not a regular file" "$citybus" orv dump /dev/zero

# Writers: never over what is not a regular file, never half a file.
run "bake into a FIFO" 1 "refused to replace" "$citybus" bake "$city" -o "$work/fifo"
run "gen-grid into a FIFO" 1 "refused to replace" "$citybus" gen-grid --size 2 -o "$work/fifo"
run "record into a FIFO" 1 "refused to replace" "$citybus" --headless --autopilot --city "$city" \
  --frames 5 --record "$work/fifo"
holds "the FIFO is still a FIFO" test -p "$work/fifo"
run "figures into a missing folder" 1 "cannot write the figures" "$citybus" --headless \
  --autopilot --city "$city" --frames 5 --figures "$work/nowhere/figures.txt"
printf '[{"slotNumber": 1}]' > "$work/slots.json"
"$citybus" orv write slots "$work/slots.json" "$work/gameslots.orv" >/dev/null 2>&1
cp "$work/gameslots.orv" "$work/gameslots.good"
printf '[{"slotNumber": 1, "createTime": "%s"}]' "$(head -c 200000 /dev/zero | tr '\0' y)" \
  > "$work/big.json"
run "orv write on a full disc" 1 "cannot" bash -c \
  "trap '' XFSZ; ulimit -f 8; exec '$citybus' orv write slots '$work/big.json' '$work/gameslots.orv'"
holds "the old save is whole" cmp -s "$work/gameslots.orv" "$work/gameslots.good"

# City files.
sed '0,/"name": "lines"/s//"name": "..\/..\/escaped"/' "$source/tests/fixtures/cities/lines.json" \
  > "$work/traversal.json"
run "a city named with a path" 1 "must be a plain name" "$citybus" --headless --autopilot \
  --city "$work/traversal.json" --frames 5
holds "nothing written outside the run's folder" test ! -e "$work/escaped.json"
{
  printf '{"version": 1, "name": "deep", "nodes": [], "scenery": '
  head -c 100000 /dev/zero | tr '\0' '['
  head -c 100000 /dev/zero | tr '\0' ']'
  printf '}'
} > "$work/deep.json"
run "a section nested 100,000 deep" 1 "too deeply nested" "$citybus" bake "$work/deep.json"
sed 's/"position": \[160, 0, 0\]/"position": [3e38, 0, 0]/' "$city" > "$work/far.json"
run "a node at 3e38" 1 "must be within" "$citybus" bake "$work/far.json" -o "$work/far.baked.json"
holds "no baked file of the far city" test ! -e "$work/far.baked.json"

# Content the game must refuse as check-content does.
cp -r "$source/content" "$work/content"
: > "$work/content/tickets/desk.json"
run "check-content on an empty desk" 1 'tickets/desk.json: content "tickets/desk" cannot be read' \
  "$citybus" check-content "$work/content"
CITYBUS_CONTENT_DIR="$work/content" run "the game on an empty desk" 1 \
  'tickets/desk.json: content "tickets/desk" cannot be read' \
  "$citybus" --headless --autopilot --city testtown --frames 5
pushd "$source" >/dev/null
CITYBUS_CONTENT_DIR=content run "a relative content folder and a city name" 0 "end state" \
  "$citybus" --headless --autopilot --city testtown --frames 5
popd >/dev/null

holds "no temporary files left" test -z "$(find "$work" -name '*.tmp.*' -print -quit)"
echo "$((cases - failures)) of $cases cases held"
[ "$failures" -eq 0 ]
