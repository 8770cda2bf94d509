#!/usr/bin/env bash
# The include check finds what it is there to find: in a small repository of
# two folders, an include that goes up, folders that include each other and a
# file outside every folder each fail the check, named; the order kept passes.
# Usage: include_order_faults.sh CHECK_INCLUDES WORK_DIR
set -euo pipefail
check=$1
work=$2/include-order
rm -rf "$work"

# A repository whose folder order is low, then high.
make_repo() {
  rm -rf "$work"
  mkdir -p "$work/docs" "$work/src/low" "$work/src/high"
  printf '## Folder order\n\n```\nlow\nhigh\n```\n' >"$work/docs/architecture.md"
  printf '#pragma once\n' >"$work/src/low/Base.h"
  printf '#pragma once\n#include "low/Base.h"\n' >"$work/src/high/Top.h"
}

expect_failure() {
  local what=$1 needle=$2 output
  if output=$(python3 "$check" "$work"); then
    echo "the check passed $what" >&2
    exit 1
  fi
  grep -qF -- "$needle" <<<"$output" || {
    echo "the check did not name $what ('$needle'):" >&2
    echo "$output" >&2
    exit 1
  }
}

make_repo
python3 "$check" "$work" >/dev/null || {
  echo "the check failed a repository in order" >&2
  exit 1
}

make_repo
printf '#pragma once\n#include "high/Top.h"\n' >"$work/src/low/Base.h"
expect_failure "an upward include" "src/low/Base.h:2: low includes high/Top.h of high"
expect_failure "a cycle" "folders include each other: low <-> high"

make_repo
mkdir -p "$work/src/stray"
printf '#pragma once\n' >"$work/src/stray/Lost.h"
expect_failure "a file outside the order" "src/stray/Lost.h: in no folder of the order"
rm -rf "$work"
