#pragma once
#include <vector>

#include "platform/runtime/EngineSystem.h"
#include "platform/runtime/ObjectPtr.h"
#include "platform/ui/PointerHandlers.h"
#include "platform/ui/UIDrawList.h"

class GameObject;
class NavigationScope;

/// The keyboard and the game pad on the UI: focus that moves between the
/// controls of the front-most `NavigationScope`, presses and going back.
///
/// How it works: at the start of every frame it finds the front-most active
/// scope in the drawing order of the UI. When one is there its controls
/// (interactable `Selectable`s below it, on screen) can take the focus,
/// which is the UI event system's selection, so a click moves it too. Then
/// it reads the keys and the driving pad:
/// - the arrows, the d-pad and the left stick move the focus to the nearest
///   control that way (held, they repeat); a focused slider takes left and
///   right (or up and down) to step its value; Tab and Shift+Tab go to the
///   next and previous control in drawing order, wrapping;
/// - Enter and pad A press the focused control as a tap on its centre would
///   (a slider is left alone: a tap there would move its value);
/// - Esc and pad B raise the scope's `onCancel`.
/// A scope that comes to the front focuses its `firstSelected` (else its
/// first control). While the front-most scope `takesKeys`, `KeysTaken()` is
/// true for the whole frame, so the game's key bindings stand aside.
///
/// The focus is drawn (`FocusVisible`) once the keys or the pad moved or
/// pressed it, until the mouse or a finger presses.
///
/// Add one to the Engine after the `UIEventSystem`. Tests and scripts call
/// `Navigate`, `Submit` and `Cancel` directly or write `Input`.
class UINavigation : public EngineSystem {
public:
    enum class Step { Next, Previous };

    /// Seconds a held direction waits before it repeats, then between repeats.
    static constexpr float kRepeatDelaySeconds = 0.4f;
    static constexpr float kRepeatIntervalSeconds = 0.12f;
    /// How far the left stick must lean to move the focus.
    static constexpr float kStickThreshold = 0.5f;

    /// Whether `BeginFrame` reads the keys and the pad from `Input`.
    bool readsInput = true;

    /// The navigation of the running Engine, or null.
    static UINavigation* Current();
    /// Whether a scope that takes the keys was in front at the start of this frame.
    static bool KeysTaken();

    void BeginFrame() override;

    /// The scope in front now (found again), or null.
    NavigationScope* ActiveScope();
    /// The focused control, or null.
    GameObject* Focused() const;
    /// Focuses `object` (null: nothing).
    void Focus(GameObject* object);
    bool FocusVisible() const { return focusVisible_; }

    /// Moves the focus (or steps a focused slider); false when nothing moved.
    bool Navigate(MoveDirection direction);
    bool Navigate(Step step);
    /// Presses the focused control; false when there was none to press.
    bool Submit();
    /// Raises the front scope's `onCancel`; false without a scope.
    bool Cancel();

private:
    struct Candidate {
        GameObject* object = nullptr;
        UIRect rect;
    };
    /// The scope in front and its controls, from a fresh drawing list.
    NavigationScope* Refresh();
    std::vector<Candidate> Candidates(const std::vector<UIDrawList::Element>& elements,
                                      const NavigationScope& scope) const;
    const Candidate* FocusedCandidate() const;
    void FocusFirst(const NavigationScope& scope);
    /// The start of a move, a step or a press: the ring shown and the
    /// focused control, or, with none focused, the scope's first focused
    /// and null (`scope` null when no scope is open).
    const Candidate* FocusedOrFirst(NavigationScope*& scope);
    void ReadInput();
    /// The direction held on the keys, the d-pad or the stick, if any.
    bool HeldDirection(MoveDirection& direction) const;
    void RepeatHeld();

    std::vector<Candidate> candidates_;
    ObjectPtr<NavigationScope> scope_;
    ObjectPtr<GameObject> focused_;
    bool keysTaken_ = false;
    bool focusVisible_ = false;
    bool holding_ = false;
    MoveDirection held_ = MoveDirection::Down;
    float heldSeconds_ = 0.0f;
    float nextRepeatAt_ = 0.0f;
};
