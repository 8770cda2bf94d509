#!/usr/bin/env bash
# Starts the game: in a window when there is a display (the free drive of
# the first city until the menus exist), otherwise a short headless run
# (the headless autopilot takes its place once it exists).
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
echo "citybus: no display found; running headless" >&2
exec "$exe" --headless --frames 300
