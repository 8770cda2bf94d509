#pragma once
#include <glm/glm.hpp>

/// The authored values of a bus camera, as the bus's content gives them
/// (content/buses/<bus>.json, "cameras") and as `CameraConfiguration`
/// carries them on the camera's anchor; the initial values are a new
/// camera's. Angles in degrees, distances in metres.
struct CameraValues {
    enum class Mode {
        Fixed = 0,
        SmoothFollow = 1,
        Orbit = 2,
        SmoothFollowOrbit = 3,
        BusStopCam = 4
    };

    Mode mode = Mode::Fixed;
    /// Not consulted.
    bool isAvailable = true;
    /// Not consulted by the active modes.
    bool smoothFollow = false;
    /// `Fixed`: the camera stays where it was when switched to this one.
    bool smoothSwitch = false;
    /// The yaw offset wraps round 0…360 instead of being held to minYaw…maxYaw.
    bool noYrotLimit = false;
    /// The camera's near plane while this one is active, metres.
    float cameraNearClippingPlane = 0.2f;
    /// Vertical limits (`SmoothFollowOrbit`: an extra height, metres).
    float minPitch = -40.0f;
    float maxPitch = 40.0f;
    /// `Orbit`: the vertical angle it starts at.
    float startPitch = 0.0f;
    /// Limits of the yaw offset.
    float minYaw = -90.0f;
    float maxYaw = 90.0f;
    /// Distance from the target and its zoom limits.
    float distance = 14.0f;
    float minDistance = 3.8f;
    float maxDistance = 50.0f;
    /// Height above the target.
    float height = 5.0f;
    /// Drag factor of the look-around area.
    float orbitDumping = 4.0f;
    /// Re-initialise the orbit whenever the camera is applied.
    bool followObject = false;
    /// Drags turn the other way; also keeps the view from turning round in
    /// reverse.
    bool reverseControll = false;
    /// `Orbit`: the handle's axis, its largest turn and the yaw offset from
    /// which it starts turning.
    glm::vec3 cameraHandleRotAxis{0.0f, 0.0f, 1.0f};
    float cameraHandleMaxAngle = 45.0f;
    float cameraStartOffsetAngle = 90.0f;
};
