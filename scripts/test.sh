#!/usr/bin/env bash
# Runs every test of a build: unit tests, then the headless scenario runs.
# Usage: scripts/test.sh BUILD_DIR JOBS
set -euo pipefail
build=${1:-build}
jobs=${2:-$(nproc)}
export CITYBUS_LOG_LEVEL=${CITYBUS_LOG_LEVEL:-warning}
ctest --test-dir "$build" -j "$jobs" --output-on-failure --timeout 900
