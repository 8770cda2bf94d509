#pragma once
#include <glm/glm.hpp>

/// The arithmetic of the vehicle cameras, kept apart from the scene so each
/// rule can be checked on its own: angles in degrees, distances in metres,
/// screen lengths in pixels, times in seconds. `VehicleCameraController`
/// applies them every frame.
namespace CameraMath {

/// Touch and drag lengths are authored for a 163-dpi phone screen.
inline constexpr float kReferenceDpi = 163.0f;

/// `a` + t × (b − a), t held to 0…1.
float Lerp(float a, float b, float t);
/// From `a` towards `b` the short way round, t held to 0…1.
float LerpAngle(float a, float b, float t);
/// The yaw offset held to [minYaw, maxYaw], or, when it `wraps`, brought
/// back once into 0…360 (above 360 less 360, below 0 plus 360).
float LimitYaw(float yaw, float minYaw, float maxYaw, bool wraps);
/// How far the camera handle turns, 0…1 of its largest turn, for a yaw
/// offset past `startOffset`; negative when it stays at rest (not past the
/// start, or no room between the largest yaw and the handle's largest turn).
float HandleShare(float yaw, float startOffset, float maxYaw, float handleMaxAngle);
/// Field of view for the camera at `index` on a screen of `screen` pixels:
/// 60, except the second camera: 65 on a landscape screen (height ÷ width
/// below 1 in whole numbers), 75 on an upright one.
float FieldOfView(int index, const glm::vec2& screen);
/// The yaw a drag of `pixels` adds this frame (`frameSeconds`) on a screen
/// of `dpi`; turned round with `reversed`.
float DragTurn(float pixels, float rotateSpeed, float invertPitch, float frameSeconds, float dpi,
               bool reversed);
/// Distance added by a pinch closing by `pinchPixels` this frame.
float PinchZoom(float pinchPixels, float dpi, float distancePerInch, float distanceSpeed,
                float frameSeconds);

/// The turn of the in-cab view when the gear lever changes direction.
struct DirectionTurn {
    /// The yaw offset the view snaps to first.
    float snapped = 0.0f;
    /// The turn that follows, degrees.
    float by = 0.0f;
};
/// Into reverse: a view within `tolerance` of straight ahead snaps to 0 and
/// turns by 180 − it. Into forward: a view within `tolerance` of straight
/// back snaps to 180; the turn brings the view to the nearest of 0 and 360.
DirectionTurn TurnForDirection(bool reverse, float yaw, float tolerance);
/// Where a turn of `by` from `start` ends: start + (by modulo 360, made
/// positive).
float TurnEnd(float start, float by);

}  // namespace CameraMath
