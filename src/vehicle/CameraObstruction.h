#pragma once
#include <glm/glm.hpp>

#include "platform/runtime/Layers.h"

/// Keeps a camera that looks at a target from behind out of what stands
/// between them: a sphere cast from the target towards where the camera
/// wants to be, against buildings and cars; the camera is pulled in along
/// its line of sight to just short of the first hit, at once (so it never
/// ends up inside a wall or a car), and eases back out when the way clears.
///
/// A plain helper: the camera component calls `Resolve` every frame and
/// `Reset` after a jump. Shared by every camera that looks at the bus from
/// behind.
class CameraObstruction {
public:
    /// The sphere swept along the line of sight, metres: a little more
    /// than the near plane's corners reach.
    float radiusMetres = 0.35f;
    /// The camera comes no nearer the target than this, metres.
    float minDistanceMetres = 1.5f;
    /// How fast the camera eases back out once the way is clear, 1/s.
    float easeOutRate = 2.0f;
    /// What blocks the view: buildings and cars.
    LayerMask blocking = LayerMask::Nothing();

    /// A camera blocked by the layers "Building" and "NPC".
    static CameraObstruction ForBuildingsAndCars();

    /// Where the camera goes this frame when it wants to be at `wanted`,
    /// looking at `target`, `dtSeconds` after the last call.
    glm::vec3 Resolve(const glm::vec3& target, const glm::vec3& wanted, float dtSeconds);
    /// Forgets the distance kept (after a jump or a switch of view).
    void Reset() {
        distance_ = -1.0f;
        blocked_ = false;
    }
    /// The distance from the target the camera was given last, metres.
    float Distance() const { return distance_; }
    /// Something stood in the line of sight at the last call.
    bool Blocked() const { return blocked_; }

private:
    float distance_ = -1.0f;
    bool blocked_ = false;
};
