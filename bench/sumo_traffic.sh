#!/usr/bin/env bash
# The SUMO side of the traffic benchmark, on the workload both sides run:
# a 10 x 10 grid of junctions 100 m apart, two lanes each way, lights at the
# junctions; CARS vehicles all departing within the first second at random
# free places on random lanes, each with 20 random way points (routes of
# 10+ km, so none arrives within the run); a 0.02 s step for SECONDS of
# simulated time. The first run writes SUMO's summary (vehicle-steps, mean
# speed, halting share); a second run without it is timed on the CPU the
# caller is pinned to (run the benchmark under taskset).
#
# Usage: bench/sumo_traffic.sh CARS [SECONDS]
# Prints one line: "sumo cars=<loaded> vehicle_steps=<n> seconds=<wall>
# mean_speed=<m/s> halting=<share>".
set -euo pipefail
cars=${1:?cars}
seconds=${2:-120}
export SUMO_HOME=${SUMO_HOME:-/usr/share/sumo}
trips=$SUMO_HOME/tools/randomTrips.py
command -v sumo >/dev/null && command -v netgenerate >/dev/null && [ -f "$trips" ] || {
  echo "sumo: not installed (apt-get install sumo sumo-tools)" >&2
  exit 2
}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
netgenerate --grid --grid.number=10 --grid.length=100 --default.lanenumber=2 \
  --tls.guess=true -o grid10.net.xml >/dev/null 2>&1
period=$(python3 -c "print(1/$cars)")
python3 "$trips" -n grid10.net.xml -s 42 -b 0 -e 1 -p "$period" -i 20 \
  --trip-attributes 'departLane="random" departPos="random_free" departSpeed="0"' \
  -o trips.xml -r routes.rou.xml >/dev/null 2>&1
run() {
  sumo --xml-validation never -n grid10.net.xml -r routes.rou.xml --step-length 0.02 \
    --end "$seconds" --no-step-log --no-warnings "$@" >/dev/null 2>&1
}
run --summary-output summary.xml
start=$(date +%s.%N)
run
end=$(date +%s.%N)
python3 - "$start" "$end" <<'PY'
import re, sys, xml.etree.ElementTree as ET
start, end = float(sys.argv[1]), float(sys.argv[2])
# How often the routes go straight through a junction (edges are named by
# their two junctions, a letter for the column and a number for the row).
straight = moves = 0
for vehicle in ET.parse("routes.rou.xml").getroot().iter("vehicle"):
    nodes = []
    for edge in vehicle.find("route").get("edges").split():
        m = re.fullmatch(r"([A-Z])(\d+)([A-Z])(\d+)", edge)
        if not m:
            continue
        nodes.append(((ord(m.group(1)), int(m.group(2))), (ord(m.group(3)), int(m.group(4)))))
    for (a0, a1), (b0, b1) in zip(nodes, nodes[1:]):
        moves += 1
        straight += (a1[0] - a0[0], a1[1] - a0[1]) == (b1[0] - b0[0], b1[1] - b0[1])
steps = ET.parse("summary.xml").getroot().findall("step")
vehicle_steps = sum(int(s.get("running")) for s in steps)
if vehicle_steps == 0:
    sys.exit("sumo: no vehicle ran")
speed = sum(max(0.0, float(s.get("meanSpeed"))) * int(s.get("running")) for s in steps)
halting = sum(int(s.get("halting")) for s in steps)
loaded = steps[-1].get("loaded")
print(f"sumo cars={loaded} vehicle_steps={vehicle_steps} seconds={end - start:.3f} "
      f"mean_speed={speed / vehicle_steps:.3f} halting={halting / vehicle_steps:.4f} "
      f"straight={straight / max(moves, 1):.3f}")
PY
