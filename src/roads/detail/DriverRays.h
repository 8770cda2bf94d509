#pragma once
#include <span>

#include <glm/glm.hpp>

#include "platform/runtime/Layers.h"
#include "roads/VehicleAIControlHigh.h"

class GameObject;
class Transform;

/// The rays an AI driver looks out with, as plain casts.
namespace TrafficDetail {

/// The forward fan: `count` rays spread over `widthDegrees`, the whole fan
/// turned by `offsetDegrees` (positive to the right) from the car's
/// forward, each starting `radius` metres out from `centre` (car frame)
/// and `length` metres long.
struct RayFan {
    glm::vec3 centre{0.0f};
    float radius = 1.0f;
    float offsetDegrees = 0.0f;
    float widthDegrees = 0.0f;
    int count = 5;
    float length = 5.0f;
};

/// What the first ray of the fan that hits something hits (the body's
/// object, or the collider's for scenery), skipping `ignored`; null when
/// every ray is clear. With `hitPoint`, where that ray hit.
GameObject* CastFan(const Transform& car, const RayFan& fan, LayerMask mask,
                    const GameObject* ignored, glm::vec3* hitPoint = nullptr);

/// Which side ray hits first: -1 an authored ray, +1 its mirror (x
/// negated), 0 none. Each ray is as long as its direction.
int CastSideRays(const Transform& car, std::span<const VehicleAIControlHigh::RaycastPoint> rays,
                 LayerMask mask);

}  // namespace TrafficDetail
