#!/usr/bin/env bash
# Runs every test of a build: unit tests, then the headless scenario runs,
# the autopilot's runs of every line (whose figures are printed at the end).
# Usage: scripts/test.sh BUILD_DIR JOBS [ctest selection, default every test]
set -euo pipefail
build=${1:-build}
jobs=${2:-$(nproc)}
export CITYBUS_LOG_LEVEL=${CITYBUS_LOG_LEVEL:-warning}
# The game runs of the tests keep their logs in the build tree, not in the
# data folder of whoever runs them.
export CITYBUS_DATA_DIR=${CITYBUS_DATA_DIR:-$(realpath -m "$build/test-data")}
figures="$build/autopilot"
rm -f "$figures"/*.txt
status=0
# Labels to leave out or take (scripts/test.sh BUILD JOBS [ctest args]).
if [ $# -ge 2 ]; then shift 2; else shift $#; fi
ctest --test-dir "$build" -j "$jobs" --output-on-failure --timeout 900 "$@" || status=$?
if compgen -G "$figures/*.txt" > /dev/null; then
  echo "Autopilot runs (city line seed bus: finished, line time, stops, collisions, red lights, ticket errors):"
  sort "$figures"/*.txt | sed 's/^/  /'
fi
exit $status
