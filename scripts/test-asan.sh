#!/usr/bin/env bash
# Runs the unit tests and the headless scenario runs (whole lines driven,
# traffic runs) of the sanitizer build.
set -euo pipefail
build=${1:-build-asan}
jobs=${2:-$(nproc)}
export CITYBUS_LOG_LEVEL=${CITYBUS_LOG_LEVEL:-warning}
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
ctest --test-dir "$build" -j "$jobs" --output-on-failure -L '^(unit|scenario)$' --timeout 1800
