/*
 * Sets the wheel's angle afresh each frame from the rest angle taken in `Start`, so errors do not
 * build up. The other two axes keep their current values.
 */
#include "vehicle/SteeringWheelKZ.h"

#include "platform/runtime/Transform.h"
#include "platform/vehicle/CarController.h"

Transform& SteeringWheelKZ::Model() {
    if (Transform* model = myTransform.Get()) return *model;
    return transform();
}

void SteeringWheelKZ::Start() {
    const glm::vec3 angles = Model().LocalEulerAngles();
    z = rotateAroundY ? angles.y : angles.z;
    if (invertRotation) sign = -1;
}

void SteeringWheelKZ::Update() {
    const CarController* controller = carController.Get();
    if (!controller) return;
    sign = invertRotation ? -1 : 1;
    const float steer = steerWithAnim ? controller->AnimatedSteering() : controller->Steering();
    // With rest angle 10, steering 0.5, inverted, and 270 at full lock: 10 - 135 = -125 degrees.
    currentAngle = z + steer * static_cast<float>(sign) * maxSteeringAngle;
    Transform& model = Model();
    glm::vec3 angles = model.LocalEulerAngles();
    if (rotateAroundY) {
        angles.y = currentAngle;
    } else {
        angles.z = currentAngle;
    }
    model.SetLocalEulerAngles(angles);
}
