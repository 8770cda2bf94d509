"""The authoring model of a citybus city: junctions, streets, light heads and
scenery, written out as content/cities/<city>.json.

A layout module (maplewood.py, harborcity.py) builds a CityModel with
`node`, `street` and `road` calls, marks the signalled junctions and adds
scenery; `CityModel.to_json()` gives the file's text. Everything is plain
arithmetic on the layout, so the same layout always writes the same file.

World frame: x east, z north, y up, metres. Traffic keeps to the right:
driving along +x the lanes lie on the -z side of the street's axis.
"""

import math

# Lane geometry shared by every city: the road manager's lineSpacing scales
# the junctions' lane offset (0.4) to lanes LANE_WIDTH wide.
LANE_WIDTH = 3.6
NODE_OFFSET = 0.4
LINE_SPACING = LANE_WIDTH / (2.0 * NODE_OFFSET)
PAVEMENT_WIDTH = 3.2
ONE_WAY_HALF_WIDTH = LANE_WIDTH / 2.0 + 1.0
# Stops: the bay marking runs about 15 m from the stop's origin (the longest
# bus's bay); it ends STOP_GAP before the stop line and starts at least
# STOP_AFTER_TURN after the lane leaves the junction before it, so a bus
# arriving round a corner is straight again. The bay trigger lies
# BAY_TOWARDS_KERB right of the outer lane's centre.
BAY_LENGTH = 15.0
STOP_GAP = 15.0
STOP_AFTER_TURN = 15.0
BAY_TOWARDS_KERB = 0.15
# Where passengers wait (on the pavement, 1.6 m behind the kerb, along the
# bay) and where those who got off walk to, in the stop's frame.
WAITING_POINTS = [(1.6, 0.0, 1.0 + 2.0 * i) for i in range(5)]
LEAVE_POINTS = [(2.4, 0.0, -10.0), (2.4, 0.0, 26.0)]


def fmt(value):
    """A float as short JSON: 12.0 -> 12, 1.6500001 -> 1.65."""
    rounded = round(float(value), 3)
    if rounded == 0:
        rounded = 0.0
    if rounded == int(rounded):
        return str(int(rounded))
    return repr(rounded)


def vec(*values):
    return "[" + ", ".join(fmt(v) for v in values) + "]"


def yaw_of(dx, dz):
    """Degrees in [0, 360): 0 faces +z, 90 faces +x."""
    angle = math.degrees(math.atan2(dx, dz))
    angle = round(angle, 3) % 360.0
    return 0.0 if abs(angle - 360.0) < 1e-9 else angle


def normalized(dx, dz):
    length = math.hypot(dx, dz)
    return dx / length, dz / length


def right_of(dx, dz):
    """The right-hand side of a direction (clockwise seen from above)."""
    return dz, -dx


class Node:
    def __init__(self, name, x, z, attrs):
        self.name = name
        self.x = float(x)
        self.z = float(z)
        self.attrs = attrs
        self.neighbours = []

    @property
    def cross_range(self):
        return self.attrs.get("crossRange", 10.0)


class Street:
    """One street between two junctions. `one_way` is True when traffic
    runs from `a` to `b` only. `bend` is the street offset (x, z) added to
    the lane curves' control points: the middle moves by 0.75 of it."""

    def __init__(self, name, a, b, lanes, one_way, bend, kind):
        self.name = name
        self.road = name
        self.a = a
        self.b = b
        self.lanes = lanes
        self.one_way = one_way
        self.bend = bend
        self.kind = kind

    def half_width(self):
        if self.one_way:
            return ONE_WAY_HALF_WIDTH
        return self.lanes * LANE_WIDTH

    def exits(self):
        """Where the street's lanes start and end: `crossRange` from each
        junction along the line between them, as the bake places them."""
        ux, uz = normalized(self.b.x - self.a.x, self.b.z - self.a.z)
        ra, rb = self.a.cross_range, self.b.cross_range
        return ((self.a.x + ux * ra, self.a.z + uz * ra), (self.b.x - ux * rb, self.b.z - uz * rb))

    def point(self, t):
        """The axis of the street's lanes at t in [0, 1] (exit to exit), the
        bend included: both control points of a lane curve lie at the
        middle, moved by the street offset."""
        (ax, az), (bx, bz) = self.exits()
        mx, mz = (ax + bx) / 2 + self.bend[0], (az + bz) / 2 + self.bend[1]
        u = 1 - t
        x = u**3 * ax + 3 * t * u * u * mx + 3 * t * t * u * mx + t**3 * bx
        z = u**3 * az + 3 * t * u * u * mz + 3 * t * t * u * mz + t**3 * bz
        return x, z

    def samples(self, step=2.0):
        """The street's axis from junction to junction: the straight piece
        into each junction and the lane curve between the exits."""
        (ax, az), (bx, bz) = self.exits()
        length = math.hypot(bx - ax, bz - az)
        count = max(2, int(length / step) + 1)
        middle = [self.point(i / (count - 1)) for i in range(count)]
        return [(self.a.x, self.a.z)] + middle + [(self.b.x, self.b.z)]


class Stop:
    def __init__(self, name, x, z, yaw, terminal, bay_x, street, along):
        self.name = name
        self.x, self.z, self.yaw = x, z, yaw
        self.terminal = terminal
        self.bay_x = bay_x
        self.street = street
        self.along = along

    def to_json(self):
        parts = ['"name": "%s"' % self.name, '"position": %s' % vec(self.x, 0, self.z),
                 '"yaw": %s' % fmt(self.yaw)]
        if self.terminal:
            parts.append('"terminal": true')
        else:
            parts.append('"spawnPoints": [%s]' % ", ".join(vec(*p) for p in WAITING_POINTS))
            parts.append('"leavePoints": [%s]' % ", ".join(vec(*p) for p in LEAVE_POINTS))
        parts.append('"bayPosition": %s' % vec(self.bay_x, 0, 0))
        return "{" + ", ".join(parts) + "}"

    def world(self, lx, lz):
        """A point of the stop's frame (x right, z along the traffic) on the ground."""
        c, s = math.cos(math.radians(self.yaw)), math.sin(math.radians(self.yaw))
        return self.x + lx * c + lz * s, self.z - lx * s + lz * c


class Scenery:
    """Scenery items as JSON texts, in the order they were added."""

    def __init__(self):
        self.items = []

    def add(self, text):
        self.items.append(text)


class CityModel:
    def __init__(self, name, road_manager):
        self.name = name
        self.road_manager = road_manager
        self.nodes = {}
        self.order = []
        self.streets = []
        self.signalled = []
        self.scenery = Scenery()
        self.stops = []
        self.lines = []

    # --- network -----------------------------------------------------------

    def node(self, name, x, z, **attrs):
        assert name not in self.nodes, name
        node = Node(name, x, z, attrs)
        self.nodes[name] = node
        self.order.append(node)
        return node

    def street(self, name, a, b, lanes=1, one_way=False, bend=(0.0, 0.0), kind="street"):
        na, nb = self.nodes[a], self.nodes[b]
        assert nb.name not in [n.name for n in na.neighbours], (a, b)
        na.neighbours.append(nb)
        nb.neighbours.append(na)
        street = Street(name, na, nb, lanes, one_way, bend, kind)
        self.streets.append(street)
        return street

    def road(self, name, names, lanes=1, one_way=False, bends=None, kind="street"):
        """A named road through several junctions: "<name> 1", "<name> 2"…"""
        made = []
        for i in range(len(names) - 1):
            bend = bends.get(i, (0.0, 0.0)) if bends else (0.0, 0.0)
            made.append(
                self.street(name, names[i], names[i + 1], lanes, one_way, bend, kind))
        self._number_segments(name)
        return made

    def _number_segments(self, name):
        """Streets of one road are "<road> 1", "<road> 2"… in the order made."""
        segments = [s for s in self.streets if s.road == name]
        for i, s in enumerate(segments):
            s.name = name if len(segments) == 1 else "%s %d" % (name, i + 1)

    def stub_sharp_corners(self, min_turn_degrees=20.0, length=30.0, skip=()):
        """A short dead-end lane (a yard or car-park entrance) off every
        junction of two streets where the road turns by more than
        `min_turn_degrees`. AI cars follow a bend between two streets twelve
        curve samples at a time and cut its corner into the oncoming lane; at a
        junction of three streets they follow their curve closely. The stub
        points away from the corner's inside. Returns the stubs' names."""
        made = []
        for node in list(self.order):
            if len(node.neighbours) != 2 or node.name in skip:
                continue
            (ax, az), (bx, bz) = [normalized(n.x - node.x, n.z - node.z) for n in node.neighbours]
            turn = 180.0 - math.degrees(math.acos(max(-1.0, min(1.0, ax * bx + az * bz))))
            if turn < min_turn_degrees:
                continue
            ox, oz = normalized(-(ax + bx), -(az + bz))
            name = node.name + "Yard"
            self.node(name, node.x + ox * length, node.z + oz * length,
                      **{k: v for k, v in node.attrs.items() if k != "streetLights"})
            self.street(name.replace("Yard", " Yard"), node.name, name)
            made.append(name)
        return made

    def signal(self, *names):
        for name in names:
            self.nodes[name].attrs["streetLights"] = True
            self.signalled.append(self.nodes[name])

    def street_between(self, a, b):
        for s in self.streets:
            if {s.a.name, s.b.name} == {a, b}:
                return s
        return None

    # --- stops and lines -------------------------------------------------------

    def lane_geometry(self, street, a):
        """For travel along `street` away from junction `a`: the unit
        direction, the right-hand side, the outer lane's offset from the
        street's axis and the kerb's offset (both to the right)."""
        na = self.nodes[a]
        nb = street.b if street.a is na else street.a
        ux, uz = normalized(nb.x - na.x, nb.z - na.z)
        rx, rz = right_of(ux, uz)
        if street.one_way:
            assert street.a is na, "%s runs one way from %s" % (street.name, street.a.name)
            return na, nb, (ux, uz), (rx, rz), 0.0, ONE_WAY_HALF_WIDTH
        spacing = NODE_OFFSET * LINE_SPACING
        return na, nb, (ux, uz), (rx, rz), spacing * (2 * street.lanes - 1), street.lanes * LANE_WIDTH

    def stop(self, name, a, b, gap=STOP_GAP, terminal=False):
        """A stop at the right-hand kerb of the lane from junction `a`
        towards `b`: its bay (BAY_LENGTH long from the stop's origin) ends
        `gap` metres before the stop line at `b`. The bus enters the bay in
        the driving direction on a straight street."""
        street = self.street_between(a, b)
        assert street, (a, b)
        assert street.bend == (0.0, 0.0), "no stops on the bent street %s" % street.name
        na, nb, (ux, uz), (rx, rz), lane, kerb = self.lane_geometry(street, a)
        length = math.hypot(nb.x - na.x, nb.z - na.z)
        along = length - nb.cross_range - gap - BAY_LENGTH
        # The stop must lie nearer the stop line it arrives at than the lane's
        # start, so that line is the stop's navigation point.
        middle = (na.cross_range + length - nb.cross_range) / 2
        along = max(along, middle + 2.0)
        assert along + BAY_LENGTH <= length - nb.cross_range - 5.0 and \
            along >= na.cross_range + 10.0, "stop %s: %s is too short for a bay" % (name, street.name)
        x = na.x + ux * along + rx * kerb
        z = na.z + uz * along + rz * kerb
        stop = Stop(name, x, z, yaw_of(ux, uz), terminal, -(kerb - lane) + BAY_TOWARDS_KERB, street,
                    along)
        self.stops.append(stop)
        return stop

    def line(self, name, stops, terminal, **fields):
        self.lines.append((name, stops, terminal, fields))

    # --- light heads -----------------------------------------------------------

    def in_lanes(self, node, street):
        """Lateral offsets (metres, right of the direction from `node`
        towards the far node) of the lanes arriving at `node`."""
        if street.one_way:
            return [0.0] if street.b is node else []
        spacing = NODE_OFFSET * LINE_SPACING
        return [-spacing * (2 * i + 1) for i in range(street.lanes)]

    def light_heads(self):
        heads = []
        for node in self.signalled:
            for far in node.neighbours:
                street = self.street_between(node.name, far.name)
                lanes = self.in_lanes(node, street)
                if not lanes:
                    continue
                heads.append(self.light_head(node, far, street, lanes))
        return heads

    def light_head(self, node, far, street, lanes):
        ux, uz = normalized(far.x - node.x, far.z - node.z)
        rx, rz = right_of(ux, uz)
        reach = node.cross_range
        mid = sum(lanes) / len(lanes)
        cx, cz = node.x + ux * reach + rx * mid, node.z + uz * reach + rz * mid
        # The head stands on the arriving traffic's kerb, just before the
        # stop line, facing the drivers; the bus trigger lies across the
        # arriving lanes just past the stop line, so a bus that stops at the
        # line is not ticketed.
        kerb = -(street.half_width() + 1.0)
        hx, hz = node.x + ux * (reach + 1.0) + rx * kerb, node.z + uz * (reach + 1.0) + rz * kerb
        tx, tz = node.x + ux * (reach - 1.5) + rx * mid, node.z + uz * (reach - 1.5) + rz * mid
        width = LANE_WIDTH * len(lanes)
        name = "%s from %s" % (node.name, far.name)
        return ('{"name": "%s", "position": %s, "yaw": %s, "connectionPosition": %s, '
                '"busTrigger": {"position": %s, "yaw": %s, "size": %s}}' %
                (name, vec(hx, 0, hz), fmt(yaw_of(-ux, -uz)), vec(cx, 0, cz), vec(tx, 0, tz),
                 fmt(yaw_of(ux, uz)), vec(width, 3, 1)))

    # --- writing ---------------------------------------------------------------

    def node_json(self, node):
        parts = ['"name": "%s"' % node.name, '"position": %s' % vec(node.x, 0, node.z)]
        for key in sorted(node.attrs):
            value = node.attrs[key]
            if isinstance(value, bool):
                parts.append('"%s": %s' % (key, "true" if value else "false"))
            else:
                parts.append('"%s": %s' % (key, fmt(value)))
        names = ", ".join('"%s"' % n.name for n in node.neighbours)
        parts.append('"connectedNodes": [%s]' % names)
        return "{" + ", ".join(parts) + "}"

    def street_json(self, street):
        parts = ['"name": "%s"' % street.name,
                 '"nodes": ["%s", "%s"]' % (street.a.name, street.b.name)]
        if street.one_way:
            parts.append('"isOneWay": true, "isOneWayRevers": true')
        if street.lanes != 1:
            parts.append('"linesNumber": %d' % street.lanes)
        if street.bend != (0.0, 0.0):
            parts.append('"streetOffset": %s' % vec(street.bend[0], 0, street.bend[1]))
        return "{" + ", ".join(parts) + "}"

    def line_json(self, line):
        name, stops, terminal, fields = line
        names = {stop.name for stop in self.stops}
        for stop in list(stops) + [terminal]:
            assert stop in names, "line %s: no stop %s" % (name, stop)
        parts = ['"name": "%s"' % name, '"stops": [%s]' % ", ".join('"%s"' % n for n in stops),
                 '"terminal": "%s"' % terminal]
        for key, value in fields.items():
            if isinstance(value, bool):
                parts.append('"%s": %s' % (key, "true" if value else "false"))
            elif isinstance(value, str):
                parts.append('"%s": "%s"' % (key, value))
            else:
                parts.append('"%s": %s' % (key, fmt(value)))
        return "{" + ", ".join(parts) + "}"

    def road_manager_json(self):
        parts = []
        for key, value in self.road_manager.items():
            if isinstance(value, bool):
                parts.append('"%s": %s' % (key, "true" if value else "false"))
            elif isinstance(value, str):
                parts.append('"%s": "%s"' % (key, value))
            elif isinstance(value, list):
                parts.append('"%s": [%s]' % (key, ", ".join('"%s"' % v for v in value)))
            else:
                parts.append('"%s": %s' % (key, fmt(value)))
        return "{" + ", ".join(parts) + "}"

    def to_json(self, extra_sections=None):
        sections = {"stops": [stop.to_json() for stop in self.stops],
                    "lines": [self.line_json(line) for line in self.lines],
                    "spawnZones": [], "pedestrians": [], "aiPool": [], "waypointMovers": []}
        if extra_sections:
            sections.update(extra_sections)
        out = ["{", '  "version": 1,', '  "name": "%s",' % self.name,
               '  "roadManager": %s,' % self.road_manager_json()]
        out.append(_list("nodes", [self.node_json(n) for n in self.order]) + ",")
        out.append(_list("streets", [self.street_json(s) for s in self.streets]) + ",")
        out.append(_list("lights", self.light_heads()) + ",")
        for key in ("stops", "lines", "spawnZones", "pedestrians"):
            out.append(_list(key, sections[key]) + ",")
        out.append(_list("scenery", self.scenery.items) + ",")
        out.append(_list("aiPool", sections["aiPool"]) + ",")
        out.append(_list("waypointMovers", sections["waypointMovers"]))
        out.append("}")
        return "\n".join(out) + "\n"


def _list(key, items):
    if not items:
        return '  "%s": []' % key
    return '  "%s": [\n    %s\n  ]' % (key, ",\n    ".join(items))
