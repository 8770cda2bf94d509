#pragma once
#include "platform/runtime/Component.h"
#include "platform/runtime/ObjectPtr.h"
#include "vehicle/CameraObstruction.h"

class Vehicle;

/// The chase view of the driven bus: the camera rides behind and above the
/// bus and looks past it down the road, swinging round after the bus's
/// heading with a little lag so turns read as turns.
///
/// How it works: on the main camera's object; every LateUpdate it follows
/// the bus as drawn (its BusView, else the bus itself). The offset is the
/// bus's "Cameras/Follow" anchor when it has one (metres behind and above,
/// in the bus frame), else `offset`. Buildings and cars between the bus and
/// the camera pull it in along its line of sight (`CameraObstruction`).
/// Only the camera moves.
class ChaseCamera : public Component {
public:
    ObjectPtr<Vehicle> target;
    /// Camera place behind the bus (x right, y up, z forward), metres.
    glm::vec3 offset{0.0f, 4.6f, -13.75f};
    /// The point looked at, in the bus frame, metres.
    glm::vec3 lookAt{0.0f, 1.6f, 8.0f};
    /// How quickly the camera swings round to the bus's heading, 1/s.
    float headingRate = 3.0f;
    float fieldOfView = 60.0f;
    float nearClipPlane = 0.3f;
    /// What the camera keeps out of; its line of sight starts this high
    /// above the bus's foot, metres.
    CameraObstruction obstruction = CameraObstruction::ForBuildingsAndCars();
    float sightHeightMetres = 2.0f;

    void OnEnable() override;
    void LateUpdate() override;
    /// Puts the camera straight behind the bus (after a jump or a switch).
    void Snap();

private:
    bool Follow(float blend, float dtSeconds);
    float yawDegrees_ = 0.0f;
    bool snapped_ = false;
};
