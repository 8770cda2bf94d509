#!/usr/bin/env python3
"""Writes the level mode's content: content/Levels/Level_<n>.json and
content/Mods/<mode>.json. The parking school is a yard of cones and gates at
the south-west edge of Maplewood; the exam and the rain course drive the
town's own streets, through a junction, into a bay at the kerb-side lane
that the bus reverses into. Run from the repository's root; the files it
writes are committed."""
import json
import math
import os

CITY = "cities/maplewood"
YARD = (-640.0, -150.0)       # the yard's middle, beyond the town's fields
LANE = 2.25                   # a lane's middle from the street's middle
NODES = {n["name"]: (n["position"][0], n["position"][2])
         for n in json.load(open("content/cities/maplewood.json"))["nodes"]}


def yard(x, z):
    return [round(YARD[0] + x, 2), round(YARD[1] + z, 2)]


def cone_line(a, b, spacing=3.0):
    ax, az = a
    bx, bz = b
    n = max(1, int(math.hypot(bx - ax, bz - az) / spacing))
    return [yard(ax + (bx - ax) * i / n, az + (bz - az) * i / n) for i in range(n + 1)]


def yard_level(number, title, gates, bay, cones, route, times, unlocked=False):
    course = {
        "title": title,
        "city": CITY,
        "start": {"position": yard(0, -60), "yaw": 0},
        "pad": {"centre": yard(0, 0), "size": [90, 150]},
        "gates": [{"position": yard(x, z), "yaw": yaw, "width": w} for x, z, yaw, w in gates],
        "cones": cones,
        "bay": {"position": yard(bay[0], bay[1]), "yaw": bay[2], "width": 4.0, "length": 15.0,
                "parkingDifficulty": 6},
        "route": [{"points": [yard(x, z) for x, z in leg], "reverse": rev} for leg, rev in route],
    }
    return level(number, course, times, unlocked)


def level(number, course, times, unlocked):
    return {"number": number, "showNumber": (number - 1) % 8 + 1, "targetTime": times[0],
            "targetTime2": times[1], "targetTime3": times[2], "isUnlocked": unlocked,
            "course": course}


def straight(z0, z1, x=0.0):
    return [(x, z0), (x, z1)]


def parking_school():
    levels = []
    # 1: two gates straight ahead and the bay beyond them.
    levels.append(yard_level(1, "Straight in", [(0, -20, 0, 7), (0, 10, 0, 7)], (0, 40, 0),
                             [], [(straight(-60, 40), False)], (45, 60, 90), True))
    # 2: a gentle dog-leg.
    pts = [(0, -60), (0, -35), (4, -15), (4, 5), (0, 25), (0, 45)]
    levels.append(yard_level(2, "Dog-leg", [(4, -10, 0, 7), (0, 25, 0, 7)], (0, 45, 0),
                             cone_line((-3, -20), (-3, 0)), [(pts, False)], (50, 70, 100)))
    # 3: a slalom of four gates.
    pts = [(0, -60), (0, -45)] + [((5 if i % 2 else -5), -30 + 18 * i) for i in range(4)] + \
        [(0, 48), (0, 58)]
    gates = [((5 if i % 2 else -5), -30 + 18 * i, 0, 7) for i in range(4)]
    levels.append(yard_level(3, "Slalom", gates, (0, 58, 0), [], [(pts, False)], (60, 80, 120)))
    # 4: narrow gates between cones.
    gates = [(0, -25, 0, 5), (0, 0, 0, 4.6), (0, 25, 0, 4.4)]
    cones = sum([cone_line((-3.2, z - 1), (-3.2, z + 1), 1.0) + cone_line((3.2, z - 1), (3.2, z + 1), 1.0)
                 for _, z, _, _ in gates], [])
    levels.append(yard_level(4, "Narrow gates", gates, (0, 50, 0), cones,
                             [(straight(-60, 50), False)], (50, 70, 100)))
    # 5: a cone alley with a bend.
    pts = [(0, -60), (0, -30), (10, -5), (10, 20), (10, 45)]
    cones = cone_line((-4.5, -40), (-4.5, -28)) + cone_line((4.5, -40), (4.5, -32)) + \
        cone_line((5.5, 0), (5.5, 30)) + cone_line((14.5, 0), (14.5, 30))
    levels.append(yard_level(5, "Cone alley", [(0, -35, 0, 7), (10, 5, 0, 7), (10, 25, 0, 7)],
                             (10, 45, 0), cones, [(pts, False)], (55, 75, 110)))
    # 6: round the yard and back: a wide U-turn into a bay facing the start.
    pts = [(0, -60), (0, 20)] + [(-14 + 14 * math.cos(a), 20 + 14 * math.sin(a))
                                 for a in [i * math.pi / 10 for i in range(1, 10)]] + \
        [(-28, 20), (-28, -20), (-28, -35)]
    levels.append(yard_level(6, "Turn about", [(0, 0, 0, 7), (-14, 34, -90, 8), (-28, 0, 180, 7)],
                             (-28, -35, 180), [], [(pts, False)], (70, 95, 140)))
    # 7: the bay beside the way, between cones, entered after a swing out.
    pts = [(0, -60), (0, 0), (-3, 15), (-8, 30), (-8, 48)]
    cones = cone_line((-11, 38), (-11, 58), 2.0) + cone_line((-5, 38), (-5, 58), 2.0)
    levels.append(yard_level(7, "Between the cones", [(0, -10, 0, 7), (-8, 28, 0, 6)],
                             (-8, 48, 0), cones, [(pts, False)], (55, 75, 110)))
    # 8: through the cone lane and the gate beyond it, then back into the
    # lane between the cones.
    cones = cone_line((-3.2, 9), (-3.2, 26), 1.5) + cone_line((3.2, 9), (3.2, 26), 1.5)
    levels.append(yard_level(8, "Back between the cones", [(0, -25, 0, 7), (0, 45, 0, 7)],
                             (0, 17.5, 0), cones,
                             [(straight(-60, 55), False), (straight(55, 17.5), True)],
                             (70, 95, 140)))
    return levels


def street_level(number, title, a, m, b, times):
    """A course along the town's streets from node a through the junction m
    to node b, on the right-hand lane: gates, the junction, the last gate,
    then back into the bay behind it."""
    ax, az = NODES[a]
    mx, mz = NODES[m]
    bx, bz = NODES[b]
    length = math.hypot(bx - ax, bz - az)
    dx, dz = (bx - ax) / length, (bz - az) / length
    rx, rz = dz, -dx
    yaw = round(math.degrees(math.atan2(dx, dz)), 3)

    def at(s):
        return [round(ax + dx * s + rx * LANE, 2), round(az + dz * s + rz * LANE, 2)]

    half = math.hypot(mx - ax, mz - az)
    gates = [25.0 + 0.2 * half, 0.75 * half, half + 0.3 * (length - half), length - 45.0]
    bay = length - 65.0
    course = {
        "title": title,
        "city": CITY,
        "start": {"position": at(22.0), "yaw": yaw},
        "gates": [{"position": at(s), "yaw": yaw, "width": 4.2} for s in gates],
        "cones": [],
        "bay": {"position": at(bay), "yaw": yaw, "width": 4.0, "length": 15.0,
                "parkingDifficulty": 6},
        "route": [{"points": [at(22.0), at(length - 32.0)], "reverse": False},
                  {"points": [at(length - 32.0), at(bay)], "reverse": True}],
    }
    return level(number, course, times, False)


STREETS = [
    ("High Street", "H_W", "H_Elm", "H_Mkt"),
    ("Station Road", "H_Mkt", "H_Stn", "H_Oak"),
    ("Church Row", "C_E", "C_Oak", "C_Stn"),
    ("Mill Road", "M_W", "M_Elm", "M_Mkt"),
    ("Chapel Street", "C_W", "C_Elm", "C_Mkt"),
    ("Pond Road", "M_E", "M_Oak", "M_Stn"),
    ("Elm Avenue", "N_Elm", "C_Elm", "H_Elm"),
    ("Town Hall Street", "H_Stn", "C_Stn", "N_Stn"),
]


def street_levels(first, prefix):
    return [street_level(first + i, name, a, m, b, (75, 100, 150))
            for i, (name, a, m, b) in enumerate(STREETS)]


def mode(title, levels, difficulty, key, unlocked, stars, description):
    return {"title": title, "truck": "catalogue/trucks/bus1", "bus": "buses/bus1",
            "levels": [lv["number"] for lv in levels], "difficulty": difficulty, "key": key,
            "starsNeeded": stars, "degree": 1, "description": description, "price": 0,
            "isUnlocked": unlocked}


def write(path, data):
    with open(path, "w") as out:
        json.dump(data, out, indent=2)
        out.write("\n")


def main():
    school = parking_school()
    exam = street_levels(9, "exam")
    rain = street_levels(17, "rain")
    for lv in rain:
        lv["isUnlocked"] = lv["number"] == 17
    exam[0]["isUnlocked"] = True
    for lv in school + exam + rain:
        write(f"content/Levels/Level_{lv['number']}.json", lv)
    write("content/Mods/parking_school.json",
          mode("Parking School", school, "NORMAL", "mode_parking_school", True, 0,
               "Drive through the gates in order and park in the bay, touching no cone."))
    write("content/Mods/driving_exam.json",
          mode("Driving Exam", exam, "EXAM", "mode_driving_exam", True, 0,
               "Through the town's streets and junctions, then back into a bay: pass in time."))
    write("content/Mods/rain_course.json",
          mode("Rain Course", rain, "WEATHER", "mode_rain_course", False, 12,
               "The town's streets in the rain. Opens with 12 stars of the parking school."))


if __name__ == "__main__":
    main()
