#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "platform/input/Input.h"

/// Makes the desktop's mouse look like a phone's touch screen to the game:
/// the left button held is one finger (id 0) going down, moving and up; the
/// wheel is a two-finger pinch (ids 1 and 2) around the pointer, spreading
/// apart on wheel-up (zoom in) and closing on wheel-down, lifted a few
/// frames after the wheel stops.
///
/// The window system passes the pointer events of a frame as they come and
/// calls `TakeFrame()` once per frame for the touches the game sees. Every
/// position is in pixels from the bottom-left corner.
class PointerTouchEmulator {
public:
    /// Pinch fingers start this far apart and move this much per wheel step.
    static constexpr float kPinchStartSpreadPixels = 200.0f;
    static constexpr float kPinchPixelsPerStep = 24.0f;
    static constexpr float kPinchMinimumSpreadPixels = 20.0f;
    /// Frames without wheel motion before the pinch fingers lift.
    static constexpr int kPinchIdleFrames = 10;

    void PointerDown(const glm::vec2& position);
    void PointerMove(const glm::vec2& position);
    void PointerUp(const glm::vec2& position);
    void Wheel(float steps, const glm::vec2& position);
    /// Ends every touch (the window lost focus).
    void Cancel();

    /// The touches of this frame; phases advance from frame to frame.
    std::vector<Touch> TakeFrame();

private:
    struct Finger {
        bool present = false;
        TouchPhase phase = TouchPhase::Began;
        glm::vec2 position{0.0f};
        glm::vec2 reported{0.0f};
    };
    void AdvancePointer(std::vector<Touch>& out);
    void AdvancePinch(std::vector<Touch>& out);

    Finger pointer_;
    bool downThisFrame_ = false;
    bool upThisFrame_ = false;
    bool releaseNextFrame_ = false;
    bool cancelled_ = false;

    bool pinchActive_ = false;
    bool pinchBegan_ = false;
    bool pinchEnding_ = false;
    glm::vec2 pinchCenter_{0.0f};
    float pinchSpread_ = 0.0f;
    float reportedSpread_ = 0.0f;
    float wheelSteps_ = 0.0f;
    int pinchIdleFrames_ = 0;
};
