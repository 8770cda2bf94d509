#!/usr/bin/env bash
# A save file the formatter wrote, dumped as its whole graph and written back
# from that dump, is the same file byte for byte:
#   citybus orv dump --graph F | citybus orv write --graph KIND - G
# Usage: orv_graph_round_trip.sh CITYBUS KIND FILE WORK_DIR
set -euo pipefail
citybus=$1
kind=$2
file=$3
work=$4
mkdir -p "$work"
out="$work/$(basename "$file").again"
"$citybus" orv dump --graph "$file" | "$citybus" orv write --graph "$kind" - "$out"
if ! cmp "$file" "$out"; then
  echo "orv write --graph did not give back $file" >&2
  exit 1
fi
