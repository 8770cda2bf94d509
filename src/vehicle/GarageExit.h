#pragma once
#include <glm/glm.hpp>

#include "platform/runtime/Component.h"
#include "platform/runtime/ObjectPtr.h"

class Vehicle;
class VehicleCameraController;

/// The garage yard's gate: once the bus's body reaches the gate's box the
/// main camera leaves its garage distances (`isInGarage`). It watches the
/// bus's place (a box in the gate's frame) rather than a trigger collider,
/// so the physics world is the same with it as without it.
class GarageExit : public Component {
public:
    ObjectPtr<Vehicle> bus;
    ObjectPtr<VehicleCameraController> cameras;
    /// The gate's box: middle, yaw (degrees) and size, metres.
    glm::vec3 position{0.0f};
    float yawDegrees = 0.0f;
    glm::vec3 size{1.0f};

    /// Whether `point` lies within the gate's box seen from above.
    bool Contains(const glm::vec3& point) const;
    void Update() override;
};
