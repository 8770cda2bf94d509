#pragma once
#include <map>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "platform/runtime/EngineSystem.h"
#include "platform/runtime/ObjectPtr.h"
#include "platform/ui/PointerEventData.h"

class GameObject;

/// Routes pointers to the UI: finds the front-most element under a pointer
/// (canvas sorting order, then tree order; only raycast-target graphics,
/// skipping inactive objects, groups that let pointers through and masked-out
/// parts) and delivers down, up, click, drag, enter, exit and scroll to the
/// components there that answer them, as `PointerHandlers.h` describes.
///
/// Add one to the Engine (`engine.AddSystem(std::make_unique<UIEventSystem>())`).
/// At the start of each frame it reads `Input`: touches by finger, else the
/// left mouse button and the wheel. Tests and the autopilot may instead feed
/// pointers directly (`PointerDown`/`PointerMove`/`PointerUp`) or use the
/// helpers `Click`, `Press`/`Release` and `Drag`, which act through the same
/// routing, so a covered or disabled button does not react to them either.
///
/// A press goes to the nearest down handler above the hit (else the nearest
/// click handler); the release clicks it when the release is over the same
/// click handler and no drag took over. A drag starts once the pointer has
/// moved `dragThresholdPixels` from the press (sliders start at once); when
/// the drag handler is not the pressed object, the press is cancelled with a
/// pointer-up and no click follows. The mouse hovers (enter/exit as it
/// moves); a finger enters at the press and exits at the release.
class UIEventSystem : public EngineSystem {
public:
    static constexpr int kMousePointerId = -1;
    /// Pointer id of the test helpers (a finger).
    static constexpr int kHelperPointerId = 0;
    /// Movement, in pixels, after which a press becomes a drag.
    static constexpr float kDefaultDragThresholdPixels = 10.0f;

    float dragThresholdPixels = kDefaultDragThresholdPixels;
    /// Whether `BeginFrame` reads `Input`; off leaves pointers to direct feeds.
    bool readsInput = true;

    /// The event system of the running Engine, or null.
    static UIEventSystem* Current();

    void BeginFrame() override;

    // --- pointer feed, in screen pixels (y up) ------------------------------
    void PointerDown(const glm::vec2& position, int pointerId = kMousePointerId);
    void PointerMove(const glm::vec2& position, int pointerId = kMousePointerId);
    void PointerUp(const glm::vec2& position, int pointerId = kMousePointerId);
    /// A wheel turn over `position`: `delta` in notches, +y away from the player.
    void Scroll(const glm::vec2& position, const glm::vec2& delta);

    // --- keyboard, for the selected input field ---------------------------------
    void TypeText(std::string_view utf8);
    void Backspace();
    /// Enter: ends editing and clears the selection.
    void Submit();

    // --- queries --------------------------------------------------------------
    /// The front-most element a pointer at `position` stops at, or null.
    GameObject* Raycast(const glm::vec2& position) const;
    std::vector<GameObject*> RaycastAll(const glm::vec2& position) const;
    /// The screen the UI is laid out on (`Input::ScreenSize()`).
    glm::vec2 ScreenSize() const;
    /// Centre of `object`'s rectangle on the screen.
    glm::vec2 CenterOf(const GameObject& object) const;
    /// Whether a pointer is down with this id.
    bool IsPointerDown(int pointerId) const;

    GameObject* SelectedGameObject() const { return selected_.Get(); }
    /// Selects `object` (null: nothing), telling the old and new selection.
    void SetSelectedGameObject(GameObject* object, PointerEventData* eventData = nullptr);

    // --- helpers for tests and scripted input -------------------------------------
    /// Presses and releases at the centre of `target`. True when the press
    /// landed on `target` or an element inside it (not on something covering it).
    bool Click(GameObject& target);
    /// Presses at the centre of `target` and keeps the pointer down.
    bool Press(GameObject& target, int pointerId = kHelperPointerId);
    /// Releases a held pointer where it is.
    void Release(int pointerId = kHelperPointerId);
    /// Presses at the centre of `target`, moves by `deltaPixels` in `steps`
    /// even moves and releases there. True when the press landed on it.
    bool Drag(GameObject& target, const glm::vec2& deltaPixels, int steps = 5);
    /// The same between two screen points.
    void Drag(const glm::vec2& from, const glm::vec2& to, int steps = 5,
              int pointerId = kHelperPointerId);

private:
    struct PointerState;
    PointerState& PointerFor(int pointerId);
    bool Reaches(const GameObject& target, const glm::vec2& position) const;
    void UpdateHover(PointerEventData& data, GameObject* entered);
    void ExitAll(PointerEventData& data);
    void DeselectIfChanged(GameObject* hit);
    void HandleDrag(PointerEventData& data);
    void FinishRelease(PointerEventData& data, GameObject* hit);
    void ReadTouches();
    void ReadMouse();

    struct PointerState {
        PointerEventData data;
        bool down = false;
    };

    std::map<int, PointerState> pointers_;
    ObjectPtr<GameObject> selected_;
    glm::vec2 lastMousePosition_{0.0f};
};
