/*
 * Merges a car's solid boxes into one rectangle in the car's own frame, x across and z along.
 */
#include "roads/detail/CarFootprint.h"

#include <glm/glm.hpp>

#include "platform/physics/BoxCollider.h"
#include "platform/runtime/GameObject.h"

namespace TrafficDetail {

std::optional<CarFootprint> CarFootprint::Of(GameObject& car) {
    glm::vec2 low(0.0f), high(0.0f);
    bool any = false;
    for (BoxCollider* box : car.GetComponentsInChildren<BoxCollider>(true)) {
        if (box->IsTrigger()) continue;
        const glm::vec3 centre =
            car.transform().InverseTransformPoint(box->transform().TransformPoint(box->Center()));
        const glm::vec2 half(box->Size().x * 0.5f, box->Size().z * 0.5f);
        const glm::vec2 c(centre.x, centre.z);
        // The first box replaces the zero bounds; otherwise the car's origin would always count as
        // covered.
        low = any ? glm::min(low, c - half) : c - half;
        high = any ? glm::max(high, c + half) : c + half;
        any = true;
    }
    if (!any) return std::nullopt;
    // Boxes spanning z from -2 to 3 give halfLength 2.5 and offset 0.5.
    return CarFootprint{(high.x - low.x) * 0.5f, (high.y - low.y) * 0.5f, (high.y + low.y) * 0.5f};
}

}  // namespace TrafficDetail
