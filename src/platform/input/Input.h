#pragma once
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "platform/input/KeyCode.h"

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

/// One finger (or the mouse acting as one) on the screen, in pixels from
/// the bottom-left corner.
struct Touch {
    int fingerId = 0;
    glm::vec2 position{0.0f};
    glm::vec2 deltaPosition{0.0f};
    TouchPhase phase = TouchPhase::Began;
};

/// What the player is pressing this frame. The windowed back end (SDL) or a
/// headless feed (autopilot, replay, tests) writes it at the start of each
/// frame; game code only reads it.
class Input {
public:
    // --- reading ----------------------------------------------------------
    static bool GetKey(KeyCode key);
    /// Went down this frame.
    static bool GetKeyDown(KeyCode key);
    /// Went up this frame.
    static bool GetKeyUp(KeyCode key);
    /// A named axis in -1…1 ("Horizontal", "Vertical", game-pad axes).
    static float GetAxis(std::string_view name);
    static bool GetButton(std::string_view name);
    static bool GetButtonDown(std::string_view name);

    static int TouchCount();
    static const Touch& GetTouch(int index);
    static const std::vector<Touch>& Touches();
    /// Device tilt in g; zero on a desktop.
    static glm::vec3 Acceleration();

    static glm::vec2 MousePosition();
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static float MouseScrollDelta();

    static glm::vec2 ScreenSize();
    static float Dpi();

    // --- writing, by back ends ------------------------------------------------
    /// Ends an input frame (the Engine calls it last in every frame): the
    /// went-down and went-up edges seen in that frame are cleared, so what a
    /// back end or a headless feed writes before the next frame is seen in it.
    static void NewFrame();
    static void SetKey(KeyCode key, bool down);
    static void SetAxis(std::string_view name, float value);
    static void SetButton(std::string_view name, bool down);
    static void SetTouches(std::vector<Touch> touches);
    static void SetAcceleration(const glm::vec3& acceleration);
    static void SetMousePosition(const glm::vec2& position);
    static void SetMouseButton(int button, bool down);
    static void AddMouseScroll(float delta);
    static void SetScreen(const glm::vec2& sizePixels, float dpi);
    /// Everything released and zeroed.
    static void Reset();
};
