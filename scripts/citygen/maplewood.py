"""Maplewood: the starter town. One lane each way, four signalled
crossroads on and by High Street, a one-way Church Street with one-way
links into and out of it, cul-de-sacs, and a ring road with gentle bends."""

from citymodel import CityModel, LANE_WIDTH, LINE_SPACING
from scenery import Rect, SceneryWriter, scatter_trees, lamps_for, street_trees_for
import traffic as traffic_data

# Street axes: columns (x) and rows (z).
W, ELM, MKT, STN, OAK, E = -330.0, -200.0, -70.0, 60.0, 190.0, 320.0
NORTH, CHURCH, HIGH, MILL, SOUTH = 240.0, 120.0, 0.0, -130.0, -250.0
JUNCTION = {"crossRange": 16, "canTurnOverCrossroad": True}


def network():
    city = CityModel("maplewood", {
        "lineSpacing": LINE_SPACING,
        "turnBezierStrength": 1.5,
        "lightsActive": True,
        "lightsChangeTime": 10,
        "numOfCars": 40,
    })
    n = lambda name, x, z, **extra: city.node(name, x, z, **{**JUNCTION, **extra})
    # North Road and what leaves it northwards.
    n("NW", W, NORTH)
    n("N_Elm", ELM, NORTH)
    n("N_Birch", -135, 242)
    n("N_Mkt", MKT, 246)
    n("N_Stn", STN, 250)
    n("N_Oak", OAK, 246)
    n("NE", E, NORTH)
    n("HC1", 215, 322)
    n("HC2", 300, 330)
    n("BirchEnd", -135, 322)
    n("StationYard", STN, 330)
    # Church Street.
    n("C_W", W, CHURCH)
    n("C_Elm", ELM, CHURCH)
    n("C_Mkt", MKT, CHURCH)
    n("C_Stn", STN, CHURCH)
    n("C_Oak", OAK, CHURCH)
    n("C_E", E, CHURCH)
    # High Street, from the quarry road in the west to the meadows in the east.
    n("Quarry", -460, HIGH)
    n("H_W", W, HIGH)
    n("H_Elm", ELM, HIGH)
    n("H_Mkt", MKT, HIGH)
    n("H_Stn", STN, HIGH)
    n("H_Oak", OAK, HIGH)
    n("H_Hosp", 255, HIGH)
    n("H_E", E, HIGH)
    n("Meadow", 450, HIGH)
    n("Hospital", 255, -62)
    # Mill Lane.
    n("M_W", W, MILL)
    n("M_Elm", ELM, MILL)
    n("M_Mkt", MKT, MILL)
    n("M_Stn", STN, MILL)
    n("M_Oak", OAK, MILL)
    n("M_E", E, MILL)
    # South Road and the depot.
    n("SW", -318, -238)
    n("S_Elm", ELM, -252)
    n("S_Mkt", MKT, -258)
    n("S_Stn", STN, -258)
    n("S_Oak", OAK, -252)
    n("SE", 308, -238)
    n("WillowEnd", MKT, -335)
    n("Depot", STN, -330, isAIEnabled=False)

    # Rows.
    city.road("North Road", ["NW", "N_Elm", "N_Birch", "N_Mkt", "N_Stn", "N_Oak", "NE"])
    city.road("Hill Crescent", ["N_Oak", "HC1", "HC2", "NE"],
              bends={0: (-14, 4), 1: (0, 10), 2: (22, 6)})
    city.road("Church Street", ["C_W", "C_Elm"])
    city.road("Church Street", ["C_Elm", "C_Mkt", "C_Stn", "C_Oak"], one_way=True)
    city.road("Church Street East", ["C_Oak", "C_E"])
    city.road("High Street", ["Quarry", "H_W", "H_Elm", "H_Mkt", "H_Stn", "H_Oak", "H_Hosp",
                              "H_E", "Meadow"])
    city.road("Mill Lane", ["M_W", "M_Elm", "M_Mkt", "M_Stn", "M_Oak", "M_E"],
              bends={1: (0, -14)})
    city.road("South Road", ["SW", "S_Elm", "S_Mkt", "S_Stn", "S_Oak", "SE"],
              bends={0: (-4, -10), 1: (0, -6), 3: (0, -6), 4: (4, -10)})
    # Columns.
    city.road("West Road", ["NW", "C_W", "H_W", "M_W", "SW"], bends={3: (-14, -4)})
    city.road("Elm Avenue", ["N_Elm", "C_Elm", "H_Elm", "M_Elm", "S_Elm"])
    city.road("Market Street", ["C_Mkt", "H_Mkt"], one_way=True)
    city.road("Market Street", ["H_Mkt", "M_Mkt", "S_Mkt"])
    city.road("Station Road", ["N_Stn", "C_Stn", "H_Stn", "M_Stn", "S_Stn"])
    city.road("Oak Street", ["N_Oak", "C_Oak"])
    city.road("Oak Street", ["H_Oak", "C_Oak"], one_way=True)
    city.road("Oak Street South", ["H_Oak", "M_Oak", "S_Oak"])
    city.road("East Road", ["NE", "C_E", "H_E", "M_E", "SE"], bends={3: (14, -4)})
    # Spurs and cul-de-sacs.
    city.road("Birch Close", ["N_Birch", "BirchEnd"])
    city.road("Station Yard", ["N_Stn", "StationYard"])
    city.road("Hospital Road", ["H_Hosp", "Hospital"])
    city.road("Willow Close", ["S_Mkt", "WillowEnd"])
    city.road("Depot Lane", ["S_Stn", "Depot"])

    city.signal("H_Mkt", "H_Stn", "H_Oak", "C_Stn")
    city.stub_sharp_corners()
    return city


def lines(city):
    """Four lines from the bus station on Station Road, by the depot. The
    line's own level requirement adds to the town's (1): lines 1 to 4 need
    levels 1 to 4, and line 3 a bus that takes at least 8 passengers."""
    stop = city.stop
    stop("Maplewood Bus Station", "S_Stn", "M_Stn", terminal=True)
    stop("Station Road", "M_Stn", "H_Stn")
    stop("Market Cross", "H_Stn", "H_Mkt")
    stop("Elm Court", "H_Mkt", "H_Elm")
    stop("Elm Avenue", "H_Elm", "C_Elm")
    stop("St Mary's", "C_Mkt", "C_Stn")
    stop("Mill Lane", "M_Stn", "M_Mkt")
    stop("Market Square", "M_Mkt", "H_Mkt")
    stop("Westgate", "H_Elm", "H_W")
    stop("West Road", "H_W", "C_W")
    stop("Church Walk", "C_W", "C_Elm")
    stop("Station Parade", "H_Stn", "H_Oak")
    stop("Oak Street", "H_Oak", "C_Oak")
    stop("North Road East", "N_Oak", "NE")
    stop("East Road", "NE", "C_E")
    stop("Meadow Lane", "C_E", "H_E")
    stop("Pond Lane", "M_E", "M_Oak")
    stop("Town Hall", "H_Stn", "C_Stn")
    stop("Maple Park", "C_Stn", "N_Stn")
    stop("Park Gate", "N_Stn", "N_Mkt")
    stop("West Gardens", "N_Elm", "C_Elm")
    stop("Church Lane", "C_Elm", "C_W")
    stop("West Road South", "C_W", "H_W")
    stop("High Street West", "H_W", "H_Elm")
    terminal = "Maplewood Bus Station"
    city.line("1", ["Station Road", "Market Cross", "Elm Court", "Elm Avenue", "St Mary's"],
              terminal, ticketPrice=10, metersPerMinute=320, levelReq=0, passengersReq=0)
    city.line("2", ["Mill Lane", "Market Square", "Elm Court", "Westgate", "West Road",
                    "Church Walk", "St Mary's"],
              terminal, ticketPrice=10, metersPerMinute=320, levelReq=1, passengersReq=0)
    city.line("3", ["Station Road", "Station Parade", "Oak Street", "North Road East",
                    "East Road", "Meadow Lane", "Pond Lane"],
              terminal, ticketPrice=12, metersPerMinute=320, levelReq=2, passengersReq=8)
    city.line("4", ["Town Hall", "Maple Park", "Park Gate", "West Gardens", "Church Lane",
                    "West Road South", "High Street West"],
              terminal, ticketPrice=15, metersPerMinute=320, levelReq=3, passengersReq=0)


def street(city, a, b):
    return city.street_between(a, b)


def scenery(city):
    s = SceneryWriter(city)
    s.ground(Rect(-540, -430, 540, 430), "grass")
    # Paved squares: the depot yard, the station forecourt, the market square.
    s.ground(Rect(18, -342, 102, -296), "paving")
    s.ground(Rect(28, 312, 92, 348), "paving")
    s.ground(Rect(-63, -123, 53, -7), "paving")

    town = (9.0, 16.0)
    houses = (6.0, 9.5)
    house_style = dict(depth=11.0, front=(8.0, 13.0))
    seed = [100]

    def add_block(name, x1, z1, x2, z2, heights, **style):
        seed[0] += 1
        rect = s.fit(Rect(x1, z1, x2, z2))
        s.block(name, rect, seed[0], heights, **style)

    # Between North Road and Church Street.
    add_block("West Gardens", W, CHURCH, ELM, NORTH, houses, **house_style)
    add_block("Station Quarter", STN, CHURCH, OAK, 248, town)
    add_block("Oak Rise", OAK, CHURCH, E, NORTH, houses, **house_style)
    # Between Church Street and High Street: the town centre.
    add_block("Church Walk", W, HIGH, ELM, CHURCH, houses, **house_style)
    add_block("Elm Court", ELM, HIGH, MKT, CHURCH, town)
    add_block("Market Row", STN, HIGH, OAK, CHURCH, town)
    add_block("Oak Parade", OAK, HIGH, E, CHURCH, town)
    # Town hall and church between Market and Station.
    s.building("Town Hall", -5, 38, 0, (46, 15, 24), 21, wall=(0.78, 0.66, 0.52, 1))
    s.building("St Mary's Church", 20, 92, 180, (18, 22, 34), 22, wall=(0.72, 0.71, 0.68, 1))
    s.park("Church Green", s.fit(Rect(MKT, 62, -20, CHURCH)),
           scatter_trees(s.fit(Rect(MKT, 62, -20, CHURCH)), 6, 31, spacing=7))
    # Between High Street and Mill Lane.
    add_block("Mill Cottages", W, MILL, ELM, HIGH, houses, **house_style)
    add_block("Baker's Yard", ELM, MILL, MKT, HIGH, town)
    add_block("Station Parade", STN, MILL, OAK, HIGH, town)
    add_block("Hospital Row", OAK, -70, 255, HIGH, town)
    add_block("Meadow Row", 255, -70, E, HIGH, houses, **house_style)
    s.building("Maplewood Hospital", 255, -95, 0, (58, 14, 26), 23, wall=(0.86, 0.86, 0.82, 1))
    # Between Mill Lane and South Road.
    add_block("Brook Houses", -318, SOUTH, ELM, MILL, houses, **house_style)
    add_block("Elm Fields", ELM, SOUTH, MKT, MILL, houses, **house_style)
    add_block("Miller's Row", MKT, SOUTH, STN, MILL, houses, **house_style)
    add_block("Oak Fields", STN, SOUTH, OAK, MILL, houses, **house_style)
    add_block("Pond Houses", OAK, SOUTH, 308, MILL, houses, **house_style)
    # Cul-de-sacs and the edges.
    add_block("Birch Close West", -175, 252, -139, 322, houses, **house_style)
    add_block("Birch Close East", -131, 252, -95, 322, houses, **house_style)
    add_block("Willow Close West", -110, -335, -74, -262, houses, **house_style)
    add_block("Willow Close East", -66, -335, -30, -262, houses, **house_style)
    add_block("Crescent Houses", 206, 256, 300, 316, houses, **house_style)
    s.building("Maplewood Station", STN, 362, 180, (60, 12, 18), 24, wall=(0.7, 0.52, 0.4, 1))

    # Maple Park fills the two blocks between Elm Avenue and Station Road.
    park_rect = s.fit(Rect(ELM, CHURCH, STN, 248))
    s.park("Maple Park", park_rect, scatter_trees(park_rect, 70, 41, spacing=9))

    # Woods and fields around the town.
    def outside(x, z):
        return not s.free(x, z)
    s.trees("North Woods", scatter_trees(Rect(-520, 262, -190, 420), 70, 51, (8, 14),
                                         keep_out=outside, spacing=10))
    s.trees("Hill Woods", scatter_trees(Rect(330, 250, 520, 420), 40, 52, (8, 14),
                                        keep_out=outside, spacing=10))
    s.trees("South Woods", scatter_trees(Rect(-520, -420, -150, -270), 60, 53, (8, 14),
                                         keep_out=outside, spacing=10))
    s.trees("Meadow Trees", scatter_trees(Rect(340, -420, 520, 230), 40, 54, (7, 12),
                                          keep_out=outside, spacing=14))
    s.trees("Quarry Trees", scatter_trees(Rect(-520, -240, -345, 230), 40, 55, (7, 12),
                                          keep_out=outside, spacing=14))

    # Street lamps and street trees.
    lamps = []
    for st in city.streets:
        if st.name.startswith("High Street"):
            lamps += lamps_for(st, 30.0, both_sides=True)
        elif st.name.startswith(("Church Street", "Station Road", "Market Street")):
            lamps += lamps_for(st, 34.0)
        else:
            lamps += lamps_for(st, 44.0)
    s.lamps("Street lamps", lamps)
    avenue = []
    for i, (a, b) in enumerate([("N_Elm", "C_Elm"), ("C_Elm", "H_Elm"), ("H_Elm", "M_Elm"),
                                ("M_Elm", "S_Elm")]):
        st = street(city, a, b)
        avenue += street_trees_for(st, 16.0, 1, seed=60 + i)
        avenue += street_trees_for(st, 16.0, -1, seed=70 + i)
    s.trees("Elm Avenue trees", avenue)

    # The bus depot at the end of Depot Lane: the bus waits in the yard on
    # the lane out, nose to the town, and leaves through the yard gate.
    depot = city.nodes["Depot"]
    s.garage("Maplewood Bus Depot", STN, -360, 180, (48, 9, 26),
             (STN + LANE_WIDTH / 2, 0, depot.z + depot.cross_range), 0, (STN, 1.5, -292), 0,
             (12, 3, 2))
    return s


def traffic(city, scenery, baked):
    """36 cars; six zones of up to 8 cars each; walkers round about half the
    blocks and in Maple Park."""
    return {
        "aiPool": traffic_data.pool((12, 12, 6, 6)),
        "spawnZones": traffic_data.zones(city, baked, 3, 2, 8),
        "pedestrians": traffic_data.pedestrians(scenery, 0.5, 81, ["Maple Park"]),
    }


def build():
    city = network()
    lines(city)
    s = scenery(city)
    return city, s
