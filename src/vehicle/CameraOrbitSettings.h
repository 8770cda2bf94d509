#pragma once
#include <glm/glm.hpp>

#include "platform/runtime/ObjectPtr.h"

class GameObject;

/// The orbit of the active camera (`VehicleCameraController::orbitSettings`):
/// made afresh, with these defaults, each time an orbiting camera is applied,
/// then given the configuration's distance and limits. Angles in degrees,
/// distances in metres. The speeds and `distanceDamping` are not consulted.
struct CameraOrbitSettings {
    float distance = 10.0f;
    float height = 10.0f;
    float horizontalSpeed = 5.0f;
    float verticalSpeed = 2.5f;
    float distanceSpeed = 10.0f;
    float minVerticalAngle = -20.0f;
    float maxVerticalAngle = 80.0f;
    float minHorizontalAngle = -180.0f;
    float maxHorizontalAngle = 180.0f;
    float minDistance = 5.0f;
    float maxDistance = 50.0f;
    float orbitDamping = 4.0f;
    float distanceDamping = 4.0f;
    bool followObject = false;
    ObjectPtr<GameObject> cameraHandle;
    glm::vec3 cameraHandleRotAxis{0.0f, 0.0f, 1.0f};
    float cameraHandleMaxAngle = 45.0f;
    float cameraStartOffsetAngle = 90.0f;
};
