"""Harbor City: the larger city. A downtown grid cut by Grand Avenue (two
lanes each way, signalled at every crossroad) and Harbour Boulevard (two
lanes each way from the harbour to Summit Street), a one-way pair in the
centre (King Street eastbound, Queen Street westbound), the curving
Harbour Drive along the water with its piers, Ridge Road winding along the
hills in the north, the crooked lanes of the Old Town in the north-west and
the closes of the residential east."""

from citymodel import CityModel, LANE_WIDTH, LINE_SPACING
from scenery import Rect, SceneryWriter, scatter_trees, lamps_for, street_trees_for
import traffic as traffic_data

# Columns west to east and their short names.
COLUMNS = [("Wg", "Westgate Road", -700), ("Fi", "Fisher Street", -560),
           ("Ch", "Chapel Street", -420), ("Br", "Bridge Street", -280),
           ("Me", "Mercer Street", -140), ("Hb", "Harbour Boulevard", 0),
           ("Pk", "Park Street", 140), ("Un", "Union Street", 280),
           ("Fo", "Foundry Street", 420), ("El", "Elder Street", 560),
           ("Eg", "Eastgate Road", 700)]
X = {short: x for short, _, x in COLUMNS}
# Rows south to north.
DOCK, QUEEN, AVENUE, KING, HILL, SUMMIT = -240.0, -120.0, 0.0, 120.0, 240.0, 360.0
ROWS = {"Dk": DOCK, "Qn": QUEEN, "Av": AVENUE, "Kg": KING, "Hl": HILL, "Sm": SUMMIT}
# Harbour Drive follows the shore.
SHORE = {"Wg": -330, "Fi": -348, "Ch": -362, "Br": -370, "Me": -368, "Hb": -366, "Pk": -372,
         "Un": -378, "Fo": -370, "El": -355, "Eg": -335}
STREET = {"crossRange": 16, "canTurnOverCrossroad": True}
WIDE = {"crossRange": 18, "canTurnOverCrossroad": True}
SIGNALLED = ["Fi_Av", "Ch_Av", "Br_Av", "Me_Av", "Hb_Av", "Pk_Av", "Un_Av", "Fo_Av", "El_Av",
             "Hb_Dk", "Hb_Qn", "Hb_Kg", "Hb_Hl", "Br_Kg", "Un_Kg", "Br_Dk", "Un_Dk"]


def cols(first, last):
    shorts = [c[0] for c in COLUMNS]
    return shorts[shorts.index(first):shorts.index(last) + 1]


def network():
    city = CityModel("harborcity", {
        "lineSpacing": LINE_SPACING,
        "turnBezierStrength": 1.5,
        "lightsActive": True,
        "lightsChangeTime": 12,
        "numOfCars": 60,
    })

    def n(name, x, z, **extra):
        wide = name.endswith("_Av") or name.startswith("Hb_")
        return city.node(name, x, z, **{**(WIDE if wide else STREET), **extra})

    # --- junctions -------------------------------------------------------------
    for short in cols("Wg", "Eg"):
        n(short + "_HD", X[short], SHORE[short])
    n("Pier1", X["Ch"], -452)
    n("FerryPier", 0, -450)
    n("Pier2", X["Pk"], -458)
    n("Pier3", X["Fo"], -452)
    n("Lighthouse", -830, -318)
    n("FishMarket", -560, -418)
    for row in ("Dk", "Qn", "Av", "Kg"):
        for short in cols("Wg", "Eg"):
            n("%s_%s" % (short, row), X[short], ROWS[row])
    n("Depot", -810, DOCK, isAIEnabled=False)
    n("Dk_Cannery", -210, DOCK)
    n("Qn_Cannery", -210, QUEEN)
    n("Dk_Foundry", 490, DOCK)
    n("Qn_Foundry", 490, QUEEN)
    n("Dk_Net", -630, DOCK)
    n("Qn_Net", -630, QUEEN)
    n("Stadium", 830, QUEEN)
    n("Coast", -840, AVENUE)
    n("Airport", 840, AVENUE)
    n("Kg_Theatre", 350, KING)
    n("Kg_Mercer", -210, KING)
    for row in ("Hl", "Sm"):
        for short in cols("Ch", "Eg"):
            n("%s_%s" % (short, row), X[short], ROWS[row])
    n("Hl_Theatre", 350, HILL)
    n("Hl_Mercer", -210, HILL)
    n("Hl_Gallery", -350, HILL)
    n("Sm_Gallery", -350, SUMMIT)
    n("Hl_Rose", 490, HILL)
    n("RoseEnd", 490, 312)
    n("Sm_Ivy", 630, SUMMIT)
    n("IvyEnd", 630, 290)
    n("Hospital", 830, HILL)
    n("Hl_Walk", 70, HILL)
    n("Sm_Walk", 70, SUMMIT)
    # The Old Town.
    n("Wg_Hl", X["Wg"], HILL)
    n("OldMill", -600, 232)
    n("Tannery", -500, 256)
    n("Wg_Sm", X["Wg"], SUMMIT)
    n("Abbey", -580, 350)
    n("AbbeySquare", -500, 356)
    # Ridge Road and its closes.
    n("RidgeW", -360, 426)
    n("Br_Rg", X["Br"], 470)
    n("Rg_Laurel", -140, 492)
    n("Hb_Rg", 0, 498)
    n("Un_Rg", X["Un"], 482)
    n("El_Rg", X["El"], 450)
    n("RidgeE", 650, 410)
    n("LaurelEnd", -140, 572)
    n("Observatory", 0, 585)
    n("PineEnd", X["Un"], 565)

    # --- streets --------------------------------------------------------------
    shore = ["%s_HD" % s for s in cols("Wg", "Eg")]
    city.road("Harbour Drive", ["Lighthouse"] + shore,
              bends={0: (0, -6), 1: (2, -6), 2: (0, -6), 10: (0, -6)})
    city.road("Fish Market Lane", ["Fi_HD", "FishMarket"])
    city.road("Pier One", ["Ch_HD", "Pier1"])
    city.road("Ferry Pier", ["Hb_HD", "FerryPier"])
    city.road("Pier Two", ["Pk_HD", "Pier2"])
    city.road("Pier Three", ["Fo_HD", "Pier3"])

    dock = ["Wg_Dk", "Dk_Net", "Fi_Dk", "Ch_Dk", "Br_Dk", "Dk_Cannery", "Me_Dk", "Hb_Dk", "Pk_Dk",
            "Un_Dk", "Fo_Dk", "Dk_Foundry", "El_Dk", "Eg_Dk"]
    city.road("Dock Street", dock)
    city.road("Depot Road", ["Wg_Dk", "Depot"])
    queen = ["Wg_Qn", "Qn_Net", "Fi_Qn", "Ch_Qn", "Br_Qn"]
    city.road("Queen Street", queen)
    # Queen Street runs one way westwards through the centre.
    city.road("Queen Street", ["Un_Qn", "Pk_Qn", "Hb_Qn", "Me_Qn", "Qn_Cannery", "Br_Qn"],
              one_way=True)
    city.road("Queen Street", ["Un_Qn", "Fo_Qn", "Qn_Foundry", "El_Qn", "Eg_Qn"])
    city.road("Stadium Road", ["Eg_Qn", "Stadium"])

    avenue = ["%s_Av" % s for s in cols("Wg", "Eg")]
    city.road("Grand Avenue", avenue, lanes=2, kind="avenue")
    city.road("Coast Road", ["Coast", "Wg_Av"])
    city.road("Airport Road", ["Eg_Av", "Airport"])

    city.road("King Street", ["Wg_Kg", "Fi_Kg", "Ch_Kg", "Br_Kg"])
    # King Street runs one way eastwards through the centre.
    city.road("King Street", ["Br_Kg", "Kg_Mercer", "Me_Kg", "Hb_Kg", "Pk_Kg", "Un_Kg"],
              one_way=True)
    city.road("King Street", ["Un_Kg", "Kg_Theatre", "Fo_Kg", "El_Kg", "Eg_Kg"])

    hill = ["Ch_Hl", "Hl_Gallery", "Br_Hl", "Hl_Mercer", "Me_Hl", "Hb_Hl", "Hl_Walk", "Pk_Hl",
            "Un_Hl", "Hl_Theatre", "Fo_Hl", "Hl_Rose", "El_Hl", "Eg_Hl"]
    city.road("Hill Street", hill)
    city.road("Hospital Road", ["Eg_Hl", "Hospital"])
    summit = ["Ch_Sm", "Sm_Gallery", "Br_Sm", "Me_Sm", "Hb_Sm", "Sm_Walk", "Pk_Sm", "Un_Sm",
              "Fo_Sm", "El_Sm", "Sm_Ivy", "Eg_Sm"]
    city.road("Summit Street", summit)

    # Columns.
    city.road("Westgate Road", ["Wg_HD", "Wg_Dk", "Wg_Qn", "Wg_Av", "Wg_Kg", "Wg_Hl", "Wg_Sm"],
              bends={0: (-8, 0)})
    city.road("Fisher Street", ["Fi_Dk", "Fi_Qn", "Fi_Av", "Fi_Kg", "OldMill"],
              bends={3: (-10, 0)})
    city.road("Chapel Street", ["Ch_Dk", "Ch_Qn", "Ch_Av", "Ch_Kg", "Ch_Hl", "Ch_Sm"])
    city.road("Bridge Street", ["Br_HD", "Br_Dk", "Br_Qn", "Br_Av", "Br_Kg", "Br_Hl", "Br_Sm",
                                "Br_Rg"], bends={6: (8, 0)})
    city.road("Mercer Street", ["Me_Dk", "Me_Qn", "Me_Av", "Me_Kg", "Me_Hl", "Me_Sm"])
    city.road("Harbour Boulevard", ["Hb_HD", "Hb_Dk", "Hb_Qn", "Hb_Av", "Hb_Kg", "Hb_Hl",
                                    "Hb_Sm"], lanes=2, kind="avenue")
    city.road("Observatory Road", ["Hb_Sm", "Hb_Rg", "Observatory"], bends={0: (-6, 0)})
    city.road("Park Street", ["Pk_Dk", "Pk_Qn", "Pk_Av", "Pk_Kg"])
    city.road("Park Street", ["Pk_Hl", "Pk_Sm"])
    city.road("Union Street", ["Un_HD", "Un_Dk", "Un_Qn", "Un_Av", "Un_Kg", "Un_Hl", "Un_Sm",
                               "Un_Rg", "PineEnd"], bends={6: (-8, 0)})
    city.road("Foundry Street", ["Fo_Dk", "Fo_Qn", "Fo_Av", "Fo_Kg", "Fo_Hl"])
    city.road("Elder Street", ["El_Dk", "El_Qn", "El_Av", "El_Kg", "El_Hl", "El_Sm", "El_Rg"],
              bends={5: (10, 0)})
    city.road("Eastgate Road", ["Eg_HD", "Eg_Dk", "Eg_Qn", "Eg_Av", "Eg_Kg", "Eg_Hl", "Eg_Sm"],
              bends={0: (8, 0)})
    # Lanes between the blocks.
    city.road("Net Lane", ["Qn_Net", "Dk_Net"], one_way=True)
    city.road("Cannery Lane", ["Dk_Cannery", "Qn_Cannery"], one_way=True)
    city.road("Foundry Lane", ["Qn_Foundry", "Dk_Foundry"], one_way=True)
    city.road("Mercer Passage", ["Kg_Mercer", "Hl_Mercer"])
    city.road("Theatre Lane", ["Hl_Theatre", "Kg_Theatre"], one_way=True)
    city.road("Gallery Lane", ["Hl_Gallery", "Sm_Gallery"])
    city.road("Observatory Walk", ["Hl_Walk", "Sm_Walk"])
    city.road("Rose Close", ["Hl_Rose", "RoseEnd"])
    city.road("Ivy Close", ["Sm_Ivy", "IvyEnd"])
    # The Old Town.
    city.road("Mill Row", ["Wg_Hl", "OldMill", "Tannery", "Ch_Hl"],
              bends={0: (0, -6), 1: (0, 8), 2: (0, 6)})
    city.road("Abbey Street", ["Wg_Sm", "Abbey", "AbbeySquare", "Ch_Sm"],
              bends={0: (0, 6), 2: (0, -4)})
    city.road("Cathedral Lane", ["OldMill", "Abbey"], one_way=True, bends={0: (8, 0)})
    city.road("Tanner's Lane", ["AbbeySquare", "Tannery"], one_way=True)
    # Ridge Road along the hills.
    city.road("Ridge Road", ["Ch_Sm", "RidgeW", "Br_Rg", "Rg_Laurel", "Hb_Rg", "Un_Rg", "El_Rg",
                             "RidgeE", "Eg_Sm"],
              bends={0: (-14, 8), 1: (-4, 10), 2: (0, 8), 3: (0, 6), 4: (0, 8), 5: (0, 10),
                     6: (4, 12), 7: (16, 8)})
    city.road("Laurel Close", ["Rg_Laurel", "LaurelEnd"])

    city.signal(*SIGNALLED)
    city.stub_sharp_corners()
    return city


# --- scenery ------------------------------------------------------------------------

TOWERS = dict(heights=(24.0, 64.0), depth=18.0, front=(14.0, 26.0))
MIDTOWN = dict(heights=(14.0, 32.0), depth=16.0, front=(12.0, 24.0))
TOWN = dict(heights=(9.0, 18.0), depth=14.0, front=(10.0, 20.0))
HOUSES = dict(heights=(6.0, 11.0), depth=11.0, front=(8.0, 13.0))
OLD_TOWN = dict(heights=(9.0, 15.0), depth=12.0, front=(6.0, 10.0))
WAREHOUSES = dict(heights=(8.0, 14.0), depth=22.0, front=(20.0, 40.0))


def district(x, z):
    """The building style of a block by where its centre lies."""
    if z < DOCK:
        return WAREHOUSES
    if x < -420 and z > KING:
        return OLD_TOWN
    if z > HILL or x > 420:
        return HOUSES
    if -280 <= x <= 280 and -120 <= z <= 120:
        return TOWERS
    if -420 <= x <= 420:
        return MIDTOWN
    return TOWN


# Cells kept free of blocks, by the centre of the cell: parks and squares.
CENTRAL_PARK = Rect(0, KING, 280, HILL)
CITY_HALL_SQUARE = Rect(-140, AVENUE, 0, KING)
ABBEY_SQUARE = Rect(-560, 256, -500, 356)


def scenery(city):
    s = SceneryWriter(city)
    s.ground(Rect(-900, -520, 900, 640), "grass")
    s.ground(Rect(-900, -520, 900, -386), "water")
    s.ground(Rect(-900, -392, -700, -344), "sand")
    s.ground(Rect(-832, -272, -770, -208), "paving")
    # Pier decks and the fish market quay over the water.
    for pier_x, end in ((X["Ch"], -452), (X["Pk"], -458), (X["Fo"], -452)):
        s.ground(Rect(pier_x - 16, end - 14, pier_x + 40, -380), "paving")
    s.ground(Rect(-40, -500, 40, -380), "paving")
    s.ground(Rect(-640, -472, -480, -380), "paving")
    s.ground(Rect(-120, -20 + 20, -20, KING - 20), "paving")

    xs = [x for _, _, x in COLUMNS]
    rows = [-372.0, DOCK, QUEEN, AVENUE, KING, HILL, SUMMIT, 470.0]
    seed = [200]
    for j in range(len(rows) - 1):
        for i in range(len(xs) - 1):
            cell = Rect(xs[i], rows[j], xs[i + 1], rows[j + 1])
            cx, cz = (cell.x1 + cell.x2) / 2, (cell.z1 + cell.z2) / 2
            if any(r.contains(cx, cz) for r in (CENTRAL_PARK, CITY_HALL_SQUARE)):
                continue
            style = district(cx, cz)
            for k, piece in enumerate(s.split(cell)):
                seed[0] += 1
                if ABBEY_SQUARE.contains((piece.x1 + piece.x2) / 2, (piece.z1 + piece.z2) / 2):
                    continue
                s.block("Block %d-%d%s" % (i, j, "abcdefgh"[k]), piece, seed[0], **style)

    park = s.fit(Rect(0, KING, 280, HILL))
    s.park("Central Park", park, scatter_trees(park, 90, 301, spacing=9))
    square = s.fit(Rect(-140, AVENUE, 0, KING))
    s.ground(square, "paving")
    s.building("City Hall", -70, 78, 180, (70, 26, 34), 302, wall=(0.86, 0.83, 0.76, 1))
    s.trees("City Hall Square trees",
            [(-120, 22, 7), (-100, 22, 7), (-40, 22, 7), (-20, 22, 7)])
    abbey = s.fit(Rect(-556, 262, -504, 350))
    s.ground(abbey, "paving")
    s.building("Abbey", -530, 318, 90, (22, 24, 44), 303, wall=(0.7, 0.68, 0.62, 1))

    # Landmarks at the ends of the spurs.
    s.building("Ferry Terminal", 0, -480, 180, (60, 12, 30), 310, wall=(0.82, 0.85, 0.88, 1))
    s.building("Fish Market Hall", -600, -440, 90, (60, 9, 26), 311, wall=(0.75, 0.62, 0.5, 1))
    s.building("Lighthouse", -862, -330, 0, (8, 30, 8), 312, wall=(0.95, 0.95, 0.95, 1))
    s.building("Stadium", 900, QUEEN, 90, (110, 22, 90), 313, wall=(0.8, 0.8, 0.82, 1))
    s.building("Harbor City Hospital", 880, HILL, 270, (80, 24, 40), 314,
               wall=(0.9, 0.9, 0.86, 1))
    s.building("Observatory", 0, 612, 180, (26, 16, 26), 315, wall=(0.85, 0.85, 0.9, 1))
    for k, (pier_x, end) in enumerate(((X["Ch"], -452), (X["Pk"], -458), (X["Fo"], -452))):
        s.building("Pier Shed %d" % (k + 1), pier_x + 27, (end - 380) / 2, 90,
                   (60, 9, 16), 320 + k, wall=(0.6, 0.55, 0.5, 1))

    # Houses along the closes and the ridge.
    for name, rect in (("Laurel Close West", Rect(-190, 500, -146, 572)),
                       ("Laurel Close East", Rect(-134, 500, -90, 572)),
                       ("Pine Close West", Rect(230, 492, 274, 565)),
                       ("Pine Close East", Rect(286, 492, 330, 565)),
                       ("Observatory Houses", Rect(12, 508, 70, 590))):
        seed[0] += 1
        s.block(name, s.fit(rect), seed[0], **HOUSES)

    def taken(x, z):
        return not s.free(x, z)
    s.trees("Ridge Woods", scatter_trees(Rect(-900, 380, 900, 640), 260, 330, (8, 15),
                                         keep_out=taken, spacing=11))
    s.trees("West Woods", scatter_trees(Rect(-900, -300, -720, 370), 60, 331, (8, 14),
                                        keep_out=taken, spacing=12))
    s.trees("East Woods", scatter_trees(Rect(720, -320, 900, 380), 50, 332, (8, 14),
                                        keep_out=taken, spacing=12))

    # Street lamps; trees along the avenue and the boulevard.
    lamps = []
    for st in city.streets:
        if st.kind == "avenue":
            lamps += lamps_for(st, 32.0, both_sides=True)
        elif st.name.startswith(("Harbour Drive", "King Street", "Queen Street", "Dock Street")):
            lamps += lamps_for(st, 34.0)
        else:
            lamps += lamps_for(st, 44.0)
    s.lamps("Street lamps", lamps)
    avenue_trees = []
    for k, st in enumerate(st for st in city.streets if st.kind == "avenue"):
        avenue_trees += street_trees_for(st, 15.0, 1, (7.0, 9.0), seed=340 + k)
        avenue_trees += street_trees_for(st, 15.0, -1, (7.0, 9.0), seed=380 + k)
    s.trees("Avenue trees", avenue_trees)

    # The bus depot at the end of Depot Road in the west: the bus waits on
    # the lane out, nose to the city.
    depot = city.nodes["Depot"]
    s.garage("Harbor City Bus Depot", -847, DOCK, 270, (54, 10, 30),
             (depot.x + depot.cross_range, 0, DOCK - LANE_WIDTH / 2), 90, (-772, 1.5, DOCK), 90,
             (12, 3, 2))
    return s


def lines(city):
    """Six lines from the bus station on Westgate Road, by the depot. The
    city's own requirement (level 3) adds to each line's: the harbour and
    avenue lines need level 3, the downtown and ridge lines 4, the night
    line and the Old Town shuttle 5; the avenue, downtown and night lines
    want bigger buses."""
    stop = city.stop
    stop("Westgate Bus Station", "Wg_Dk", "Wg_Qn", terminal=True)
    # 10: round the harbour.
    stop("Chapel Corner", "Fi_Qn", "Ch_Qn")
    stop("Bridge Street", "Br_Qn", "Br_Dk")
    stop("Harbour Steps", "Br_Dk", "Br_HD")
    stop("Maritime Museum", "Br_HD", "Me_HD")
    stop("Ferry Terminal", "Hb_HD", "Pk_HD")
    stop("Union Docks", "Un_HD", "Un_Dk")
    stop("Customs House", "Hb_Dk", "Me_Dk")
    stop("Chapel Docks", "Ch_Dk", "Fi_Dk")
    # 20: along Grand Avenue and back.
    stop("Chapel Street", "Fi_Av", "Ch_Av")
    stop("Mercer Street", "Br_Av", "Me_Av")
    stop("Park Street", "Hb_Av", "Pk_Av")
    stop("Foundry Street", "Un_Av", "Fo_Av")
    stop("Eastgate", "El_Av", "Eg_Av")
    stop("Eastgate Road", "Eg_Av", "Eg_Kg")
    stop("Elder Street", "Eg_Kg", "El_Kg")
    stop("Union Square", "Un_Av", "Pk_Av")
    stop("City Hall", "Hb_Av", "Me_Av")
    stop("Bridge Gate", "Br_Av", "Ch_Av")
    # 30: east on King Street, west on Queen Street.
    stop("Queen's Gate", "Ch_Qn", "Br_Qn")
    stop("Bridge Street North", "Br_Av", "Br_Kg")
    stop("King Street", "Me_Kg", "Hb_Kg")
    stop("Central Park South", "Hb_Kg", "Pk_Kg")
    stop("Union Street", "Pk_Kg", "Un_Kg")
    stop("Union Square North", "Un_Kg", "Un_Av")
    stop("Queen Street", "Un_Qn", "Pk_Qn")
    stop("Exchange", "Pk_Qn", "Hb_Qn")
    stop("Mercer Market", "Hb_Qn", "Me_Qn")
    # 40: up to the heights and along Summit Street.
    stop("Westgate Road", "Wg_Av", "Wg_Kg")
    stop("Westgate Heights", "Wg_Hl", "Wg_Sm")
    stop("Abbey", "Abbey", "AbbeySquare")
    stop("Summit Street", "Br_Sm", "Me_Sm")
    stop("Park Heights", "Pk_Sm", "Un_Sm")
    stop("Foundry Hill", "Fo_Sm", "El_Sm")
    stop("Elder Hill", "El_Sm", "El_Hl")
    stop("Central Park North", "Un_Hl", "Pk_Hl")
    stop("Hill Street", "Hb_Hl", "Me_Hl")
    # N5: the boulevard at night.
    stop("Boulevard South", "Hb_Dk", "Hb_Qn")
    stop("Exchange Square", "Hb_Qn", "Hb_Av")
    stop("Central Park", "Hb_Kg", "Hb_Hl")
    stop("Summit Gate", "Hb_Hl", "Hb_Sm")
    stop("Park Lane", "Pk_Sm", "Pk_Hl")
    stop("Theatre District", "Un_Hl", "Un_Kg")
    stop("Union Market", "Un_Qn", "Un_Dk")
    # 60: the Old Town's lanes.
    stop("King's Gate", "Wg_Kg", "Fi_Kg")
    stop("Tanner's Lane", "AbbeySquare", "Tannery")
    stop("Chapel Hill", "Ch_Hl", "Ch_Kg")
    stop("Bridge Corner", "Ch_Kg", "Br_Kg")
    stop("Fisher Street", "Fi_Av", "Fi_Qn")

    terminal = "Westgate Bus Station"
    city.line("10", ["Chapel Corner", "Bridge Street", "Harbour Steps", "Maritime Museum",
                     "Ferry Terminal", "Union Docks", "Customs House", "Chapel Docks"],
              terminal, ticketPrice=15, levelReq=0, passengersReq=0)
    city.line("20", ["Chapel Street", "Mercer Street", "Park Street", "Foundry Street", "Eastgate",
                     "Eastgate Road", "Elder Street", "Union Square", "City Hall", "Bridge Gate"],
              terminal, ticketPrice=18, metersPerMinute=370, levelReq=0, passengersReq=9)
    city.line("30", ["Queen's Gate", "Bridge Street North", "King Street", "Central Park South",
                     "Union Street", "Union Square North", "Queen Street", "Exchange",
                     "Mercer Market"],
              terminal, ticketPrice=18, metersPerMinute=370, levelReq=1, passengersReq=8)
    city.line("40", ["Westgate Road", "Westgate Heights", "Abbey", "Summit Street", "Park Heights",
                     "Foundry Hill", "Elder Hill", "Central Park North", "Hill Street"],
              terminal, ticketPrice=20, levelReq=1, passengersReq=0)
    city.line("N5", ["Boulevard South", "Exchange Square", "Central Park", "Summit Gate",
                     "Park Lane", "Theatre District", "Union Market", "Customs House"],
              terminal, ticketPrice=25, metersPerMinute=360, levelReq=2, passengersReq=11,
              dayCycle="NIGHT")
    city.line("60", ["King's Gate", "Abbey", "Tanner's Lane", "Chapel Hill", "Bridge Corner",
                     "Bridge Gate", "Fisher Street"],
              terminal, ticketPrice=15, metersPerMinute=320, levelReq=2, passengersReq=0,
              disabledPassengers=False)


def traffic(city, scenery, baked):
    """56 cars; twelve zones of up to 10 cars each; walkers round about
    two blocks in five and in Central Park."""
    return {
        "aiPool": traffic_data.pool((16, 16, 12, 12)),
        "spawnZones": traffic_data.zones(city, baked, 4, 3, 10),
        "pedestrians": traffic_data.pedestrians(scenery, 0.4, 91, ["Central Park"]),
    }


def build():
    city = network()
    lines(city)
    return city, scenery(city)
