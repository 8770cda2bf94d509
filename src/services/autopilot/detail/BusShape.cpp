/*
 * Measures a bus in its own frame from the box colliders under two named children, one for the
 * body and one for the red-light sensor. A child that is absent or holds no boxes leaves the
 * defaults of BusShape in place.
 */
#include "services/autopilot/detail/BusShape.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/BoxCollider.h"
#include "platform/runtime/GameObject.h"
#include "vehicle/Vehicle.h"

namespace AutopilotDetail {

namespace {

/// The extent along the bus's forward axis of the boxes under `child`.
bool Extent(const Vehicle& bus, const char* child, float& front, float& back,
            float* halfWidth = nullptr) {
    const Transform* parent = bus.transform().Find(child);
    if (!parent) return false;
    bool any = false;
    for (const BoxCollider* box : parent->gameObject()->GetComponentsInChildren<BoxCollider>()) {
        const glm::vec3 centre =
            bus.transform().InverseTransformPoint(box->transform().TransformPoint(box->Center()));
        const float half = box->Size().z * 0.5f;
        if (halfWidth)
            *halfWidth = std::max(*halfWidth, std::fabs(centre.x) + box->Size().x * 0.5f);
        // The first box replaces the caller's values and later ones widen them: boxes centred at 2
        // and -5, 8 and 4 long, give front 6 and back -7.
        front = any ? std::max(front, centre.z + half) : centre.z + half;
        back = any ? std::min(back, centre.z - half) : centre.z - half;
        any = true;
    }
    return any;
}

}  // namespace

BusShape BusShape::Of(const Vehicle& bus) {
    BusShape shape;
    float front = 0.0f, back = 0.0f;
    float halfWidth = 0.0f;
    if (Extent(bus, "Colliders", front, back, &halfWidth)) {
        shape.halfWidthMetres = halfWidth;
        shape.frontMetres = front;
        shape.backMetres = back;
    }
    // The body's front and back can be reused, since the first sensor box overwrites them.
    if (Extent(bus, "Sensors/RedLightSensor", front, back)) shape.sensorReachMetres = front;
    return shape;
}

}  // namespace AutopilotDetail
