"""Scenery items of a city file's "scenery" list, and the checks that keep
them off the streets. See src/roads/CityScenery.h for the format."""

import math
import random

from citymodel import PAVEMENT_WIDTH, fmt, vec, yaw_of, normalized, right_of

# Clearances beyond this are not measured.
FAR = 40.0
# Buildings stand this far behind the pavement's back edge at least.
CLEARANCE = 0.5


class Rect:
    def __init__(self, x1, z1, x2, z2):
        self.x1, self.z1 = min(x1, x2), min(z1, z2)
        self.x2, self.z2 = max(x1, x2), max(z1, z2)

    def inset(self, d):
        return Rect(self.x1 + d, self.z1 + d, self.x2 - d, self.z2 - d)

    def width(self):
        return self.x2 - self.x1

    def depth(self):
        return self.z2 - self.z1

    def contains(self, x, z, margin=0.0):
        return (self.x1 - margin < x < self.x2 + margin and
                self.z1 - margin < z < self.z2 + margin)

    def json_corners(self):
        return '"min": %s, "max": %s' % (vec(self.x1, self.z1), vec(self.x2, self.z2))


def ground(rect, surface):
    return '{"kind": "ground", %s, "surface": "%s"}' % (rect.json_corners(), surface)


def block(name, rect, seed, heights, depth=14.0, front=(10.0, 22.0)):
    return ('{"kind": "block", "name": "%s", %s, "seed": %d, "minHeight": %s, '
            '"maxHeight": %s, "depth": %s, "minFront": %s, "maxFront": %s}' %
            (name, rect.json_corners(), seed, fmt(heights[0]), fmt(heights[1]), fmt(depth),
             fmt(front[0]), fmt(front[1])))


def building(name, x, z, yaw, size, seed, shop_front=False, wall=None):
    text = ('{"kind": "building", "name": "%s", "position": %s, "yaw": %s, "size": %s, '
            '"seed": %d, "shopFront": %s' %
            (name, vec(x, z), fmt(yaw), vec(*size), seed, "true" if shop_front else "false"))
    if wall:
        text += ', "wallColor": %s' % vec(*wall)
    return text + "}"


def _tree_list(trees):
    return "[" + ", ".join(vec(x, z, h) for x, z, h in trees) + "]"


def park(name, rect, trees):
    return '{"kind": "park", "name": "%s", %s, "trees": %s}' % (name, rect.json_corners(),
                                                                   _tree_list(trees))


def tree_group(name, trees):
    return '{"kind": "trees", "name": "%s", "trees": %s}' % (name, _tree_list(trees))


def lamp_group(name, lamps):
    items = ", ".join(vec(x, z, yaw) for x, z, yaw in lamps)
    return '{"kind": "lamps", "name": "%s", "lamps": [%s]}' % (name, items)


def garage(name, x, z, yaw, size, spawn, spawn_yaw, trigger, trigger_yaw, trigger_size):
    return ('{"kind": "garage", "name": "%s", "position": %s, "yaw": %s, "size": %s, '
            '"spawnPoint": {"position": %s, "yaw": %s}, '
            '"exitTrigger": {"position": %s, "yaw": %s, "size": %s}}' %
            (name, vec(x, z), fmt(yaw), vec(*size), vec(*spawn), fmt(spawn_yaw), vec(*trigger),
             fmt(trigger_yaw), vec(*trigger_size)))


def scatter_trees(rect, count, seed, heights=(6.0, 11.0), keep_out=None, spacing=4.0):
    """`count` trees in `rect`, at least `spacing` apart, none for which
    `keep_out(x, z)` is true. Deterministic for a seed."""
    rng = random.Random(seed)
    trees = []
    attempts = 0
    while len(trees) < count and attempts < count * 40:
        attempts += 1
        x = rng.uniform(rect.x1, rect.x2)
        z = rng.uniform(rect.z1, rect.z2)
        if keep_out and keep_out(x, z):
            continue
        if any(math.hypot(x - tx, z - tz) < spacing for tx, tz, _ in trees):
            continue
        trees.append((round(x, 1), round(z, 1), round(rng.uniform(*heights), 1)))
    return trees


def along_street(street, every, side, setback, start=None, end=None):
    """Points every `every` metres along a street's axis, `setback` metres
    to its `side` (+1 right of a->b, -1 left), skipping `start`/`end`
    metres at its ends (by default the junctions and 2 m more). Yields
    (x, z, yaw towards the axis)."""
    start = street.a.cross_range + 2.0 if start is None else start
    end = street.b.cross_range + 2.0 if end is None else end
    samples = street.samples(0.5)
    lengths = [0.0]
    for (x0, z0), (x1, z1) in zip(samples, samples[1:]):
        lengths.append(lengths[-1] + math.hypot(x1 - x0, z1 - z0))
    total = lengths[-1]
    out = []
    distance = start
    i = 0
    while distance <= total - end:
        while lengths[i + 1] < distance:
            i += 1
        (x0, z0), (x1, z1) = samples[i], samples[i + 1]
        t = (distance - lengths[i]) / max(1e-9, lengths[i + 1] - lengths[i])
        x, z = x0 + (x1 - x0) * t, z0 + (z1 - z0) * t
        ux, uz = normalized(x1 - x0, z1 - z0)
        rx, rz = right_of(ux, uz)
        px, pz = x + rx * setback * side, z + rz * setback * side
        out.append((round(px, 2), round(pz, 2), round(yaw_of(x - px, z - pz), 1)))
        distance += every
    return out


def lamps_for(street, every=36.0, both_sides=False):
    setback = street.half_width() + 0.6
    lamps = along_street(street, every, 1, setback)
    if both_sides:
        lamps += along_street(street, every, -1, setback, start=street.a.cross_range + 2 + every / 2)
    return lamps


def street_trees_for(street, every=18.0, side=1, heights=(6.0, 8.0), seed=1):
    rng = random.Random(seed)
    setback = street.half_width() + PAVEMENT_WIDTH - 0.9
    return [(x, z, round(rng.uniform(*heights), 1))
            for x, z, _ in along_street(street, every, side, setback,
                                        start=street.a.cross_range + 6,
                                        end=street.b.cross_range + 6)]


# --- the scenery of one city, with its checks ------------------------------------


class SceneryWriter:
    """Adds scenery items to a model and keeps what is needed to check
    that none of them stands on a street."""

    def __init__(self, model):
        self.model = model
        self.checks = []
        self.taken = []
        self._prepared = False

    def _prepare(self):
        if not self._prepared:
            for street in self.model.streets:
                street._samples = street.samples(2.0)
                xs = [x for x, _ in street._samples]
                zs = [z for _, z in street._samples]
                street._box = (min(xs), min(zs), max(xs), max(zs))
            self._prepared = True

    def clearance(self, x, z):
        """How far (x, z) is from the nearest carriageway, metres."""
        self._prepare()
        return distance_to_streets(self.model, x, z)

    def fit(self, rect, margin=PAVEMENT_WIDTH + CLEARANCE):
        """`rect` shrunk side by side until every point of it is at least
        `margin` from every carriageway (blocks beside bent streets)."""
        self._prepare()
        for _ in range(40):
            moved = False
            for side in ("x1", "x2", "z1", "z2"):
                probes = _side_probes(rect, side)
                worst = min(self.clearance(x, z) for x, z in probes)
                if worst < margin - 0.01 and rect.width() > 1 and rect.depth() > 1:
                    step = margin - worst + 0.05
                    setattr(rect, side, getattr(rect, side) + (step if side in ("x1", "z1") else -step))
                    moved = True
            if not moved:
                break
        return rect

    def add(self, text, kind, name, rect=None, points=()):
        self.model.scenery.add(text)
        self.checks.append((kind, name, rect, list(points)))
        if rect:
            self.taken.append(rect)

    def free(self, x, z, margin=4.0, road_margin=6.0):
        """Whether (x, z) is clear of the streets and of everything placed
        so far (blocks, buildings, parks, squares, water): room for a tree."""
        if any(r.contains(x, z, margin) for r in self.taken):
            return False
        return self.clearance(x, z) >= road_margin

    def ground(self, rect, surface):
        self.model.scenery.add(ground(rect, surface))
        if surface != "grass":
            self.taken.append(rect)

    def block(self, name, rect, seed, heights, depth=14.0, front=(10.0, 22.0)):
        self.add(block(name, rect, seed, heights, depth, front), "block", name, rect)

    def building(self, name, x, z, yaw, size, seed, shop_front=False, wall=None):
        rect = _footprint(x, z, yaw, size)
        self.add(building(name, x, z, yaw, size, seed, shop_front, wall), "building", name, rect)

    def park(self, name, rect, trees):
        self.add(park(name, rect, trees), "park", name, None, [(x, z) for x, z, _ in trees])
        self.taken.append(rect)

    def trees(self, name, trees):
        trees = [tree for tree in trees if not self.near_stop(tree[0], tree[1])]
        self.add(tree_group(name, trees), "trees", name, None, [(x, z) for x, z, _ in trees])

    def near_stop(self, x, z):
        """Whether (x, z) is where a stop's passengers wait, or its shelter
        stands: the pavement along the bay."""
        for stop in self.model.stops:
            c, s = math.cos(math.radians(stop.yaw)), math.sin(math.radians(stop.yaw))
            dx, dz = x - stop.x, z - stop.z
            lx, lz = dx * c - dz * s, dx * s + dz * c
            if -1.0 < lx < 5.0 and -6.0 < lz < 20.0:
                return True
        return False

    def lamps(self, name, lamps):
        lamps = [lamp for lamp in lamps if not self.near_stop(lamp[0], lamp[1])]
        self.add(lamp_group(name, lamps), "lamps", name, None, [(x, z) for x, z, _ in lamps])

    def garage(self, name, x, z, yaw, size, spawn, spawn_yaw, trigger, trigger_yaw, trigger_size):
        self.add(garage(name, x, z, yaw, size, spawn, spawn_yaw, trigger, trigger_yaw, trigger_size),
                 "garage", name, _footprint(x, z, yaw, size))

    def split(self, rect, min_size=24.0, used=()):
        """`rect` cut along the streets that run through it (lanes between
        blocks), fitted, and without pieces too small to build on."""
        self._prepare()
        if rect.width() > 16 and rect.depth() > 16:
            inner = rect.inset(8.0)
            for street in self.model.streets:
                if street in used:
                    continue
                inside = [(x, z) for x, z in street._samples if inner.contains(x, z)]
                if len(inside) < 3:
                    continue
                if abs(street.b.x - street.a.x) < abs(street.b.z - street.a.z):
                    cut = sum(x for x, _ in inside) / len(inside)
                    parts = [Rect(rect.x1, rect.z1, cut, rect.z2),
                             Rect(cut, rect.z1, rect.x2, rect.z2)]
                else:
                    cut = sum(z for _, z in inside) / len(inside)
                    parts = [Rect(rect.x1, rect.z1, rect.x2, cut),
                             Rect(rect.x1, cut, rect.x2, rect.z2)]
                return [p for part in parts
                        for p in self.split(part, min_size, tuple(used) + (street,))]
        fitted = self.fit(Rect(rect.x1, rect.z1, rect.x2, rect.z2))
        if fitted.width() < min_size or fitted.depth() < min_size:
            return []
        return [fitted]

    def problems(self):
        problems = []
        for kind, name, rect, points in self.checks:
            if rect:
                probe = [(rect.x1 + rect.width() * i / 12, rect.z1 + rect.depth() * j / 12)
                         for i in range(13) for j in range(13)]
                worst = min(self.clearance(x, z) for x, z in probe)
                if worst < PAVEMENT_WIDTH - 0.01:
                    problems.append("%s %s reaches %.1f m from a carriageway" % (kind, name, worst))
            for x, z in points:
                d = self.clearance(x, z)
                limit = 0.3 if kind == "lamps" else 1.0
                if d < limit:
                    problems.append("%s %s: point (%.1f, %.1f) is %.1f m from a carriageway" %
                                    (kind, name, x, z, d))
        return problems


def _footprint(x, z, yaw, size):
    """The ground rectangle a building turned by `yaw` covers."""
    quarter = round(yaw / 90.0) % 2
    if abs(yaw / 90.0 - round(yaw / 90.0)) > 1e-6:
        hx = hz = math.hypot(size[0], size[2]) / 2
    else:
        hx, hz = (size[0] / 2, size[2] / 2) if quarter == 0 else (size[2] / 2, size[0] / 2)
    return Rect(x - hx, z - hz, x + hx, z + hz)


def _side_probes(rect, side, steps=16):
    out = []
    for i in range(steps + 1):
        if side in ("x1", "x2"):
            out.append((getattr(rect, side), rect.z1 + rect.depth() * i / steps))
        else:
            out.append((rect.x1 + rect.width() * i / steps, getattr(rect, side)))
    return out


def distance_to_streets(model, x, z):
    """The distance from (x, z) to the nearest carriageway: to a street's
    axis less its half width, or to a junction's square."""
    best = FAR
    for street in model.streets:
        bx1, bz1, bx2, bz2 = street._box
        if not (bx1 - FAR < x < bx2 + FAR and bz1 - FAR < z < bz2 + FAR):
            continue
        for (x0, z0), (x1, z1) in zip(street._samples, street._samples[1:]):
            dx, dz = x1 - x0, z1 - z0
            length2 = dx * dx + dz * dz
            t = 0.0 if length2 == 0 else max(0.0, min(1.0, ((x - x0) * dx + (z - z0) * dz) / length2))
            d = math.hypot(x - (x0 + dx * t), z - (z0 + dz * t)) - street.half_width()
            best = min(best, d)
    return best
