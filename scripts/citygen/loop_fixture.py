#!/usr/bin/env python3
"""Writes the content check's test city, tests/fixtures/content/good/cities/
loop.json: a square loop of four junctions, one of them signalled, a yard
lane to the depot, a terminal and two stops on one line, a block, lamps,
a garage, and traffic. Run it twice with a bake between, like generate.py:

    scripts/citygen/loop_fixture.py && build/citybus bake tests/fixtures/content/good/cities/loop.json
    scripts/citygen/loop_fixture.py
"""

import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import traffic  # noqa: E402
from citymodel import CityModel, LANE_WIDTH, LINE_SPACING  # noqa: E402
from scenery import Rect, SceneryWriter  # noqa: E402

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
FILE = os.path.join(ROOT, "tests", "fixtures", "content", "good", "cities", "loop.json")


def main():
    c = CityModel("loop", {"lineSpacing": LINE_SPACING, "turnBezierStrength": 1.5,
                           "lightsActive": True})
    junction = {"crossRange": 16, "canTurnOverCrossroad": True}
    c.node("A", 0, 0, **junction)
    c.node("B", 120, 0, **junction)
    c.node("C", 120, 120, **junction)
    c.node("D", 0, 120, **junction)
    c.node("Yard", 200, 0, isAIEnabled=False, **junction)
    c.road("Loop Road", ["A", "B", "C", "D", "A"])
    c.road("Yard Lane", ["B", "Yard"])
    c.signal("B")
    c.stop("Loop Station", "B", "C", terminal=True)
    c.stop("North Side", "C", "D")
    c.stop("West Side", "D", "A")
    c.line("1", ["North Side", "West Side"], "Loop Station", levelReq=0)
    s = SceneryWriter(c)
    s.ground(Rect(-60, -60, 260, 180), "grass")
    s.block("Middle", s.fit(Rect(0, 0, 120, 120)), 5, (9, 15))
    yard = c.nodes["Yard"]
    s.garage("Loop Depot", 226, 0, 270, (30, 8, 20),
             (yard.x - yard.cross_range, 0, LANE_WIDTH / 2), 270, (160, 1.5, 0), 90, (12, 3, 2))
    s.lamps("Lamps", [(60, -6.5, 0), (60, 126.5, 180)])
    for problem in s.problems():
        print(problem, file=sys.stderr)
    sections = None
    baked = os.path.splitext(FILE)[0] + ".baked.json"
    if os.path.exists(baked):
        import json
        with open(baked, encoding="utf-8") as f:
            data = json.load(f)
        sections = {"aiPool": traffic.pool((10, 10, 5, 5)),
                    "spawnZones": traffic.zones(c, data, 1, 1, 6),
                    "pedestrians": traffic.pedestrians(s, 1.0, 3)}
    with open(FILE, "w", encoding="utf-8") as f:
        f.write(c.to_json(sections))


if __name__ == "__main__":
    main()
