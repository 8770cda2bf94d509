/*
 * Checks the bus stops and lines of one city and reports problems, leaving the city's data
 * unchanged. Run fills lines_ from the city data, then legs_ from the baked file, and goes on only
 * when both hold the same stops in the same order, since later checks use one stop index for both.
 * CheckLegs then runs for any city; the bay, use, garage and seat checks need a playable one. The
 * free functions at the top do the geometry in the ground plane: they turn a stop's local points
 * into world points and measure where a point lies along a lane's curve.
 */
#include "scenes/LinesContentCheck.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>
#include <sstream>

#include "busline/BusManager.h"
#include "roads/BakedCityFile.h"
#include "scenes/ContentCheck.h"
#include "scenes/detail/BusModels.h"
#include "scenes/detail/LaneIndex.h"
#include "scenes/detail/NetworkReach.h"

namespace {

using OrvNodeType = OrvRoadManager::NodeType;

constexpr float kPi = 3.14159265358979f;
/// The bay's marking around its trigger, along the lane: it starts 8 m
/// before the trigger's centre and ends at most 9 m after it (the longest
/// bay, of the articulated bus).
constexpr float kBayStartBeforeTrigger = 8.0f;
constexpr float kBayEndAfterTrigger = 9.0f;
/// Waiting and leave points keep this far outside a lane's edge.
constexpr float kKerbMarginMetres = 0.3f;
/// How straight the lane must run through the bay (cosine of the angle to
/// the stop's heading).
constexpr float kStraightCosine = 0.985f;

// Drops the height: the result's y is the world's z, as in the other ground-plane vectors here.
glm::vec2 Xz(const glm::vec3& v) {
    return {v.x, v.z};
}

/// A point of a stop's frame (x right, z along the traffic) in the world.
glm::vec2 StopToWorld(const CityLines::Stop& stop, const glm::vec3& local) {
    // The yaw is in degrees and turns z towards x. At 90, forward is (1, 0) and right is (0, -1),
    // so the local point (2, 0, 8) lands 8 m along the world's x and -2 m along its z from the
    // stop.
    const float yaw = stop.yaw * kPi / 180.0f;
    const glm::vec2 right{std::cos(yaw), -std::sin(yaw)};
    const glm::vec2 forward{std::sin(yaw), std::cos(yaw)};
    return Xz(stop.position) + right * local.x + forward * local.z;
}

/// The bay trigger's centre: the bay's frame is the stop's turned a quarter
/// right (its x against the traffic, its z to the right).
glm::vec2 TriggerCentre(const CityLines::Stop& stop) {
    const glm::vec3 t = stop.triggerPosition;
    // The quarter turn in numbers: a trigger at x 3, z 1 in the bay's frame lies 1 m right of and
    // 3 m behind bayPosition in the stop's frame. StopToWorld then adds the stop's own yaw and
    // position.
    return StopToWorld(stop, stop.bayPosition + glm::vec3(t.z, t.y, -t.x));
}

std::string Where(glm::vec2 p) {
    std::ostringstream text;
    text.precision(1);
    text << std::fixed << "(" << p.x << ", " << p.y << ")";
    return text.str();
}

/// Where a point lies along a route's curve: distance off it, distance from
/// the curve's start along it, the curve's length, and its direction there.
struct OnCurve {
    // Infinity lets the first measured segment win in Project, and keeps a route without a usable
    // segment from being picked in CheckBay.
    float off = std::numeric_limits<float>::infinity();
    float along = 0.0f;
    float length = 0.0f;
    glm::vec2 direction{0.0f};
};

// Walks the curve as a chain of straight segments, from startPoint through its baked samples, and
// keeps the one nearest to p. The comparison is strict, so the earlier segment stays on a tie.
OnCurve Project(const OrvRoadManager::BakedNetwork& network, int route, glm::vec2 p) {
    OnCurve best;
    const OrvRoadManager::RouteCurve& curve = network.curves[static_cast<std::size_t>(
        network.routes[static_cast<std::size_t>(route)].bezier)];
    glm::vec2 previous = Xz(curve.startPoint);
    float travelled = 0.0f;
    for (int s = 0; s < curve.sampleCount; ++s) {
        const glm::vec2 next = Xz(network.samples[static_cast<std::size_t>(curve.firstSample + s)]);
        const glm::vec2 d = next - previous;
        const float length = glm::length(d);
        // A segment of almost no length has no direction to divide out, so it is passed over,
        // though it still adds to travelled.
        if (length > 1e-4f) {
            // t is the nearest place on the segment as a fraction of it, held to its ends. From
            // (0, 0) to (0, 10), the point (1, 4) gives t = 40 / 100 = 0.4 and off = 1; with 20 m
            // travelled before, along is 24.
            const float t = std::clamp(glm::dot(p - previous, d) / (length * length), 0.0f, 1.0f);
            const float off = glm::distance(p, previous + d * t);
            if (off < best.off) best = {off, travelled + t * length, 0.0f, d / length};
        }
        travelled += length;
        previous = next;
    }
    // The whole length is known only after the last sample, so best carries a zero for it until
    // here.
    best.length = travelled;
    return best;
}

}  // namespace

void LinesContentCheck::Add(const std::string& message) {
    report_.Add(c_.file, message);
}

void LinesContentCheck::Run(const CatalogueContentCheck::PlayableCity* playable) {
    if (!ReadLines() || !ReadLegs()) return;
    CheckLegs();
    if (!playable) return;
    CheckBays();
    CheckUse(*playable);
    CheckFromGarage();
    CheckSeats();
}

bool LinesContentCheck::ReadLines() {
    std::string error;
    if (CityLines::Read(c_.city, c_.file, lines_, error)) return true;
    Add(error);
    return false;
}

bool LinesContentCheck::ReadLegs() {
    BakedCityFile baked;
    std::string error;
    if (!baked.Load(report_.PathOf(c_.bakedFile), error)) return false;  // reported with the roads
    const BakedJson* section = baked.Section(BusManager::kSection);
    if (!section) {
        report_.Add(c_.bakedFile, "has no \"busStops\" section: run citybus bake on " + c_.file);
        return false;
    }
    if (!BakedBusStops::Read(*section, BusManager::kSection,
                             static_cast<int>(c_.network.points.size()),
                             static_cast<int>(c_.network.routes.size()), legs_, error)) {
        report_.Add(c_.bakedFile, error);
        return false;
    }
    // CheckBays and CheckFromGarage take legs_.stops[i] for lines_.stops[i], so the names must
    // agree one by one; the same stops in another order fail too. Comparing the sizes first keeps
    // the loop inside both lists.
    bool same = legs_.stops.size() == lines_.stops.size();
    for (std::size_t i = 0; same && i < legs_.stops.size(); ++i)
        same = legs_.stops[i].name == lines_.stops[i].name;
    if (!same)
        report_.Add(c_.bakedFile, "its stops are not the city's: run citybus bake on " + c_.file);
    return same;
}

// Follows each line as a chain of pairs from its terminal: with terminal 0 and BusStops() starting
// 3, 5, it looks up the legs 0 to 3 and 3 to 5.
void LinesContentCheck::CheckLegs() {
    for (const CityLines::Line& line : lines_.lines) {
        int from = line.terminal;
        for (int to : line.BusStops()) {
            const BakedBusStops::Leg* leg = legs_.Find(from, to);
            // Written as a negation so that a distance that is not a number is refused along with
            // zero and negative ones.
            if (!leg || !(leg->distance > 0.0f)) {
                Add("line \"" + line.name + "\": no road from stop \"" +
                    lines_.stops[static_cast<std::size_t>(from)].name + "\" to stop \"" +
                    lines_.stops[static_cast<std::size_t>(to)].name + "\"");
            }
            // Moves on even after a missing leg, so each gap in a line gets its own message.
            from = to;
        }
    }
}

void LinesContentCheck::CheckBays() {
    for (std::size_t i = 0; i < lines_.stops.size(); ++i) {
        CheckBay(lines_.stops[i], legs_.stops[i].point);
        CheckPoints(lines_.stops[i]);
    }
}

// Works in stages, and the first three failures return, because each stage builds on the one
// before: the right stop line, then the lane that ends there, then a straight stretch. The two
// room tests at the end are independent, so one bay can fail both.
void LinesContentCheck::CheckBay(const CityLines::Stop& stop, int point) {
    const std::string name = "stop \"" + stop.name + "\": ";
    const OrvRoadManager::NavigationPoint& target =
        c_.network.points[static_cast<std::size_t>(point)];
    // The stop's position cancels out, which leaves its forward axis as a unit vector. The point's
    // own direction must face back against it, with a dot product of -0.985 or less, so within
    // about 10 degrees.
    const glm::vec2 heading = StopToWorld(stop, {0, 0, 1}) - Xz(stop.position);
    // The stop's point must be the stop line its lane arrives at.
    if (target.navigationType != OrvNodeType::IN ||
        glm::dot(Xz(target.direction), heading) > -kStraightCosine) {
        Add(name + "its nearest lane point " + Where(Xz(target.position)) +
            " is not the end of a lane in its direction of travel");
        return;
    }
    const glm::vec2 trigger = TriggerCentre(stop);
    int best = -1;
    OnCurve on;
    for (std::size_t r = 0; r < c_.network.routes.size(); ++r) {
        // More than one route may end at the stop line. They are matched by exact position, and
        // the one whose curve passes nearest to the trigger is kept.
        if (c_.network.routes[r].to != target.position) continue;
        const OnCurve candidate = Project(c_.network, static_cast<int>(r), trigger);
        if (candidate.off < on.off) {
            on = candidate;
            best = static_cast<int>(r);
        }
    }
    // best is still -1 when no route ends at the point or none had a segment to measure.
    if (best < 0 || on.off > kBayOffLaneMetres) {
        Add(name + "its bay " + Where(trigger) + " is not on the lane to its stop line");
        return;
    }
    if (glm::dot(on.direction, heading) < kStraightCosine) {
        Add(name + "its bay lies on a bend or a corner, not along a straight lane");
        return;
    }
    // On a 60 m lane with the trigger 15 m along, the bay starts at 7 m and ends at 24 m, which
    // leaves 36 m. The 7 m are under kRoomAfterTurnMetres and get reported. Together the limits
    // ask for 18 m of lane before the trigger and 14 m after it. The messages cut the figures to
    // whole metres, so 9.6 shows as 9.
    const float roomBefore = on.along - kBayStartBeforeTrigger;
    const float roomAfter = on.length - on.along - kBayEndAfterTrigger;
    if (roomBefore < kRoomAfterTurnMetres)
        Add(name + "its bay starts " + std::to_string(static_cast<int>(roomBefore)) +
            " m after the junction: a bus coming round the corner is not straight yet");
    if (roomAfter < kRoomBeforeJunctionMetres)
        Add(name + "its bay ends " + std::to_string(static_cast<int>(roomAfter)) +
            " m before the stop line: a bus in the bay blocks the junction");
}

void LinesContentCheck::CheckPoints(const CityLines::Stop& stop) {
    auto inBuilding = [&](glm::vec2 p) {
        for (const CityScenery::Block& block : c_.scenery.blocks) {
            // The comparisons are strict, so a point exactly on a block's edge counts as outside.
            if (p.x > block.min.x && p.x < block.max.x && p.y > block.min.y && p.y < block.max.y)
                return true;
        }
        return false;
    };
    auto check = [&](const std::vector<glm::vec3>& points, const char* what) {
        for (const glm::vec3& local : points) {
            const glm::vec2 p = StopToWorld(stop, local);
            // The limit counts from the lane's centre, hence half the width plus the margin: at a
            // half width of 2 m, a point 2.2 m off is reported and one 2.4 m off is not. The lane
            // is tested first, and a point gets one message at most.
            if (c_.lanes.NearestWithin(p, c_.laneHalfWidth + kKerbMarginMetres).found)
                Add("stop \"" + stop.name + "\": a " + what + " point " + Where(p) +
                    " is on a lane");
            else if (inBuilding(p))
                Add("stop \"" + stop.name + "\": a " + what + " point " + Where(p) +
                    " is inside a block of buildings");
        }
    };
    check(stop.spawnPoints, "waiting");
    check(stop.leavePoints, "leave");
}

void LinesContentCheck::CheckUse(const CatalogueContentCheck::PlayableCity& playable) {
    std::set<int> used;
    for (const CityLines::Line& line : lines_.lines) {
        for (int stop : line.BusStops())
            used.insert(stop);
    }
    int stops = 0;
    for (std::size_t i = 0; i < lines_.stops.size(); ++i) {
        // Terminals stay out of the figure compared with busStops, yet they too must appear in
        // some line's BusStops().
        if (!lines_.stops[i].terminal) ++stops;
        if (!used.count(static_cast<int>(i)))
            Add("stop \"" + lines_.stops[i].name + "\" is on no line: nobody ever waits there");
    }
    if (lines_.lines.empty()) Add("the city has no bus lines");
    if (playable.linesNumber != static_cast<int>(lines_.lines.size()))
        report_.Add(playable.asset, "field 'linesNumber' is " +
                                        std::to_string(playable.linesNumber) + ", but " + c_.file +
                                        " has " + std::to_string(lines_.lines.size()) + " lines");
    if (playable.busStops != stops)
        report_.Add(playable.asset, "field 'busStops' is " + std::to_string(playable.busStops) +
                                        ", but " + c_.file + " has " + std::to_string(stops) +
                                        " stops");
}

// Takes the lane the bus spawns on, follows it to its end, and asks from that point whether the
// network reaches each terminal's stop point.
void LinesContentCheck::CheckFromGarage() {
    const CityScenery::Garage* garage = c_.scenery.FindGarage();
    if (!garage) return;
    const glm::vec3 spawn = garage->spawnPoint.position;
    const ContentDetail::LaneIndex::Nearest lane = c_.lanes.NearestWithin(Xz(spawn), 2.0f);
    if (!lane.found) return;  // reported with the garage
    const ContentDetail::NetworkReach reach(c_.network);
    const int start = reach.PointAt(c_.network.routes[static_cast<std::size_t>(lane.route)].to);
    // Lines may share a terminal; the set makes each one tested and reported once.
    std::set<int> terminals;
    for (const CityLines::Line& line : lines_.lines)
        terminals.insert(line.terminal);
    for (int terminal : terminals) {
        const int point = legs_.stops[static_cast<std::size_t>(terminal)].point;
        if (!reach.Reaches(start, point))
            Add("no road leads from the garage to the terminal \"" +
                lines_.stops[static_cast<std::size_t>(terminal)].name + "\"");
    }
}

// Pairs each line with each bus big enough for its passenger requirement and compares the bus's
// places with the largest group that can board at one stop.
void LinesContentCheck::CheckSeats() {
    const ContentDetail::BusModels buses = ContentDetail::BusModels::Load();
    bool starterLine = false;
    for (const CityLines::Line& line : lines_.lines) {
        for (const ContentDetail::BusModels::Bus& bus : buses.buses) {
            if (bus.passengersNumber < line.passengersReq) continue;
            // Set before the seat tests, so a starter bus counts for the line even if its seats
            // are then reported.
            if (bus.ownedFromStart) starterLine = true;
            const int elderly = line.elderlyPassengers ? 1 : 0;
            const int wheel = line.disabledPassengers ? 1 : 0;
            // Elderly and wheelchair passengers are part of the five, not extra. With both on a
            // line, 3 normal ones remain; a bus that can be lowered must seat 3 + 1 = 4, one that
            // cannot needs 3. The wheelchair user is held against wheelchairPlaces instead, and
            // only on a bus with a platform.
            const int normal = CityLines::kMaxWaitingPassengers - elderly - wheel;
            const int seated = normal + (bus.canBeLowered ? elderly : 0);
            const int wheelBoarders = bus.hasPlatform ? wheel : 0;
            if (bus.seats < seated)
                Add("line \"" + line.name + "\": bus \"" + bus.name + "\" has " +
                    std::to_string(bus.seats) + " seats for the " + std::to_string(seated) +
                    " passengers who board it at a stop");
            if (bus.wheelchairPlaces < wheelBoarders)
                Add("line \"" + line.name + "\": bus \"" + bus.name +
                    "\" takes wheelchair users but has no wheelchair place");
        }
    }
    // A city without lines is already reported by CheckUse, and without bus models there is
    // nothing to judge the lines by.
    if (!lines_.lines.empty() && !buses.buses.empty() && !starterLine)
        Add("no line of the city can be driven with a bus owned from the start");
}
