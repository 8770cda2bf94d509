#!/usr/bin/env bash
# The SUMO side of the traffic benchmark: a netgenerate grid of the same
# size as the game's benchmark city (size x size signalled junctions,
# spacing metres apart, one lane each way), CARS vehicles driving long
# random trips, SUMO stepping every 0.02 s.
#
# Usage: bench/sumo_traffic.sh CARS [SIZE] [SPACING] [STEPS]
# Prints one line: "sumo cars=<running> steps=<steps> seconds=<wall> ups=<vehicle updates/s>".
set -euo pipefail
cars=${1:?cars}
size=${2:-10}
spacing=${3:-100}
steps=${4:-3000}
command -v sumo >/dev/null && command -v netgenerate >/dev/null || {
  echo "sumo: not installed (apt-get install sumo)" >&2
  exit 2
}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
netgenerate --xml-validation never --grid --grid.number "$size" --grid.length "$spacing" \
  --default.lanenumber 1 --default-junction-type traffic_light \
  --output-file "$work/grid.net.xml" >/dev/null 2>&1
python3 - "$work" "$cars" <<'PY'
import random, sys, xml.etree.ElementTree as ET
work, cars = sys.argv[1], int(sys.argv[2])
root = ET.parse(work + "/grid.net.xml").getroot()
edges = [e.get("id") for e in root.findall("edge") if e.get("function") != "internal"]
random.seed(1)
starts = random.sample(edges, min(cars, len(edges)))
while len(starts) < cars:
    starts.append(random.choice(edges))
with open(work + "/trips.rou.xml", "w") as out:
    out.write('<routes>\n  <vType id="car" length="4.5" maxSpeed="12" accel="2.6" decel="4.5"/>\n')
    for i, start in enumerate(starts):
        # Trips end far away, so every car drives for the whole run.
        end = max(random.sample(edges, 8), key=lambda e: sum(c != d for c, d in zip(e, start)))
        out.write(f'  <trip id="c{i}" type="car" depart="0" from="{start}" to="{end}" '
                  f'departPos="random_free" departSpeed="max" departLane="best"/>\n')
    out.write("</routes>\n")
PY
end=$(python3 -c "print($steps * 0.02)")
log="$work/sumo.log"
sumo --xml-validation never --no-step-log --duration-log.statistics \
  --step-length 0.02 --end "$end" --net-file "$work/grid.net.xml" \
  --route-files "$work/trips.rou.xml" --device.rerouting.probability 1 \
  --time-to-teleport -1 >"$log" 2>&1
python3 - "$log" "$steps" <<'PY'
import re, sys
text = open(sys.argv[1]).read()
def grab(pattern):
    m = re.search(pattern, text)
    if not m:
        sys.exit("sumo: no figures in its log:\n" + text)
    return m.group(1)
# SUMO reports "UPS": vehicle updates per second of real time spent simulating.
running = grab(r"Running: (\d+)")
seconds = grab(r"Duration: ([\d.]+)s")
ups = grab(r"UPS: ([\d.]+)")
print(f"sumo cars={running} steps={sys.argv[2]} seconds={seconds} ups={ups}")
PY
