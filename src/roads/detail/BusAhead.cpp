/*
 * Judges in the ground plane whether the bus touches, or will soon touch, a car, the way it drives
 * or the box of a crossroad. `Current` reads the bus into one shared view, renewed when the frame
 * or physics time changes, and `Foresee` extends that view into a row of future poses. Two tests,
 * rectangle against rectangle and point in rectangle, are then applied to those poses by the
 * questions about a given car. Distances ahead are counted from the car's front along `laneRoute`
 * and then `nextRoute`, with infinity for nothing found. Nothing here moves a car or changes its
 * state.
 */
#include "roads/detail/BusAhead.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Time.h"
#include "roads/OrvRoadManager.h"
#include "roads/VehicleAIControlHigh.h"
#include "roads/detail/LaneGeometry.h"
#include "roads/detail/TrafficHooks.h"

namespace TrafficDetail::BusAhead {

namespace {

/// The beyond-the-box lane is watched this far, metres.
constexpr float kExitWatchMetres = 8.0f;
/// Samples of a way are checked this far apart at most, metres.
constexpr int kSampleStride = 2;
/// A turning bus's nose and tail swing this much farther than a rigid box
/// following the bus's centre shows, metres.
constexpr float kSwingMetres = 1.0f;
/// Slower than this the bus stands, m/s.
constexpr float kStandingMps = 0.5f;
/// A bus heading within about 45 degrees of a car goes its way.
constexpr float kSameWayCos = 0.7f;
/// A bus coming across a car's way is kept clear of where it will be over
/// the first foreseen poses (1.5 s), within this far along the way, metres.
constexpr std::size_t kAcrossPoses = 3;
constexpr float kAcrossNearMetres = 15.0f;
/// Room a car keeps passing a standing bus, metres.
constexpr float kPassStandingMetres = 0.1f;

// Drops the height: the result's x is world x and its y is world z, so every 2D vector below reads
// that way.
glm::vec2 Flat(const glm::vec3& v) {
    return glm::vec2(v.x, v.z);
}

// The fallback avoids a division by zero, as when two neighbouring samples coincide or a forward
// vector points straight up.
glm::vec2 Unit(const glm::vec2& v, const glm::vec2& fallback) {
    const float length = glm::length(v);
    return length > 1e-5f ? v / length : fallback;
}

// Two lifetimes share this entry: the view holds for one engine, frame and physics time, while
// `centre` and `half` stay until another bus appears or `Forget` is called.
struct Cache {
    const Engine* engine = nullptr;
    std::uint64_t frame = 0;
    float fixedTime = -1.0f;
    View view;
    /// The footprint of the bus it was measured on.
    ObjectId bus;
    glm::vec2 centre{0.0f};
    glm::vec2 half{0.0f};
};
Cache cache;

// Finds the rectangle, in the root's own frame, around all solid boxes of the bus. Each box gives
// its four corners at mid height, taken through world space because its transform may be turned or
// offset from the root.
void Measure(const GameObject& bus, const Transform& root, glm::vec2& centre, glm::vec2& half) {
    glm::vec2 low(0.0f), high(0.0f);
    bool any = false;
    for (BoxCollider* box : bus.GetComponentsInChildren<BoxCollider>(true)) {
        if (box->IsTrigger()) continue;
        for (const float sx : {-0.5f, 0.5f}) {
            for (const float sz : {-0.5f, 0.5f}) {
                const glm::vec3 corner =
                    box->Center() + glm::vec3(sx * box->Size().x, 0.0f, sz * box->Size().z);
                const glm::vec3 local =
                    root.InverseTransformPoint(box->transform().TransformPoint(corner));
                const glm::vec2 at(local.x, local.z);
                // The first corner replaces the zero start values; otherwise the root's origin
                // would be counted into the rectangle even when no box reaches it.
                low = any ? glm::min(low, at) : at;
                high = any ? glm::max(high, at) : at;
                any = true;
            }
        }
    }
    // Without a solid box the bus counts as 2.5 m wide and 12 m long, centred on its origin.
    if (!any) {
        low = glm::vec2(-1.25f, -6.0f);
        high = glm::vec2(1.25f, 6.0f);
    }
    centre = (low + high) * 0.5f;
    half = (high - low) * 0.5f;
}

}  // namespace

const View& Current() {
    const Engine* engine = &Engine::Current();
    // The physics time is compared as well as the frame, since several physics steps can fall
    // within one frame and the bus moves between them.
    if (cache.engine == engine && cache.frame == Time::FrameCount() &&
        cache.fixedTime == Time::FixedTime())
        return cache.view;
    cache.engine = engine;
    cache.frame = Time::FrameCount();
    cache.fixedTime = Time::FixedTime();
    View& view = cache.view;
    // Cleared before the bus is looked up, so that without a bus the cached answer is an absent
    // one and not the previous pose.
    view = View{};
    const BusView bus = CurrentBus();
    if (!bus.transform) return view;
    const Transform& t = *bus.transform;
    // Walking the colliders is done once per bus; colliders changed later on the same bus go
    // unnoticed until `Forget`.
    if (cache.bus != t.gameObject()->GetInstanceID()) {
        cache.bus = t.gameObject()->GetInstanceID();
        Measure(*t.gameObject(), t, cache.centre, cache.half);
    }
    view.present = true;
    view.position = Flat(t.Position());
    view.forward = Unit(Flat(t.Forward()), glm::vec2(0.0f, 1.0f));
    // A bus facing +z, (0, 1), gets +x, (1, 0), as its right.
    view.right = glm::vec2(view.forward.y, -view.forward.x);
    view.centre = cache.centre;
    view.half = cache.half;
    view.velocity = Flat(bus.Velocity());
    // Signed: negative when the bus reverses, and a sideways slide adds nothing. Tests for a
    // moving bus therefore take the absolute value.
    view.forwardMps = glm::dot(view.velocity, view.forward);
    view.turnRate = bus.body ? bus.body->AngularVelocity().y : 0.0f;
    // Radius around the bus's position, not its footprint's centre, that holds the whole footprint
    // at any heading. With half sizes 1.25 and 6 and no offset it is about 6.13 m.
    view.reach = glm::length(glm::abs(view.centre) + view.half);
    return view;
}

// Also drops the measured footprint, so the next `Current` measures the bus again even if it is
// the same one.
void Forget() {
    cache = Cache{};
}

// Assumes the bus keeps its present speed and turn rate. Pose 0 is now and the last lies
// `kForesightSeconds` ahead, so seven poses make six equal steps and pose 3 is half way.
std::array<Pose, 7> Foresee(const View& bus) {
    std::array<Pose, 7> poses;
    const float dt = kForesightSeconds / static_cast<float>(poses.size() - 1);
    // In this frame a positive turn rate about y turns +z towards +x.
    float heading = std::atan2(bus.forward.x, bus.forward.y);
    glm::vec2 at = bus.position;
    for (std::size_t i = 0; i < poses.size(); ++i) {
        poses[i].position = at;
        poses[i].forward = glm::vec2(std::sin(heading), std::cos(heading));
        // Each step moves along the heading at its middle, which keeps the path close to the true
        // arc. A bus at heading 0 that turns 0.2 rad per step moves along 0.1, then faces 0.2.
        const float mid = heading + bus.turnRate * dt * 0.5f;
        at += glm::vec2(std::sin(mid), std::cos(mid)) * bus.forwardMps * dt;
        heading += bus.turnRate * dt;
    }
    return poses;
}

// Separating axis test: two rectangles are apart exactly when their shadows are apart on one of
// the four side directions. `centre` is the middle of the car's footprint, and `half` holds its
// half width in x and half length in y.
bool FootprintsMeet(const View& bus, const Pose& pose, const glm::vec2& centre,
                    const glm::vec2& forward, const glm::vec2& half) {
    const glm::vec2 busRight(pose.forward.y, -pose.forward.x);
    // The footprint's offset turns with the pose, so a bus whose origin is not at its middle
    // swings correctly.
    const glm::vec2 busCentre =
        pose.position + busRight * bus.centre.x + pose.forward * bus.centre.y;
    const glm::vec2 right(forward.y, -forward.x);
    const glm::vec2 axes[4] = {busRight, pose.forward, right, forward};
    const glm::vec2 d = centre - busCentre;
    for (const glm::vec2& axis : axes) {
        // Half the length of each rectangle's shadow on this axis. With both facing +z and half
        // widths 1.25 and 0.9, they are apart sideways once the centres differ by more than 2.15
        // m; exactly touching counts as meeting.
        const float rb = bus.half.x * std::abs(glm::dot(busRight, axis)) +
                         bus.half.y * std::abs(glm::dot(pose.forward, axis));
        const float rc =
            half.x * std::abs(glm::dot(right, axis)) + half.y * std::abs(glm::dot(forward, axis));
        if (std::abs(glm::dot(d, axis)) > rb + rc) return false;
    }
    return true;
}

// Puts the point into the bus's frame at that pose and compares it with the footprint grown by
// `margin` on all sides; a point exactly on the edge is outside.
bool Covers(const View& bus, const Pose& pose, const glm::vec2& point, float margin) {
    const glm::vec2 right(pose.forward.y, -pose.forward.x);
    const glm::vec2 d = point - pose.position;
    const float x = glm::dot(d, right) - bus.centre.x;
    const float z = glm::dot(d, pose.forward) - bus.centre.y;
    return std::abs(x) < bus.half.x + margin && std::abs(z) < bus.half.y + margin;
}

float RoomFor(const View& bus) {
    // A car may pass a standing bus closely; a moving one gets more room.
    return std::abs(bus.forwardMps) > kStandingMps ? kClearMetres : kPassStandingMetres;
}

// Places the car's footprint on one curve sample after another and returns the metres from its
// front to the first sample where it meets the bus: 0 when they touch already, infinity when
// nothing is met within `lookMetres`.
float MetresToBus(const VehicleAIControlHigh& car, const OrvRoadManager& roads,
                  const LaneGeometry& geometry, float lookMetres) {
    const View& bus = Current();
    constexpr float kNone = std::numeric_limits<float>::infinity();
    if (!bus.present) return kNone;
    const glm::vec2 here = Flat(car.transform().Position());
    // Cheap way out for the many distant cars, before any pose or sample is computed.
    if (glm::length(here - bus.position) > lookMetres + bus.reach + car.halfLength) return kNone;
    const float room = RoomFor(bus);
    const Pose now{bus.position, bus.forward};
    // The room widens the car only sideways; its length stays bare, so keeping a gap in front of
    // the bus is left to whoever uses the distance.
    const glm::vec2 carHalf(car.halfWidth + room, car.halfLength);
    const glm::vec2 forward = Unit(Flat(car.transform().Forward()), glm::vec2(0.0f, 1.0f));
    // The car's own footprint may already touch a bus before it (then it
    // stays); a bus behind it is no reason to stop.
    const bool busAhead = glm::dot(bus.position - here, forward) > 0.0f;
    // Tested without the extra room, so that a car merely close beside the bus is not held at 0.
    if (busAhead && FootprintsMeet(bus, now, here + forward * car.footprintOffset, forward,
                                   glm::vec2(car.halfWidth, car.halfLength)))
        return 0.0f;
    if (car.laneRoute < 0) return kNone;
    // A bus coming across the car's way is kept clear of where it will be
    // in the next moments too, near the car (a bus driving through the
    // crossroad the car is crossing).
    const bool across = std::abs(bus.forwardMps) > kStandingMps &&
                        std::abs(glm::dot(bus.forward, forward)) < kSameWayCos;
    const std::array<Pose, 7> poses = Foresee(bus);
    const auto meets = [&](const glm::vec2& centre, const glm::vec2& heading, float along) {
        if (FootprintsMeet(bus, now, centre, heading, carHalf)) return true;
        // Farther along, or for a bus not coming across, only its present place counts. The loop
        // starts at 1 because pose 0 has just been tested as `now`.
        if (!across || along > kAcrossNearMetres) return false;
        for (std::size_t k = 1; k <= kAcrossPoses; ++k) {
            if (FootprintsMeet(bus, poses[k], centre, heading, carHalf)) return true;
        }
        return false;
    };
    // Set so that adding a sample's arc length gives its distance from the car's front. At 10 m
    // along the lane with a half length of 2.2 m, a sample at 20 m comes out at 7.8 m.
    float travelled = -car.LaneMetres() - car.halfLength;
    for (const int route : {car.laneRoute, car.nextRoute}) {
        if (route < 0) break;
        OrvRoadManager::CurveSamples samples = roads.Samples(roads.Route(route));
        // The last sample is left out, as the heading is taken from the sample that follows.
        for (std::size_t i = 0; i + 1 < samples.size(); ++i) {
            const float along = travelled + geometry.ArcAt(route, static_cast<int>(i));
            if (along < 0.0f) continue;
            // Distances grow along the way, so the first sample beyond the look distance ends the
            // search on both routes.
            if (along > lookMetres) return kNone;
            // The car's footprint placed with its centre on this sample.
            const glm::vec2 heading =
                Unit(Flat(samples[i + 1] - samples[i]), glm::vec2(0.0f, 1.0f));
            if (meets(Flat(samples[i]), heading, along)) return along;
        }
        // The next route's arc lengths start again at zero; adding this route's length lets the
        // distance run on across the joint.
        travelled += geometry.Info(route).length;
    }
    return kNone;
}

// Measures as `MetresToBus` does, but against a circle of radius `margin` around a point. It
// returns the first sample inside the circle, where the way enters it, rather than the sample
// nearest to the point.
float MetresAlongWay(const VehicleAIControlHigh& car, const OrvRoadManager& roads,
                     const LaneGeometry& geometry, const glm::vec3& point, float margin,
                     float lookMetres) {
    constexpr float kNone = std::numeric_limits<float>::infinity();
    if (car.laneRoute < 0) return kNone;
    const glm::vec2 p = Flat(point);
    float travelled = -car.LaneMetres() - car.halfLength;
    for (const int route : {car.laneRoute, car.nextRoute}) {
        if (route < 0) break;
        OrvRoadManager::CurveSamples samples = roads.Samples(roads.Route(route));
        for (std::size_t i = 0; i < samples.size(); ++i) {
            const float along = travelled + geometry.ArcAt(route, static_cast<int>(i));
            if (along > lookMetres) return kNone;
            // Only what lies ahead of the car's front holds it up.
            if (along >= 0.0f && glm::length(Flat(samples[i]) - p) < margin) return along;
        }
        travelled += geometry.Info(route).length;
    }
    return kNone;
}

// Tells whether a long bus is in the box or near it and heading for it; shorter buses never count.
bool AboutBox(const OrvRoadManager::OrvRoadCrossing& crossing) {
    const View& bus = Current();
    if (!bus.present || 2.0f * bus.half.y < kLongBusMetres) return false;
    // Widened by the bus's reach because only its position is compared, while its nose or tail may
    // be that much nearer to the box.
    const glm::vec2 low = crossing.mMin - glm::vec2(kAboutBoxMetres + bus.reach);
    const glm::vec2 high = crossing.mMax + glm::vec2(kAboutBoxMetres + bus.reach);
    if (glm::any(glm::lessThan(bus.position, low)) ||
        glm::any(glm::greaterThan(bus.position, high)))
        return false;
    // Leaving the box behind it, the bus swings no more.
    const glm::vec2 centre = (crossing.mMin + crossing.mMax) * 0.5f;
    // Inside, the bus counts whatever its heading. Outside, the box's centre must lie ahead: with
    // the centre at (0, 0) and a bus facing +z, it counts at z = -20 but not at z = 20.
    const bool inside = glm::all(glm::greaterThan(bus.position, crossing.mMin)) &&
                        glm::all(glm::lessThan(bus.position, crossing.mMax));
    return inside || glm::dot(centre - bus.position, bus.forward) > 0.0f;
}

// Asks whether the moving bus will touch the car if the car stays where it is, within
// `kBackOffSeconds`. The bus itself can carry this driver, hence the comparison of transforms,
// which keeps it from finding itself in its own way.
bool SweepsOver(const VehicleAIControlHigh& car) {
    const View& bus = Current();
    if (!bus.present || std::abs(bus.forwardMps) <= kStandingMps ||
        &car.transform() == CurrentBus().transform)
        return false;
    const glm::vec2 here = Flat(car.transform().Position());
    // The last term is the farthest the bus can travel in that time, so a car beyond this distance
    // cannot be touched.
    if (glm::length(here - bus.position) >
        bus.reach + car.halfLength + std::abs(bus.forwardMps) * kBackOffSeconds)
        return false;
    const glm::vec2 forward = Unit(Flat(car.transform().Forward()), glm::vec2(0.0f, 1.0f));
    const glm::vec2 centre = here + forward * car.footprintOffset;
    const glm::vec2 half(car.halfWidth + kPassStandingMetres, car.halfLength + kPassStandingMetres);
    const std::array<Pose, 7> poses = Foresee(bus);
    const float dt = kForesightSeconds / static_cast<float>(poses.size() - 1);
    for (std::size_t i = 0; i < poses.size() && static_cast<float>(i) * dt <= kBackOffSeconds;
         ++i) {
        if (FootprintsMeet(bus, poses[i], centre, forward, half)) return true;
    }
    return false;
}

// Tells whether the bus, now or at a foreseen pose, covers the car's next way or the first metres
// of a lane leading on from it.
bool OnWayThroughBox(const VehicleAIControlHigh& car, const OrvRoadManager& roads,
                     const LaneGeometry& geometry) {
    const View& bus = Current();
    if (!bus.present || car.nextRoute < 0 || &car.transform() == CurrentBus().transform)
        return false;
    // A bus coming up behind the car the same way reaches the box after it.
    const glm::vec2 here = Flat(car.transform().Position());
    const glm::vec2 forward = Unit(Flat(car.transform().Forward()), glm::vec2(0.0f, 1.0f));
    if (glm::dot(bus.position - here, forward) < 0.0f &&
        glm::dot(bus.forward, forward) > kSameWayCos)
        return false;
    const LaneGeometry::RouteInfo& way = geometry.Info(car.nextRoute);
    OrvRoadManager::CurveSamples samples = roads.Samples(roads.Route(car.nextRoute));
    if (samples.empty()) return false;
    // Bounds how far the bus can cover ground from its present position. The way's full length is
    // added below because its samples are measured from the middle one.
    const float sweep = std::abs(bus.forwardMps) * kForesightSeconds + bus.reach + kSwingMetres;
    const glm::vec2 middle = Flat(samples[samples.size() / 2]);
    if (glm::length(middle - bus.position) > sweep + way.length + kExitWatchMetres) return false;
    const std::array<Pose, 7> poses = Foresee(bus);
    // A bus that stands swings nowhere.
    const bool moving = std::abs(bus.forwardMps) > kStandingMps;
    // Only points of the car's centre line are tested, so the margin must include half the car's
    // width.
    const float margin = car.halfWidth + kClearMetres + (moving ? kSwingMetres : 0.0f);
    const auto covered = [&](const glm::vec2& p) {
        return std::any_of(poses.begin(), poses.end(),
                           [&](const Pose& pose) { return Covers(bus, pose, p, margin); });
    };
    for (std::size_t i = 0; i < samples.size(); i += kSampleStride) {
        if (covered(Flat(samples[i]))) return true;
    }
    // The stride can step over the end: of 10 samples the loop takes 0, 2, 4, 6 and 8, and this
    // takes the last.
    if (covered(Flat(samples.back()))) return true;
    if (way.to < 0) return false;
    // The car's plan reaches no farther than `nextRoute`, so every route that starts at the way's
    // end is watched.
    for (const int beyond : geometry.RoutesFrom(way.to)) {
        OrvRoadManager::CurveSamples exit = roads.Samples(roads.Route(beyond));
        for (std::size_t i = 0; i < exit.size(); i += kSampleStride) {
            // Ends this exit only; the remaining ones are still looked at.
            if (geometry.ArcAt(beyond, static_cast<int>(i)) > kExitWatchMetres) break;
            if (covered(Flat(exit[i]))) return true;
        }
    }
    return false;
}

}  // namespace TrafficDetail::BusAhead
