#include "vehicle/GarageExit.h"

#include <cmath>

#include "platform/math/Rotations.h"
#include "platform/runtime/GameObject.h"
#include "vehicle/Vehicle.h"
#include "vehicle/VehicleCameraController.h"

bool GarageExit::Contains(const glm::vec3& point) const {
    const glm::vec3 local =
        glm::inverse(Rotations::Euler(0.0f, yawDegrees, 0.0f)) * (point - position);
    const glm::vec3 half = size * 0.5f;
    // Only its ground plan counts: the bus's foot is at road level wherever
    // the box's middle is authored.
    return std::abs(local.x) <= half.x && std::abs(local.z) <= half.z;
}

void GarageExit::Update() {
    VehicleCameraController* camera = cameras.Get();
    const Vehicle* driven = bus.Get();
    if (!camera || !driven || !camera->isInGarage) return;
    if (Contains(driven->transform().Position())) camera->isInGarage = false;
}
