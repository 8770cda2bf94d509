/*
 * Watches AI cars from outside and adds what it finds to one report. On a fixed step, FixedUpdate
 * gathers the running drivers from the scheduler and takes them in turn: StateOf fetches a car's
 * memory, the standing and stop line checks read it, and its last position is overwritten after
 * them. The overlap check then looks at the cars together. The step counter rises after that,
 * because car memories and touching pairs are stamped with it. Summary turns the report into text.
 */
#include "roads/TrafficMonitor.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/physics/BoxCollider.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Time.h"
#include "roads/AiControlManager.h"
#include "roads/OrvRoadManager.h"
#include "roads/VehicleAIControlHigh.h"

namespace {

/// Slower than this a car stands, m/s (the traffic simulator's halting speed).
constexpr float kHaltingMps = 0.1f;
/// A standing car may move this much, metres.
constexpr float kStandingReach = 1.0f;
/// A stop line is crossed when the car's centre passes this far over it, metres.
constexpr float kStopLinePass = 0.1f;
/// Only cars this near a stop line sideways are on its lane, metres.
constexpr float kStopLineHalfWidth = 1.6f;

// Index in the upper half, generation in the lower, so an index used again with another generation
// gets another key.
std::uint64_t Key(const Object& object) {
    const ObjectId id = object.GetInstanceID();
    return (static_cast<std::uint64_t>(id.index) << 32) | id.generation;
}

glm::vec2 Flat(const glm::vec3& v) {
    return glm::vec2(v.x, v.z);
}

/// Signalled stop lines are looked up in cells this wide, metres.
constexpr float kLineCellMetres = 20.0f;

std::pair<int, int> CellOf(const glm::vec2& at, float cellMetres) {
    // Floor keeps the cells equally wide across zero: with 20 m cells, x = -5 falls in cell -1,
    // where a plain cast would put it in cell 0 together with x = 5.
    return {static_cast<int>(std::floor(at.x / cellMetres)),
            static_cast<int>(std::floor(at.y / cellMetres))};
}

const char* KindName(TrafficMonitor::EventKind kind) {
    switch (kind) {
        case TrafficMonitor::EventKind::Collision:
            return "collision";
        case TrafficMonitor::EventKind::Stuck:
            return "stuck";
        case TrafficMonitor::EventKind::RedLight:
            return "red light";
    }
    return "";
}

std::string DriverState(const VehicleAIControlHigh& d) {
    std::string state;
    if (d.isWaiting) state += "waiting at a crossing; ";
    if (d.isLightRed) state += "stopped for a light; ";
    if (d.lHit || d.rHit) state += "side ray hit; ";
    if (d.inPlayerRange) state += "physics mode; ";
    if (d.holdReason && *d.holdReason) state += std::string(d.holdReason) + "; ";
    if (const GameObject* other = d.vehToWait.Get()) state += "for " + other->name + "; ";
    char text[96];
    std::snprintf(text, sizeof text, "speed %.2f m/s, wanted %.2f, point %d", d.mCurrentSpeed,
                  d.speed, d.point);
    return state + text;
}

/// Whether two boxes seen from above overlap by more than `tolerance` (separating axes).
template <class Box>
bool Overlap(const Box& a, const Box& b, float tolerance) {
    const glm::vec2 axes[4] = {a.axisX, a.axisZ, b.axisX, b.axisZ};
    const glm::vec2 d = b.centre - a.centre;
    // One axis on which the boxes stay apart proves there is no overlap. Two parallel cars 2 m
    // wide reach 1 + 1 m across; with a tolerance of 0.02, centres 1.99 m apart still pass as
    // separate (1.99 > 1.98).
    for (const glm::vec2& axis : axes) {
        const float ra = a.half.x * std::abs(glm::dot(a.axisX, axis)) +
                         a.half.y * std::abs(glm::dot(a.axisZ, axis));
        const float rb = b.half.x * std::abs(glm::dot(b.axisX, axis)) +
                         b.half.y * std::abs(glm::dot(b.axisZ, axis));
        if (std::abs(glm::dot(d, axis)) > ra + rb - tolerance) return false;
    }
    return true;
}

}  // namespace

// Finds or creates the car's memory and stamps it with the current step. The second call in a
// step, from FootprintOf, finds the stamp current and resets nothing. The collider boxes are
// measured once, on first sight, so later changes to them go unnoticed.
TrafficMonitor::CarState& TrafficMonitor::StateOf(VehicleAIControlHigh& driver) {
    CarState& state = cars_[Key(driver)];
    if (state.known) {
        // A car back from the pool starts afresh where it was put.
        if (state.lastStep >= 0 && state.lastStep + 1 < report_.steps) {
            // A car last seen in step 10 is continuous in step 11 and fresh in step 12. Without
            // the reset, the jump to its new place would count as metres driven and could look
            // like crossing a stop line.
            state.lastPosition = state.standingAt = driver.transform().Position();
            state.standingSeconds = 0.0f;
            state.stuckCounted = false;
        }
        state.lastStep = report_.steps;
        return state;
    }
    state.known = true;
    state.lastStep = report_.steps;
    ++report_.carsSeen;
    glm::vec2 low(0.0f), high(0.0f);
    bool any = false;
    for (BoxCollider* box : driver.gameObject()->GetComponentsInChildren<BoxCollider>(true)) {
        if (box->IsTrigger()) continue;
        const glm::vec3 centre = driver.transform().InverseTransformPoint(
            box->transform().TransformPoint(box->Center()));
        const glm::vec2 half(box->Size().x * 0.5f, box->Size().z * 0.5f);
        const glm::vec2 c(centre.x, centre.z);
        // The first box sets the bounds, so the car's origin isn't pulled in. Boxes from z = -1 to
        // 3 and from -3 to -1 merge to -3 to 3: half size 3, centre 0. With no solid box the
        // footprint has zero size.
        low = any ? glm::min(low, c - half) : c - half;
        high = any ? glm::max(high, c + half) : c + half;
        any = true;
    }
    state.halfSize = (high - low) * 0.5f;
    state.centre = (high + low) * 0.5f;
    state.lastPosition = state.standingAt = driver.transform().Position();
    return state;
}

void TrafficMonitor::FixedUpdate() {
    AiControlManager* scheduler = AiControlManager::GetInstance();
    if (!scheduler) return;
    std::vector<VehicleAIControlHigh*> cars;
    for (const ObjectPtr<VehicleAIControlHigh>& entry : scheduler->mVehicleAis) {
        VehicleAIControlHigh* driver = entry.Get();
        if (!driver || !driver->mIsActive || driver->gameObject()->CompareTag("Player")) continue;
        cars.push_back(driver);
    }
    const float step = Time::FixedDeltaTime();
    for (VehicleAIControlHigh* driver : cars) {
        CarState& state = StateOf(*driver);
        CheckStanding(*driver, state, step);
        CheckStopLines(*driver, state);
        const float moved = glm::length(Flat(driver->transform().Position() - state.lastPosition));
        report_.carMetres += moved;
        // The halting speed becomes a distance per step: at 0.02 s a step, a car that moved less
        // than 0.002 m counts as standing.
        if (moved < kHaltingMps * step) report_.standingCarSteps += 1.0;
        CountHold(driver->holdReason);
        // Must follow CheckStopLines, which needs the position of the step before to see a line
        // being crossed.
        state.lastPosition = driver->transform().Position();
    }
    CheckOverlaps(cars);
    ++report_.steps;
    report_.activeCarSteps += static_cast<double>(cars.size());
    for (const VehicleAIControlHigh* driver : cars)
        report_.physicsCarSteps += driver->inPlayerRange ? 1.0 : 0.0;
    report_.mostActive = std::max(report_.mostActive, static_cast<int>(cars.size()));
}

void TrafficMonitor::CountHold(const char* reason) {
    if (!reason || !*reason) return;
    for (auto& [name, steps] : report_.holds) {
        // Compares the text, not the pointer, so equal wording from different places shares one
        // entry.
        if (name == reason) {
            steps += 1.0;
            return;
        }
    }
    report_.holds.emplace_back(reason, 1.0);
}

void TrafficMonitor::CheckStanding(VehicleAIControlHigh& driver, CarState& state, float step) {
    const glm::vec3 at = driver.transform().Position();
    // Measured from the spot where standing began, not from the last step, so creeping doesn't
    // restart the clock: at 0.01 m/s a car covers just 0.6 m in 60 s and still counts as stuck.
    if (glm::length(Flat(at - state.standingAt)) > kStandingReach) {
        state.standingAt = at;
        state.standingSeconds = 0.0f;
        state.stuckCounted = false;
        return;
    }
    state.standingSeconds += step;
    if (state.standingSeconds > stuckSeconds && !state.stuckCounted) {
        state.stuckCounted = true;
        ++report_.stuckCars;
        Record(EventKind::Stuck, driver, nullptr);
    }
}

void TrafficMonitor::IndexStopLines(const OrvRoadManager& roads) {
    // Rebuilt for another road manager or another number of points. It relies on points keeping
    // their place and lights while the count stays the same.
    if (linesFor_ == &roads && linesOfPoints_ == roads.PointCount()) return;
    linesFor_ = &roads;
    linesOfPoints_ = roads.PointCount();
    stopLines_.clear();
    for (int i = 0; i < roads.PointCount(); ++i) {
        const OrvRoadManager::NavigationPoint& p = roads.Point(i);
        if (!p.hasLights || p.navigationType != OrvRoadManager::NodeType::IN) continue;
        stopLines_[CellOf(Flat(p.position), kLineCellMetres)].push_back(i);
    }
}

void TrafficMonitor::CheckStopLines(VehicleAIControlHigh& driver, const CarState& state) {
    const OrvRoadManager* roads = OrvRoadManager::GetInstance();
    if (!roads) return;
    IndexStopLines(*roads);
    const glm::vec3 now = driver.transform().Position();
    // A car crosses only the lines near it: those of its cell and the next ones.
    const std::pair<int, int> cell = CellOf(Flat(now), kLineCellMetres);
    // A line just past a cell border is found too: a car at x = 19 is in cell 0, a line at x = 21
    // in cell 1. The grid picks candidates; CheckStopLine decides.
    for (int dx = -1; dx <= 1; ++dx) {
        for (int dz = -1; dz <= 1; ++dz) {
            const auto found = stopLines_.find({cell.first + dx, cell.second + dz});
            if (found == stopLines_.end()) continue;
            for (const int line : found->second)
                CheckStopLine(driver, state, roads->Point(line));
        }
    }
}

void TrafficMonitor::CheckStopLine(VehicleAIControlHigh& driver, const CarState& state,
                                   const OrvRoadManager::NavigationPoint& p) {
    const glm::vec3 now = driver.transform().Position();
    // Traffic arrives against the exit's direction.
    const glm::vec2 travel = -Flat(p.direction);
    const float before = glm::dot(Flat(state.lastPosition - p.position), travel);
    const float after = glm::dot(Flat(now - p.position), travel);
    // Both are signed distances past the line. Going from -0.2 to 0.15 m crosses it; the next step
    // starts at 0.15 and no longer does, so one passage counts once. They are metres as long as
    // the point's direction has unit length seen from above.
    if (!(before < kStopLinePass && after >= kStopLinePass)) return;
    const glm::vec2 side(travel.y, -travel.x);
    if (std::abs(glm::dot(Flat(now - p.position), side)) > kStopLineHalfWidth) return;
    if (p.lightColor != OrvRoadManager::RoadLightColor::RED) return;
    ++report_.redLightRuns;
    Record(EventKind::RedLight, driver, nullptr);
}

TrafficMonitor::Footprint TrafficMonitor::FootprintOf(VehicleAIControlHigh& driver) {
    const CarState& state = StateOf(driver);
    const Transform& t = driver.transform();
    Footprint f;
    // Seen from above, a sloping car's axes come out shorter, so they are brought back to unit
    // length; Overlap reads its projections as metres.
    f.axisX = glm::normalize(Flat(t.Right()));
    f.axisZ = glm::normalize(Flat(t.Forward()));
    f.centre = Flat(t.Position()) + f.axisX * state.centre.x + f.axisZ * state.centre.y;
    f.half = state.halfSize;
    return f;
}

void TrafficMonitor::CheckOverlaps(const std::vector<VehicleAIControlHigh*>& cars) {
    std::vector<Footprint> prints;
    prints.reserve(cars.size());
    float reach = 0.0f;
    for (VehicleAIControlHigh* car : cars) {
        prints.push_back(FootprintOf(*car));
        reach = std::max(reach, glm::length(prints.back().half));
    }
    // At 0.02 s a step, 1 s makes 50 steps: a pair that last overlapped in step 100 is remembered
    // through step 150 and dropped in step 151. Short gaps within one bump thus don't count as new
    // collisions.
    const int apartSteps = static_cast<int>(apartSeconds / Time::FixedDeltaTime());
    std::erase_if(touching_,
                  [&](const auto& entry) { return entry.second + apartSteps < report_.steps; });
    // Cars sorted into cells twice the largest footprint's reach across, so
    // two that touch lie in the same or neighbouring cells.
    const float cellMetres = std::max(2.0f * reach, 1.0f);
    cells_.clear();
    for (std::size_t i = 0; i < prints.size(); ++i)
        cells_[CellOf(prints[i].centre, cellMetres)].push_back(i);
    std::vector<std::pair<std::size_t, std::size_t>> near;
    for (const auto& [cell, members] : cells_) {
        for (int dx = -1; dx <= 1; ++dx) {
            for (int dz = -1; dz <= 1; ++dz) {
                const auto other = cells_.find({cell.first + dx, cell.second + dz});
                if (other == cells_.end()) continue;
                for (const std::size_t i : members) {
                    for (const std::size_t j : other->second) {
                        // Drops a car paired with itself, and the mirrored pair met from the other
                        // car's cell.
                        if (i < j) near.emplace_back(i, j);
                    }
                }
            }
        }
    }
    // The pairs in the order of the cars, so a run reports alike every time.
    std::sort(near.begin(), near.end());
    near.erase(std::unique(near.begin(), near.end()), near.end());
    for (const auto& [i, j] : near) {
        const float pairReach = glm::length(prints[i].half) + glm::length(prints[j].half);
        if (glm::length(prints[i].centre - prints[j].centre) > pairReach) continue;
        if (!Overlap(prints[i], prints[j], overlapToleranceMetres)) continue;
        const std::uint64_t a = Key(*cars[i]);
        const std::uint64_t b = Key(*cars[j]);
        // The smaller key comes first, so the pair is recognised even if its cars change places in
        // the list.
        const std::pair<std::uint64_t, std::uint64_t> pair{std::min(a, b), std::max(a, b)};
        auto known = std::find_if(touching_.begin(), touching_.end(),
                                  [&](const auto& entry) { return entry.first == pair; });
        if (known != touching_.end()) {
            known->second = report_.steps;
            continue;
        }
        touching_.emplace_back(pair, report_.steps);
        ++report_.collisions;
        Record(EventKind::Collision, *cars[i], cars[j]);
    }
}

// Copies names and driver state as text at this moment, so the event doesn't depend on what the
// cars do later.
void TrafficMonitor::Record(EventKind kind, VehicleAIControlHigh& driver,
                            const VehicleAIControlHigh* other) {
    Event event;
    event.kind = kind;
    event.time = static_cast<float>(Time::FixedTime());
    event.position = driver.transform().Position();
    event.car = driver.gameObject()->name;
    event.state = DriverState(driver);
    if (other) event.otherCar = other->gameObject()->name + " (" + DriverState(*other) + ")";
    report_.events.push_back(std::move(event));
}

std::string TrafficMonitor::Summary() const {
    char text[512];
    std::snprintf(text, sizeof text,
                  "collisions between AI cars: %d\ncars stuck for more than %.0f s: %d\n"
                  "cars that ran a red light: %d\ncars seen: %d\nactive cars: %.1f on "
                  "average, %d at most\ncars in physics mode near the bus: %.2f on average\n",
                  report_.collisions, static_cast<double>(stuckSeconds), report_.stuckCars,
                  report_.redLightRuns, report_.carsSeen, report_.AverageActive(),
                  report_.mostActive, report_.AveragePhysics());
    std::string summary = text;
    std::snprintf(text, sizeof text, "mean speed: %.2f m/s, standing: %.1f%% of the time\n",
                  report_.MeanSpeed(Time::FixedDeltaTime()), 100.0 * report_.StandingShare());
    summary += text;
    for (const auto& [reason, steps] : report_.holds) {
        std::snprintf(text, sizeof text, "  held: %-40s %5.1f%% of the time\n", reason.c_str(),
                      report_.activeCarSteps > 0.0 ? 100.0 * steps / report_.activeCarSteps : 0.0);
        summary += text;
    }
    for (const Event& e : report_.events) {
        // This part goes through the fixed buffer, where snprintf cuts what is too long; the
        // driver's state is appended to the string directly and keeps its length.
        std::snprintf(text, sizeof text, "  %7.1f s %-9s %s at (%.1f, %.1f)",
                      static_cast<double>(e.time), KindName(e.kind), e.car.c_str(),
                      static_cast<double>(e.position.x), static_cast<double>(e.position.z));
        summary += text;
        summary += ": " + e.state;
        if (!e.otherCar.empty()) summary += " / " + e.otherCar;
        summary += "\n";
    }
    return summary;
}
