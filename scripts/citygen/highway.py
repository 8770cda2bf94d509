"""The Kingsway: an intercity route map. A road of two lanes each way runs
10.6 km from Westby to Eastby through farmland and woods, with two
junctions whose slip roads lead to village roads (Ashford, Bramley) and a
service area with a bus stop on the eastbound side. Each town end is a
one-way loop round a block, so the bus and the intercity traffic turn there
and come back. The traffic is the route map's own (VehicleAIControl): the
bake puts it on the lanes, no spawn zones or walkers."""

import math

from citymodel import CityModel, LANE_WIDTH
from scenery import Rect, SceneryWriter, scatter_trees, lamps_for, street_trees_for

LENGTH = 10600.0
# Lanes 3.6 m apart as everywhere, but from the junctions' own offset: the
# route map shifts half its cars by half a lineSpacing, which stays small.
ROUTE_OFFSET = 1.8
TOWN = {"crossRange": 16, "canTurnOverCrossroad": True, "offset": ROUTE_OFFSET}
ROAD = {"crossRange": 18, "canTurnOverCrossroad": True, "offset": ROUTE_OFFSET}
JUNCTIONS = [("Ashford", 2900.0), ("Bramley", 7700.0)]
SERVICES = (5450.0, 5870.0)


def wander(x):
    """The road's gentle swing north and south of the straight line, metres."""
    t = x / LENGTH
    return 110.0 * math.sin(2.0 * math.pi * x / 4300.0) * 4.0 * t * (1.0 - t)


def network():
    city = CityModel("highway", {
        "isRouteMap": True,
        "lineSpacing": 1,
        "turnBezierStrength": 1.5,
        "numOfCars": 400,
        "carPerfabs": ["vehicles/traffic/compact", "vehicles/traffic/sedan",
                       "vehicles/traffic/van", "vehicles/traffic/taxi"],
    })
    road = lambda name, x, z, **extra: city.node(name, x, z, **{**ROAD, **extra})
    town = lambda name, x, z, **extra: city.node(name, x, z, **{**TOWN, **extra})

    # Westby: the road ends at W0; westbound traffic turns right round the
    # block (W0, W1, W2, W3) and comes back onto the road eastbound.
    town("W0", 0, 0)
    town("W1", 0, 170)
    town("W2", -240, 170)
    town("W3", -240, 0)
    town("Depot", -340, 170, isAIEnabled=False)

    # The road's junctions along the way.
    special = sorted([x for _, x in JUNCTIONS] + [x + 400 for _, x in JUNCTIONS] +
                     list(SERVICES))
    xs = [x for x in [350.0 * i for i in range(1, int(LENGTH // 350) + 1)]
          if x < LENGTH - 200 and all(abs(x - s) > 150 for s in special)]
    xs = sorted(xs + special)
    names = {}
    for i, x in enumerate(xs):
        name = "K%02d" % (i + 1)
        for jname, jx in JUNCTIONS:
            if x == jx:
                name = jname + "West"
            elif x == jx + 400:
                name = jname + "East"
        if x == SERVICES[0]:
            name = "ServicesWest"
        elif x == SERVICES[1]:
            name = "ServicesEast"
        road(name, x, round(wander(x), 1))
        names[x] = name

    # Eastby: eastbound traffic turns right round its block.
    town("E0", LENGTH, 0)
    town("E1", LENGTH, -170)
    town("E2", LENGTH + 240, -170)
    town("E3", LENGTH + 240, 0)

    kingsway = ["W0"] + [names[x] for x in xs] + ["E0"]
    city.road("Kingsway", kingsway, lanes=2, kind="highway")

    # Slip roads: off to the right before each junction's village road and
    # on again after it, on both sides of the road.
    for jname, jx in JUNCTIONS:
        west, east = jname + "West", jname + "East"
        zw, ze = city.nodes[west].z, city.nodes[east].z
        south = [(jname + "S1", jx + 120, zw - 75), (jname + "S2", jx + 280, ze - 75)]
        north = [(jname + "N2", jx + 280, ze + 75), (jname + "N1", jx + 120, zw + 75)]
        for name, x, z in south + north:
            town(name, x, round(z, 1))
        town(jname + "Village", jx + 200, round((zw + ze) / 2 - 330, 1))
        city.street(jname + " Exit East", west, jname + "S1", one_way=True, kind="ramp")
        city.street(jname + " Road South", jname + "S1", jname + "S2", one_way=True)
        city.street(jname + " Entry East", jname + "S2", east, one_way=True, kind="ramp")
        city.street(jname + " Exit West", east, jname + "N2", one_way=True, kind="ramp")
        city.street(jname + " Road North", jname + "N2", jname + "N1", one_way=True)
        city.street(jname + " Entry West", jname + "N1", west, one_way=True, kind="ramp")
        village = city.street(jname + " Lane", jname + "S2", jname + "Village")
        village.name = jname + " Lane"

    # The service area beside the eastbound carriageway.
    zw, ze = city.nodes["ServicesWest"].z, city.nodes["ServicesEast"].z
    town("Svc1", SERVICES[0] + 110, round(zw - 80, 1))
    town("Svc2", SERVICES[1] - 110, round(ze - 80, 1))
    city.street("Services Exit", "ServicesWest", "Svc1", one_way=True, kind="ramp")
    city.street("Kingsway Services", "Svc1", "Svc2", one_way=True)
    city.street("Services Entry", "Svc2", "ServicesEast", one_way=True, kind="ramp")

    # The town loops, one way round.
    city.street("Westby Road", "W0", "W1", one_way=True)
    city.street("North Street", "W1", "W2", one_way=True)
    city.street("Mill Row", "W2", "W3", one_way=True)
    city.street("Station Street", "W3", "W0", one_way=True)
    city.street("Depot Lane", "W2", "Depot")
    city.street("Eastby Road", "E0", "E1", one_way=True)
    city.street("Harbour Street", "E1", "E2", one_way=True)
    city.street("Quay Row", "E2", "E3", one_way=True)
    city.street("Market Street", "E3", "E0", one_way=True)
    return city


def lines(city):
    """Line X1 from Westby bus station by way of Kingsway Services to
    Eastby, and back."""
    city.stop("Westby Bus Station", "W3", "W0", terminal=True)
    city.stop("Kingsway Services", "Svc1", "Svc2")
    city.stop("Eastby Harbour", "E1", "E2")
    city.line("X1", ["Kingsway Services", "Eastby Harbour"], "Westby Bus Station",
              ticketPrice=25, metersPerMinute=600, levelReq=0, passengersReq=0)


def scenery(city):
    s = SceneryWriter(city)
    s.ground(Rect(-700, -900, LENGTH + 700, 900), "grass")
    # Paved yards: the depot, the service area's car park.
    s.ground(Rect(-372, 150, -318, 196), "paving")
    svc1, svc2 = city.nodes["Svc1"], city.nodes["Svc2"]
    s.ground(Rect(svc1.x + 20, svc1.z - 70, svc2.x - 20, svc1.z - 12), "paving")

    town = (8.0, 15.0)
    houses = (6.0, 9.5)
    house_style = dict(depth=11.0, front=(8.0, 13.0))
    seed = [300]

    def add_block(name, x1, z1, x2, z2, heights, **style):
        seed[0] += 1
        s.block(name, s.fit(Rect(x1, z1, x2, z2)), seed[0], heights, **style)

    # Westby round its loop.
    add_block("Westby Centre", -240, 0, 0, 170, town)
    add_block("Westby South", -240, -120, -20, 0, houses, **house_style)
    add_block("Westby North", -230, 170, -10, 280, houses, **house_style)
    add_block("Westby West", -420, 10, -250, 140, houses, **house_style)
    # Eastby round its loop.
    add_block("Eastby Centre", LENGTH, -170, LENGTH + 240, 0, town)
    add_block("Eastby North", LENGTH + 20, 0, LENGTH + 240, 120, houses, **house_style)
    add_block("Eastby South", LENGTH + 10, -280, LENGTH + 230, -170, houses, **house_style)
    add_block("Eastby East", LENGTH + 250, -160, LENGTH + 400, -10, town)
    # The villages at the junctions.
    for jname, jx in JUNCTIONS:
        v = city.nodes[jname + "Village"]
        s2 = city.nodes[jname + "S2"]
        add_block(jname + " Houses West", v.x - 110, v.z + 10, v.x - 6, s2.z - 30, houses,
                  **house_style)
        add_block(jname + " Houses East", v.x + 6, v.z + 10, v.x + 110, s2.z - 30, houses,
                  **house_style)
    # The services: the restaurant and the fuel station's canopy.
    s.building("Kingsway Services", (svc1.x + svc2.x) / 2, svc1.z - 95, 0, (70, 8, 26), 311,
               wall=(0.82, 0.78, 0.7, 1))
    s.building("Kingsway Fuel", svc2.x - 40, svc1.z - 42, 0, (24, 5, 12), 312, shop_front=True)

    # The bus depot at the end of Depot Lane; the bus waits on the lane out.
    depot = city.nodes["Depot"]
    s.garage("Westby Bus Depot", -372, 170, 90, (26, 9, 40),
             (depot.x + depot.cross_range, 0, 170 + LANE_WIDTH / 2), 90, (-300, 1.5, 170), 90,
             (12, 3, 2))

    # Woods and copses along the road, hedgerow trees by the villages.
    def outside(x, z):
        return not s.free(x, z, road_margin=14.0)
    for i, x0 in enumerate(range(300, int(LENGTH) - 300, 600)):
        zc = wander(x0 + 300)
        north = Rect(x0, zc + 40, x0 + 520, zc + 40 + (160 if i % 3 else 420))
        south = Rect(x0 + 40, zc - 40 - (380 if i % 2 else 140), x0 + 560, zc - 40)
        s.trees("Woods North %d" % (i + 1),
                scatter_trees(north, 26 if i % 3 else 60, 400 + i, (8, 15), keep_out=outside,
                              spacing=12))
        s.trees("Woods South %d" % (i + 1),
                scatter_trees(south, 50 if i % 2 else 18, 500 + i, (8, 15), keep_out=outside,
                              spacing=12))

    # Lamps in the towns, at the services and along the slip roads.
    lamps = []
    for st in city.streets:
        if st.kind == "highway":
            continue
        lamps += lamps_for(st, 40.0)
    s.lamps("Street lamps", lamps)
    avenue = []
    for i, (a, b) in enumerate([("W3", "W0"), ("E1", "E2")]):
        st = city.street_between(a, b)
        avenue += street_trees_for(st, 18.0, -1, seed=600 + i)
    s.trees("Town trees", avenue)
    return s


def traffic(city, scenery, baked):
    """The route map's cars are placed by the bake: no pool entries, zones
    or walkers."""
    return {}


def build():
    city = network()
    lines(city)
    s = scenery(city)
    return city, s
