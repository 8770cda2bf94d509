#!/usr/bin/env bash
# Starts the game: in a window when there is a display (the free drive of
# the first city), otherwise the headless autopilot drives the first line of
# the starter town, with progress and the result panel printed.
# Usage: scripts/run.sh PATH_TO_CITYBUS [ARGS...]
set -euo pipefail
exe=$1
shift
if [ $# -gt 0 ]; then
  exec "$exe" "$@"
fi
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec "$exe"
fi
echo "citybus: no display found; the autopilot drives line 1 of maplewood headless" >&2
exec "$exe" --headless --autopilot --city maplewood --line 1
