#!/usr/bin/env python3
"""A quick top-down sketch of a city for authoring: its baked lanes, light
heads, stops, spawn points and scenery, as a PNG. Needs no graphics
library (the game's own photo comes from `citybus render-city-photo`).

    scripts/citygen/preview.py content/cities/maplewood.json out.png [--scale 2]
        [--region x1,z1,x2,z2]
"""

import json
import math
import struct
import sys
import zlib

COLOURS = {
    "grass": (118, 160, 88), "paving": (182, 178, 170), "gravel": (170, 160, 140),
    "sand": (222, 206, 160), "water": (70, 120, 180), "block": (200, 160, 130),
    "building": (150, 110, 90), "park": (140, 190, 110), "tree": (40, 95, 40),
    "lamp": (250, 230, 90), "road": (70, 70, 74), "lane": (240, 240, 240),
    "change": (120, 120, 124), "turn": (210, 210, 150), "head": (230, 40, 40),
    "trigger": (240, 80, 220), "garage": (60, 90, 200), "stop": (250, 200, 0),
    "terminal": (250, 120, 0), "spawn": (0, 220, 255), "walk": (255, 255, 255),
}


class Canvas:
    def __init__(self, x1, z1, x2, z2, scale):
        self.x1, self.z2, self.scale = x1, z2, scale
        self.w = int((x2 - x1) * scale) + 1
        self.h = int((z2 - z1) * scale) + 1
        self.pixels = bytearray(self.w * self.h * 3)

    def px(self, x, z):
        return int((x - self.x1) * self.scale), int((self.z2 - z) * self.scale)

    def dot(self, x, z, colour, radius=0):
        cx, cy = self.px(x, z)
        r = int(radius * self.scale)
        for py in range(cy - r, cy + r + 1):
            for px in range(cx - r, cx + r + 1):
                if (px - cx) ** 2 + (py - cy) ** 2 <= r * r + 1:
                    self.put(px, py, colour)

    def put(self, px, py, colour):
        if 0 <= px < self.w and 0 <= py < self.h:
            i = (py * self.w + px) * 3
            self.pixels[i:i + 3] = bytes(colour)

    def rect(self, x1, z1, x2, z2, colour):
        ax, ay = self.px(min(x1, x2), max(z1, z2))
        bx, by = self.px(max(x1, x2), min(z1, z2))
        row = bytes(colour) * max(0, min(bx, self.w - 1) - max(ax, 0) + 1)
        for py in range(max(ay, 0), min(by, self.h - 1) + 1):
            i = (py * self.w + max(ax, 0)) * 3
            self.pixels[i:i + len(row)] = row

    def line(self, a, b, colour, width=0.0):
        length = math.hypot(b[0] - a[0], b[1] - a[1])
        steps = max(1, int(length * self.scale * 1.5))
        for i in range(steps + 1):
            t = i / steps
            self.dot(a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t, colour, width / 2)

    def quad(self, corners, colour):
        xs = [c[0] for c in corners]
        zs = [c[1] for c in corners]
        step = 1.0 / self.scale
        z = min(zs)
        while z <= max(zs):
            x = min(xs)
            while x <= max(xs):
                if _inside(corners, x, z):
                    self.put(*self.px(x, z), colour)
                x += step
            z += step

    def png(self):
        raw = b"".join(b"\x00" + bytes(self.pixels[y * self.w * 3:(y + 1) * self.w * 3])
                       for y in range(self.h))

        def chunk(kind, data):
            return (struct.pack(">I", len(data)) + kind + data +
                    struct.pack(">I", zlib.crc32(kind + data) & 0xffffffff))
        return (b"\x89PNG\r\n\x1a\n" +
                chunk(b"IHDR", struct.pack(">IIBBBBB", self.w, self.h, 8, 2, 0, 0, 0)) +
                chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def _inside(corners, x, z):
    sign = 0
    for i in range(len(corners)):
        (ax, az), (bx, bz) = corners[i], corners[(i + 1) % len(corners)]
        cross = (bx - ax) * (z - az) - (bz - az) * (x - ax)
        if cross != 0:
            if sign == 0:
                sign = 1 if cross > 0 else -1
            elif (cross > 0) != (sign > 0):
                return False
    return True


def box(position, yaw, size):
    """The corners (x, z) of a box turned by `yaw` degrees."""
    c, s = math.cos(math.radians(yaw)), math.sin(math.radians(yaw))
    hx, hz = size[0] / 2, size[2] / 2
    out = []
    for lx, lz in ((-hx, -hz), (hx, -hz), (hx, hz), (-hx, hz)):
        out.append((position[0] + lx * c + lz * s, position[2] - lx * s + lz * c))
    return out


def draw_scenery(canvas, items):
    for item in items:
        kind = item["kind"]
        if kind == "ground":
            canvas.rect(*item["min"], *item["max"], COLOURS[item["surface"]])
        elif kind in ("block", "park"):
            canvas.rect(*item["min"], *item["max"], COLOURS[kind])
        elif kind in ("building", "garage"):
            p = item["position"]
            canvas.quad(box((p[0], 0, p[1]), item["yaw"], item["size"]),
                        COLOURS["garage" if kind == "garage" else "building"])
    for item in items:
        for x, z, h in item.get("trees", []):
            canvas.dot(x, z, COLOURS["tree"], max(1.0, h * 0.3))
        for x, z, _ in item.get("lamps", []):
            canvas.dot(x, z, COLOURS["lamp"], 0.6)
        if item["kind"] == "garage":
            spawn = item["spawnPoint"]
            p = spawn["position"]
            canvas.quad(box(p, spawn["yaw"], (2.55, 0, 12)), COLOURS["spawn"])
            t = item["exitTrigger"]
            canvas.quad(box(t["position"], t["yaw"], t["size"]), COLOURS["trigger"])


def draw_roads(canvas, baked):
    curves = baked["roads"]["curves"]
    kinds = {}
    for point in baked["roads"]["points"]:
        for route in point["routes"]:
            kinds[route["curve"]] = route["type"]
    for i, curve in enumerate(curves):
        if kinds.get(i) == "STREIGHT":
            pts = [curve["start"]] + curve["samples"]
            for a, b in zip(pts, pts[1:]):
                canvas.line((a[0], a[2]), (b[0], b[2]), COLOURS["road"], 3.3)
    for i, curve in enumerate(curves):
        colour = {"STREIGHT": "lane", "LINECHANGE": "change", "NONE": "turn"}[kinds.get(i, "NONE")]
        pts = [curve["start"]] + curve["samples"]
        for a, b in zip(pts, pts[1:]):
            canvas.line((a[0], a[2]), (b[0], b[2]), COLOURS[colour], 0)
        if kinds.get(i) == "STREIGHT" and len(pts) > 4:
            # A small arrow head in the middle shows the direction.
            m = len(pts) // 2
            a, b = pts[m - 1], pts[m]
            d = math.hypot(b[0] - a[0], b[2] - a[2]) or 1
            ux, uz = (b[0] - a[0]) / d, (b[2] - a[2]) / d
            for side in (1, -1):
                tip = (b[0], b[2])
                back = (b[0] - ux * 2.5 + uz * side * 1.2, b[2] - uz * 2.5 - ux * side * 1.2)
                canvas.line(tip, back, COLOURS["lane"], 0)


def main(argv):
    if len(argv) < 3:
        print(__doc__, file=sys.stderr)
        return 2
    scale = float(argv[argv.index("--scale") + 1]) if "--scale" in argv else 2.0
    with open(argv[1], encoding="utf-8") as f:
        city = json.load(f)
    with open(argv[1].replace(".json", ".baked.json"), encoding="utf-8") as f:
        baked = json.load(f)
    xs = [n["position"][0] for n in city["nodes"]]
    zs = [n["position"][2] for n in city["nodes"]]
    for item in city.get("scenery", []):
        if item["kind"] == "ground":
            xs += [item["min"][0], item["max"][0]]
            zs += [item["min"][1], item["max"][1]]
    if "--region" in argv:
        x1, z1, x2, z2 = (float(v) for v in argv[argv.index("--region") + 1].split(","))
        xs, zs = [x1 + 20, x2 - 20], [z1 + 20, z2 - 20]
    canvas = Canvas(min(xs) - 20, min(zs) - 20, max(xs) + 20, max(zs) + 20, scale)
    canvas.rect(min(xs) - 20, min(zs) - 20, max(xs) + 20, max(zs) + 20, COLOURS["grass"])
    draw_scenery(canvas, city.get("scenery", []))
    draw_roads(canvas, baked)
    for head in city.get("lights", []):
        canvas.dot(head["position"][0], head["position"][2], COLOURS["head"], 1.0)
        t = head["busTrigger"]
        canvas.quad(box(t["position"], t["yaw"], t.get("size", (6, 3, 1))), COLOURS["trigger"])
    for stop in city.get("stops", []):
        p = stop["position"]
        canvas.dot(p[0], p[2], COLOURS["terminal" if stop.get("terminal") else "stop"], 2.0)
    for zone in city.get("spawnZones", []):
        for point in zone.get("spawnPoints", []):
            p = point["position"]
            canvas.dot(p[0], p[2], COLOURS["spawn"], 0.8)
    with open(argv[2], "wb") as f:
        f.write(canvas.png())
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
