/*
 * Measures a bus from its own objects and turns the result into the numbers the body generator
 * takes. The body is read first, because wheels and doors are both measured back from its front
 * end, which comes from `bodyCenterZ` and the length. A reader that finds no body or no wheels
 * returns early and leaves the defaults, which the later readers then use.
 */
#include "vehicle/view/detail/BusShape.h"

#include <algorithm>
#include <limits>

#include "platform/animation/Animator.h"
#include "platform/physics/BoxCollider.h"
#include "platform/runtime/GameObject.h"
#include "platform/vehicle/Wheel.h"
#include "vehicle/BusDoorPoint.h"
#include "vehicle/Vehicle.h"

namespace BusViewDetail {
namespace {

/// Doors are drawn as a pair of leaves this wide in all.
constexpr float kDoorWidthMetres = 1.2f;
/// The window band, measured from the floor and from the roof.
constexpr float kWindowAboveFloorMetres = 0.75f;
constexpr float kWindowBelowRoofMetres = 0.6f;

// Starts inside out, so the first box sets both corners and an extent that got no box can be told
// by min lying above max.
struct Extent {
    glm::vec3 min{std::numeric_limits<float>::infinity()};
    glm::vec3 max{-std::numeric_limits<float>::infinity()};
    bool Empty() const { return min.x > max.x; }
};

glm::vec3 InBus(const GameObject& bus, const Transform& t) {
    return bus.transform().InverseTransformPoint(t.Position());
}

void ReadBody(const GameObject& bus, BusShape& shape) {
    Extent body;
    std::vector<std::pair<float, float>> sections;
    const Transform* colliders = bus.transform().Find("Colliders");
    for (int i = 0; colliders && i < colliders->ChildCount(); ++i) {
        const GameObject* box = colliders->GetChild(i)->gameObject();
        const BoxCollider* collider = box->GetComponent<BoxCollider>();
        // Triggers are not part of the solid body and must not stretch its measures.
        if (!collider || collider->IsTrigger()) continue;
        const glm::vec3 c = InBus(bus, box->transform());
        const glm::vec3 h = collider->Size() * 0.5f;
        body.min = glm::min(body.min, c - h);
        body.max = glm::max(body.max, c + h);
        sections.emplace_back(c.z - h.z, c.z + h.z);
    }
    if (body.Empty()) return;
    BusStyle& s = shape.style;
    s.lengthMetres = body.max.z - body.min.z;
    s.widthMetres = body.max.x - body.min.x;
    s.heightMetres = body.max.y;
    s.floorHeightMetres = std::max(body.min.y, 0.2f);
    s.windowBottomMetres = s.floorHeightMetres + kWindowAboveFloorMetres;
    // The band stays at least 0.5 m high. With a roof at 3.0 and a floor at 0.35 it runs from 1.1
    // to 2.4.
    s.windowTopMetres =
        std::max(s.heightMetres - kWindowBelowRoofMetres, s.windowBottomMetres + 0.5f);
    shape.bodyCenterZ = (body.min.z + body.max.z) * 0.5f;
    std::sort(sections.begin(), sections.end());
    // Sorted from rear to front, neighbours meet halfway across their gap: sections from -9 to -1
    // and from -0.5 to 6 give a joint at -0.75. A single box gives none.
    for (std::size_t i = 0; i + 1 < sections.size(); ++i)
        shape.jointsZ.push_back((sections[i].second + sections[i + 1].first) * 0.5f);
}

void ReadWheels(const GameObject& bus, BusShape& shape) {
    float front = -std::numeric_limits<float>::infinity();
    float rear = std::numeric_limits<float>::infinity();
    float radius = 0.0f;
    for (const Wheel* wheel : bus.GetComponentsInChildren<Wheel>(true)) {
        const float z = InBus(bus, wheel->transform()).z;
        // The foremost wheel supplies the radius; axles between the first and the last do not
        // count.
        if (z > front) {
            front = z;
            radius = wheel->radius;
        }
        rear = std::min(rear, z);
    }
    if (radius <= 0.0f) return;
    BusStyle& s = shape.style;
    const float frontOfBody = shape.bodyCenterZ + s.lengthMetres * 0.5f;
    s.wheelRadiusMetres = radius;
    // With the body's front at 6, a front axle at 3.3 and a rear one at -2.6, the overhang is 2.7
    // and the wheelbase 5.9.
    s.frontOverhangMetres = frontOfBody - front;
    s.wheelbaseMetres = std::max(front - rear, 0.5f);
}

void ReadDoors(const GameObject& bus, BusShape& shape) {
    BusStyle& s = shape.style;
    const Vehicle* vehicle = bus.GetComponent<Vehicle>();
    const float frontOfBody = shape.bodyCenterZ + s.lengthMetres * 0.5f;
    // The style's own doors are dropped, so a bus without door points ends up with none.
    s.doors.clear();
    s.platformDoor = -1;
    for (const BusDoorPoint* door : bus.GetComponentsInChildren<BusDoorPoint>(true)) {
        // The index is taken before the door is added, so it is this door's own; if several match,
        // the last one wins.
        if (door->isForWheel && vehicle && vehicle->platform)
            s.platformDoor = static_cast<int>(s.doors.size());
        s.doors.push_back({frontOfBody - InBus(bus, door->transform()).z, kDoorWidthMetres});
    }
}

}  // namespace

BusShape ReadBusShape(const GameObject& bus) {
    BusShape shape;
    ReadBody(bus, shape);
    ReadWheels(bus, shape);
    ReadDoors(bus, shape);
    return shape;
}

}  // namespace BusViewDetail
