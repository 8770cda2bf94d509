#!/usr/bin/env bash
# The driving controls are listed under the main help only, not under each
# developer command's help.
# Usage: help_footer.sh CITYBUS
set -euo pipefail
citybus=$1
"$citybus" --help | grep -q "Driving controls:" || {
  echo "citybus --help lacks the driving controls" >&2
  exit 1
}
for command in "bake" "check-content" "orv" "orv dump" "traffic"; do
  # shellcheck disable=SC2086
  if "$citybus" $command --help | grep -q "Driving controls:"; then
    echo "citybus $command --help lists the driving controls" >&2
    exit 1
  fi
done
