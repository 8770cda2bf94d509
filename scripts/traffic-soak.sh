#!/usr/bin/env bash
# One simulated hour of the AI traffic, to see that nothing jams over time:
# 100 cars on the traffic command's own grid (6 x 6 junctions, one lane each
# way) and 1,000 on a 12 x 12 grid with two lanes each way, lights and left
# turns, every car driving from the start. (On the benchmark's 10 x 10 grid
# 1,000 cars for an hour still jam: queues spill back round the blocks from
# about 20 minutes on.) `citybus traffic` exits 1 when a
# car stood stuck for over a minute, two cars touched or one ran a red light.
# Usage: scripts/traffic-soak.sh [BUILD_DIR] [MINUTES]
set -euo pipefail
build=${1:-build}
minutes=${2:-60}
status=0
echo "== 100 cars, 6 x 6 grid, $minutes minutes"
"$build/citybus" traffic --cars 100 --minutes "$minutes" --seed 1 || status=1
echo "== 1,000 cars, 12 x 12 grid, two lanes, $minutes minutes"
"$build/citybus" traffic --size 12 --lanes 2 --cars 1000 --minutes "$minutes" --seed 1 || status=1
exit $status
