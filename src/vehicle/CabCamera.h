#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/runtime/Component.h"
#include "platform/runtime/ObjectPtr.h"

class Vehicle;

/// The in-cab view of the driven bus: the camera at the driver's eyes (of
/// the drawn cab when the bus has a BusView, else the bus's "Cameras/Inside"
/// anchor, else `eye`), looking ahead through the windshield. While it is on, the bus shows the
/// driver's hands instead of the whole driver (`Vehicle::handsVisible`, which the camera system
/// owns).
///
/// How it works: on the main camera's object; every LateUpdate it takes the
/// anchor's pose on the bus as drawn (its BusView, else the bus itself).
class CabCamera : public Component {
public:
    ObjectPtr<Vehicle> target;
    /// Eye position and pitch in the bus frame when it has no anchor.
    glm::vec3 eye{-0.7f, 2.05f, 3.45f};
    float pitchDegrees = 4.0f;
    float fieldOfView = 65.0f;
    /// Near enough for the dashboard, far enough for a steady depth buffer.
    float nearClipPlane = 0.12f;

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    void Place(const glm::vec3& position, const glm::quat& rotation);
};
