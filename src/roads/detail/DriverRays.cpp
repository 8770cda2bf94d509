/*
 * Turns an AI car's rays, given in its own frame, into world casts and reports the first hit in
 * casting order, which need not be the nearest. Nothing is kept between calls.
 */
#include "roads/detail/DriverRays.h"

#include <algorithm>

#include "platform/math/Rotations.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/runtime/GameObject.h"

namespace TrafficDetail {

GameObject* CastFan(const Transform& car, const RayFan& fan, LayerMask mask,
                    const GameObject* ignored, glm::vec3* hitPoint) {
    const glm::vec3 forward = car.Forward();
    const glm::vec3 centre = car.TransformPoint(fan.centre);
    const int count = std::max(1, fan.count);
    // Five rays over 40 degrees stand 10 apart, from -20 to +20 about the offset. A single ray
    // goes along the offset itself, which also keeps the division from meeting a zero.
    const float spacing = count > 1 ? fan.widthDegrees / static_cast<float>(count - 1) : 0.0f;
    const float first = count > 1 ? -fan.widthDegrees * 0.5f : 0.0f;
    for (int i = 0; i < count; ++i) {
        const float degrees = fan.offsetDegrees + first + spacing * static_cast<float>(i);
        const glm::vec3 direction =
            Rotations::AngleAxis(degrees, glm::vec3(0.0f, 1.0f, 0.0f)) * forward;
        RaycastHit hit;
        if (!Physics::Raycast(centre + direction * fan.radius, direction, hit, fan.length, mask))
            continue;
        Rigidbody* body = hit.collider->AttachedRigidbody();
        GameObject* seen = body ? body->gameObject() : hit.collider->gameObject();
        // The ignored object still ends its own ray, so this ray reports nothing behind it; the
        // next ray is tried instead.
        if (seen == ignored) continue;
        if (hitPoint) *hitPoint = hit.point;
        return seen;
    }
    return nullptr;
}

int CastSideRays(const Transform& car, std::span<const VehicleAIControlHigh::RaycastPoint> rays,
                 LayerMask mask) {
    for (const VehicleAIControlHigh::RaycastPoint& ray : rays) {
        const float length = glm::length(ray.direction);
        // A zero direction gives neither a heading nor a length to cast.
        if (length <= 0.0f) continue;
        for (const float side : {1.0f, -1.0f}) {
            const glm::vec3 mirror(side, 1.0f, 1.0f);
            const glm::vec3 origin = car.TransformPoint(ray.position * mirror);
            const glm::vec3 direction = car.TransformDirection(ray.direction * mirror);
            // The authored side is cast before its mirror, so when both would hit, the answer is
            // -1.
            if (Physics::Raycast(origin, direction, length, mask)) return side > 0.0f ? -1 : 1;
        }
    }
    return 0;
}

}  // namespace TrafficDetail
