"""The traffic of a city: its AI car pool, spawn zones whose spawn points lie
on every street's lanes, and pedestrians walking round the blocks on the
pavements. See src/roads/TrafficCityData.h for the sections' format.

Spawn points come from the city's baked lanes (<city>.baked.json), which
depend only on the streets and stops, never on the traffic: generate, bake,
and generate again once after a change of streets."""

import json
import math
import os
import random

from citymodel import fmt, vec, PAVEMENT_WIDTH
from scenery import CLEARANCE, Rect

TEMPLATES = ["vehicles/traffic/compact", "vehicles/traffic/sedan", "vehicles/traffic/van",
             "vehicles/traffic/taxi"]
# Spawn points every SPAWN_SPACING metres along a lane, none within
# SPAWN_CLEAR of either end (junctions) or near a stop's bay.
SPAWN_SPACING = 40.0
SPAWN_CLEAR = 16.0
# Pedestrians walk the middle of the pavement, at the kerb's height.
WALK_OFFSET = CLEARANCE + PAVEMENT_WIDTH / 2
KERB_HEIGHT = 0.15
# Walks round a block cut its corners this far along each side.
CORNER_CUT = 1.5


def pool(counts):
    """Pool entries: `counts` cars of each template in TEMPLATES order."""
    return ['{"template": "%s", "count": %d}' % (t, n) for t, n in zip(TEMPLATES, counts)]


def _lanes(baked):
    """Every street lane that AI cars use, as a list of points."""
    roads = baked["roads"]
    curves = roads["curves"]
    lanes = []
    for point in roads["points"]:
        if not point["ai"]:
            continue
        for route in point["routes"]:
            if route["type"] != "STREIGHT" or not route["ai"]:
                continue
            curve = curves[route["curve"]]
            lanes.append([(curve["start"][0], curve["start"][2])] +
                         [(s[0], s[2]) for s in curve["samples"]])
    return lanes


def _near_stop(model, x, z):
    for stop in model.stops:
        c, s = math.cos(math.radians(stop.yaw)), math.sin(math.radians(stop.yaw))
        dx, dz = x - stop.x, z - stop.z
        lx, lz = dx * c - dz * s, dx * s + dz * c
        if -3.6 < lx < 2.0 and -10.0 < lz < 24.0:
            return True
    return False


def _lane_point(lane, lengths, d):
    i = 0
    while lengths[i + 1] < d:
        i += 1
    (x0, z0), (x1, z1) = lane[i], lane[i + 1]
    t = (d - lengths[i]) / max(1e-9, lengths[i + 1] - lengths[i])
    length = math.hypot(x1 - x0, z1 - z0)
    return (round(x0 + (x1 - x0) * t, 2), round(z0 + (z1 - z0) * t, 2),
            round((x1 - x0) / length, 4), round((z1 - z0) / length, 4))


def spawn_points(model, baked):
    """Points every SPAWN_SPACING metres along every AI lane, none at a
    stop's bay; a lane whose points all fell on its stop gets one beside it."""
    points = []
    for lane in _lanes(baked):
        lengths = [0.0]
        for (x0, z0), (x1, z1) in zip(lane, lane[1:]):
            lengths.append(lengths[-1] + math.hypot(x1 - x0, z1 - z0))
        total = lengths[-1]
        if total < 2 * SPAWN_CLEAR:
            continue
        count = int((total - 2 * SPAWN_CLEAR) // SPAWN_SPACING) + 1
        start = (total - (count - 1) * SPAWN_SPACING) / 2
        chosen = [p for p in (_lane_point(lane, lengths, start + k * SPAWN_SPACING)
                              for k in range(count)) if not _near_stop(model, p[0], p[1])]
        d = SPAWN_CLEAR
        while not chosen and d <= total - SPAWN_CLEAR:
            p = _lane_point(lane, lengths, d)
            if not _near_stop(model, p[0], p[1]):
                chosen.append(p)
            d += 2.0
        points += chosen
    return points


def zones(model, baked, columns, rows, max_cars, margin=60.0):
    """Spawn zones tiling the city in a grid of `columns` x `rows`, each
    with the spawn points inside it."""
    xs = [n.x for n in model.order]
    zs = [n.z for n in model.order]
    x1, x2 = min(xs) - margin, max(xs) + margin
    z1, z2 = min(zs) - margin, max(zs) + margin
    points = spawn_points(model, baked)
    width, depth = (x2 - x1) / columns, (z2 - z1) / rows
    out = []
    for j in range(rows):
        for i in range(columns):
            cx, cz = x1 + (i + 0.5) * width, z1 + (j + 0.5) * depth
            inside = [p for p in points
                      if abs(p[0] - cx) < width / 2 and abs(p[1] - cz) < depth / 2]
            if not inside:
                continue
            spawns = ", ".join('{"position": %s, "forward": %s}' % (vec(p[0], 0, p[1]),
                                                                    vec(p[2], 0, p[3]))
                               for p in inside)
            out.append('{"name": "Zone %d-%d", "position": %s, "size": %s, "maxCarCount": %d, '
                       '"despawnDistance": 130, "minSpawnDistance": 30, "yPosition": 0, '
                       '"collisionCheckLayers": ["NPC", "Player"], '
                       '"occlusionCheckLayers": ["Building"], "spawnPoints": [%s]}' %
                       (i, j, vec(cx, 0, cz), vec(width, depth), max_cars, spawns))
    return out


def _walk_round(low, high):
    """The walk round a block on the middle of its pavement, its corners cut
    so walkers keep clear of the junctions' turning lanes."""
    (x1, z1), (x2, z2) = low, high
    w, cut = WALK_OFFSET, CORNER_CUT
    return [(x1 - w, z1 + cut), (x1 + cut, z1 - w), (x2 - cut, z1 - w), (x2 + w, z1 + cut),
            (x2 + w, z2 - cut), (x2 - cut, z2 + w), (x1 + cut, z2 + w), (x1 - w, z2 - cut)]


def _loop_clear(writer, loop, blocks):
    """Whether a walk round `loop` keeps off every carriageway and out of
    every block."""
    for (x0, z0), (x1, z1) in zip(loop, loop[1:] + loop[:1]):
        steps = max(2, int(math.hypot(x1 - x0, z1 - z0) / 2.0))
        for k in range(steps + 1):
            t = k / steps
            x, z = x0 + (x1 - x0) * t, z0 + (z1 - z0) * t
            if writer.clearance(x, z) < 0.8:
                return False
            for b in blocks:
                if b["min"][0] < x < b["max"][0] and b["min"][1] < z < b["max"][1]:
                    return False
    return True


def pedestrians(writer, share, seed, parks=()):
    """Groups of two or three walkers round a share of the blocks, on the
    middle of the pavement, and along the edges inside the parks named."""
    rng = random.Random(seed)
    groups = []
    blocks = [json.loads(item) for item in writer.model.scenery.items if '"kind": "block"' in item]
    for block in blocks:
        if rng.random() > share:
            continue
        loop = _walk_round(block["min"], block["max"])
        if not _loop_clear(writer, loop, blocks):
            continue
        if rng.random() < 0.5:
            loop.reverse()
        groups.append(_group(block["name"], loop, rng))
    for item in writer.model.scenery.items:
        park = json.loads(item)
        if park["kind"] != "park" or park["name"] not in parks:
            continue
        (x1, z1), (x2, z2) = park["min"], park["max"]
        loop = [(x1 + 3, z1 + 3), (x2 - 3, z1 + 3), (x2 - 3, z2 - 3), (x1 + 3, z2 - 3)]
        groups.append(_group(park["name"], loop, rng, 0.0))
    return groups


def _group(name, loop, rng, height=KERB_HEIGHT):
    walkers = []
    for k in range(rng.choice((2, 2, 3))):
        (x0, z0), (x1, z1) = loop[k % len(loop)], loop[(k + 1) % len(loop)]
        t = rng.uniform(0.2, 0.8)
        walkers.append('{"position": %s, "speed": %s}' %
                       (vec(x0 + (x1 - x0) * t, height, z0 + (z1 - z0) * t),
                        fmt(round(rng.uniform(0.03, 0.045), 3))))
    waypoints = ", ".join(vec(x, height, z) for x, z in loop)
    return '{"name": "%s", "waypoints": [%s], "walkers": [%s]}' % (name, waypoints,
                                                                    ", ".join(walkers))


def load_baked(root, name):
    path = os.path.join(root, "content", "cities", name + ".baked.json")
    if not os.path.exists(path):
        return None
    with open(path, encoding="utf-8") as f:
        return json.load(f)
