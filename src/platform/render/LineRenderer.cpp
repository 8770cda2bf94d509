/*
 * Turns the line's points into world space and bounds them; WorldBounds works from WorldPositions,
 * so both follow the same space and loop settings.
 */
#include "platform/render/LineRenderer.h"

#include "platform/runtime/Transform.h"

LineRenderer::LineRenderer() {
    castShadows = false;
}

std::vector<glm::vec3> LineRenderer::WorldPositions() const {
    std::vector<glm::vec3> world;
    world.reserve(positions.size() + 1);
    for (const glm::vec3& p : positions) {
        world.push_back(useWorldSpace ? p : transform().TransformPoint(p));
    }
    // Closing needs three points; two would only retrace the same segment.
    if (loop && world.size() > 2) world.push_back(world.front());
    return world;
}

Bounds LineRenderer::WorldBounds() const {
    Bounds b;
    for (const glm::vec3& p : WorldPositions())
        b.Encapsulate(p);
    if (b.IsEmpty()) return b;
    // Points have no thickness, so the box grows by the wider end's full width.
    const float pad = std::max(startWidth, endWidth);
    b.min -= glm::vec3(pad);
    b.max += glm::vec3(pad);
    return b;
}
