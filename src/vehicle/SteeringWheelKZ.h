#pragma once
#include "platform/runtime/Component.h"
#include "platform/runtime/ObjectPtr.h"

class CarController;
class Transform;

/// The steering-wheel model in the cab: every frame it turns about its own
/// axis (local z, or y with `rotateAroundY`) by the bus's steering ×
/// `maxSteeringAngle` from its rest angle. `currentAngle` is read by the
/// driver animation.
class SteeringWheelKZ : public Component {
public:
    /// Wheel angle at full lock, degrees.
    float maxSteeringAngle = 270.0f;
    bool rotateAroundY = false;
    bool invertRotation = false;
    /// Follow the smoothed steering rather than the wheels' steering.
    bool steerWithAnim = false;
    /// The wheel model; this object when not set.
    ObjectPtr<Transform> myTransform;
    /// The bus's car controller.
    ObjectPtr<CarController> carController;
    /// Rest angle, degrees.
    float z = 0.0f;
    /// Angle shown now, degrees.
    float currentAngle = 0.0f;
    int sign = 1;

    void Start() override;
    void Update() override;

private:
    Transform& Model();
};
