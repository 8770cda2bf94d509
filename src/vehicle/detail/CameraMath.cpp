/*
 * Float arithmetic for camera angles, field of view and touch gestures, with no state kept between
 * calls. DragTurn and PinchZoom first scale pixels by kReferenceDpi over the screen's dpi, taking
 * a scale of 1 when the dpi is not positive. A change of direction takes two steps:
 * TurnForDirection gives a snapped yaw and a turn, and TurnEnd works out an end angle from a start
 * and a turn.
 */
#include "vehicle/detail/CameraMath.h"

#include <algorithm>
#include <cmath>

namespace CameraMath {

namespace {

constexpr float kFullTurn = 360.0f;
constexpr float kHalfTurn = 180.0f;
constexpr float kDefaultFieldOfView = 60.0f;
constexpr float kSecondCameraLandscape = 65.0f;
constexpr float kSecondCameraUpright = 75.0f;
constexpr int kSecondCamera = 1;
constexpr float kHalf = 0.5f;

}  // namespace

float Lerp(float a, float b, float t) {
    return a + (b - a) * std::clamp(t, 0.0f, 1.0f);
}

float LerpAngle(float a, float b, float t) {
    float delta = std::fmod(b - a, kFullTurn);
    // fmod keeps the sign of the difference, so a negative one is lifted before the short way is
    // chosen. From 350 to 10, −340 becomes 20, and t = 1 gives 370: the result is not wrapped.
    if (delta < 0.0f) delta += kFullTurn;
    if (delta > kHalfTurn) delta -= kFullTurn;
    return a + delta * std::clamp(t, 0.0f, 1.0f);
}

float LimitYaw(float yaw, float minYaw, float maxYaw, bool wraps) {
    if (!wraps) return std::clamp(yaw, minYaw, maxYaw);
    if (yaw > kFullTurn) return yaw - kFullTurn;
    if (yaw < 0.0f) return yaw + kFullTurn;
    return yaw;
}

float HandleShare(float yaw, float startOffset, float maxYaw, float handleMaxAngle) {
    if (yaw <= startOffset || maxYaw - handleMaxAngle <= 0.0f) return -1.0f;
    return (yaw - startOffset) / (maxYaw - startOffset);
}

float FieldOfView(int index, const glm::vec2& screen) {
    if (index != kSecondCamera) return kDefaultFieldOfView;
    // The cast drops the fraction: 1920 × 1080 gives 0 (landscape), a square screen gives 1
    // (upright). A zero width counts as upright without dividing.
    const int upright = screen.x > 0.0f ? static_cast<int>(screen.y / screen.x) : 1;
    return upright < 1 ? kSecondCameraLandscape : kSecondCameraUpright;
}

float DragTurn(float pixels, float rotateSpeed, float invertPitch, float frameSeconds, float dpi,
               bool reversed) {
    const float screen = dpi > 0.0f ? kReferenceDpi / dpi : 1.0f;
    return pixels * rotateSpeed * invertPitch * (frameSeconds * kHalf) * screen *
           (reversed ? -1.0f : 1.0f);
}

float PinchZoom(float pinchPixels, float dpi, float distancePerInch, float distanceSpeed,
                float frameSeconds) {
    const float screen = dpi > 0.0f ? kReferenceDpi / dpi : 1.0f;
    return frameSeconds * (pinchPixels * screen * distancePerInch * distanceSpeed * kHalf);
}

DirectionTurn TurnForDirection(bool reverse, float yaw, float tolerance) {
    DirectionTurn turn;
    if (reverse) {
        turn.snapped = std::abs(yaw) < tolerance ? 0.0f : yaw;
        turn.by = kHalfTurn - turn.snapped;
        return turn;
    }
    turn.snapped = std::abs(yaw - kHalfTurn) < tolerance ? kHalfTurn : yaw;
    turn.by = (turn.snapped > kHalfTurn ? kFullTurn : 0.0f) - turn.snapped;
    return turn;
}

float TurnEnd(float start, float by) {
    // A negative turn becomes its positive equivalent: start 90 with by −90 gives r = 270 and ends
    // at 360, not 0.
    float r = std::fmod(by, kFullTurn);
    if (r < 0.0f) r += kFullTurn;
    return start + r;
}

}  // namespace CameraMath
