#pragma once

/// The chase of the active camera (`VehicleCameraController::smoothFollowSettings`):
/// made afresh, with these defaults, when a `SmoothFollow` camera is applied,
/// then given the configuration's distance and height (metres). The dampings
/// are rates per second; `viewHeightRatio` is the share of `height` the
/// camera looks at above the target.
struct CameraSmoothFollowSettings {
    float distance = 10.0f;
    float height = 5.0f;
    float viewHeightRatio = 0.5f;
    float heightDamping = 2.0f;
    float rotationDamping = 3.0f;
    bool followVelocity = false;
    float velocityDamping = 5.0f;
};
