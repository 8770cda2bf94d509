#!/usr/bin/env python3
"""Writes the game's city files: content/cities/maplewood.json,
content/cities/harborcity.json and content/cities/highway.json (a route map). Run from anywhere; then bake them with
`citybus bake content/cities/<city>.json`.

    scripts/citygen/generate.py [--check]

The traffic's spawn points are laid on the baked lanes, so after a change
of streets or stops: generate, bake, generate again (and bake: the baked
file does not change with the traffic).

With --check nothing is written: the files on disk are compared with what
the layouts give, and any difference is an error."""

import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import harborcity  # noqa: E402
import highway  # noqa: E402
import traffic  # noqa: E402
import maplewood  # noqa: E402

CITIES = [maplewood, harborcity, highway]
ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))


def main():
    check = "--check" in sys.argv[1:]
    failed = False
    for layout in CITIES:
        city, scenery = layout.build()
        problems = scenery.problems()
        for problem in problems:
            print("%s: %s" % (city.name, problem), file=sys.stderr)
        failed |= bool(problems)
        baked = traffic.load_baked(ROOT, city.name)
        if baked is None:
            print("%s: not baked yet, so no traffic: bake it and generate again" % city.name,
                  file=sys.stderr)
        text = city.to_json(layout.traffic(city, scenery, baked) if baked else None)
        path = os.path.join(ROOT, "content", "cities", city.name + ".json")
        if check:
            with open(path, encoding="utf-8") as f:
                if f.read() != text:
                    print("%s is not what %s.py makes" % (path, layout.__name__), file=sys.stderr)
                    failed = True
            continue
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)
        print("%s: %d junctions, %d streets, %d light heads, %d scenery items -> %s" %
              (city.name, len(city.order), len(city.streets), len(city.light_heads()),
               len(city.scenery.items), os.path.relpath(path, ROOT)))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
