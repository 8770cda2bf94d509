/*
 * Lets keys and pad work the UI by moving a focus among the controls of the front-most navigation
 * scope. Each frame `Refresh` finds that scope in the draw list and rebuilds `candidates_`, the
 * controls that can be reached in it; then `ReadInput` turns keys, buttons and stick into
 * `Navigate`, `Submit` and `Cancel`. Those refresh again themselves, so they can also be called
 * directly. Pointers to a `Candidate` point into `candidates_` and must not be kept across a
 * `Refresh`. The focus is the event system's selection when there is one, so both share a single
 * idea of the current control.
 */
#include "platform/ui/UINavigation.h"

#include <cmath>
#include <limits>

#include "platform/input/Input.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Time.h"
#include "platform/ui/NavigationScope.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UIEventSystem.h"
#include "platform/ui/detail/EventDispatch.h"

using citybus::ui::ExecuteOn;

namespace {

/// The pointer id of presses made by the keys and the pad.
constexpr int kNavigationPointerId = -2;
/// A control must lie at least this many pixels ahead to count as "that way".
constexpr float kAheadPixels = 1.0f;
/// How much a control off to the side counts against it, per pixel.
constexpr float kSideWeight = 2.0f;
/// Below this a canvas group's alpha counts as hidden.
constexpr float kHiddenAlpha = 0.01f;

glm::vec2 Towards(MoveDirection direction) {
    switch (direction) {
        case MoveDirection::Left:
            return {-1.0f, 0.0f};
        case MoveDirection::Right:
            return {1.0f, 0.0f};
        case MoveDirection::Up:
            return {0.0f, 1.0f};
        case MoveDirection::Down:
            break;
    }
    return {0.0f, -1.0f};
}

bool AnyTouchBegan() {
    for (const Touch& touch : Input::Touches()) {
        if (touch.phase == TouchPhase::Began) return true;
    }
    return false;
}

}  // namespace

UINavigation* UINavigation::Current() {
    return Engine::Exists() ? Engine::Current().GetSystem<UINavigation>() : nullptr;
}

bool UINavigation::KeysTaken() {
    const UINavigation* navigation = Current();
    return navigation && navigation->keysTaken_;
}

void UINavigation::BeginFrame() {
    NavigationScope* scope = Refresh();
    // Set before any key is read, so if a key closes the screen during this frame, `KeysTaken`
    // still answers for the scope that was in front when the frame began.
    keysTaken_ = scope && scope->takesKeys;
    if (readsInput) ReadInput();
}

NavigationScope* UINavigation::ActiveScope() {
    return Refresh();
}

NavigationScope* UINavigation::Refresh() {
    // Cleared first so that the early returns leave no controls of a closed screen behind.
    candidates_.clear();
    // Spares building the whole draw list when no scope could be found in it.
    if (NavigationScope::Enabled().empty()) {
        scope_ = nullptr;
        return nullptr;
    }
    const std::vector<UIDrawList::Element> elements = UIDrawList::Build(Input::ScreenSize());
    NavigationScope* front = nullptr;
    for (const UIDrawList::Element& e : elements) {
        NavigationScope* scope = e.object->GetComponent<NavigationScope>();
        // The list runs back to front, so the last match is the front-most scope.
        if (scope && scope->IsActiveAndEnabled()) front = scope;
    }
    if (!front) {
        // Forgetting the scope makes it count as new when it comes back, and its first control is
        // focused again.
        scope_ = nullptr;
        return nullptr;
    }
    candidates_ = Candidates(elements, *front);
    // Only a change of scope resets the focus; doing it on each refresh would undo the player's
    // moves.
    if (front != scope_.Get()) {
        scope_ = front;
        FocusFirst(*front);
    }
    return front;
}

std::vector<UINavigation::Candidate> UINavigation::Candidates(
    const std::vector<UIDrawList::Element>& elements, const NavigationScope& scope) const {
    std::vector<Candidate> found;
    for (const UIDrawList::Element& e : elements) {
        if (!e.object->transform().IsChildOf(scope.transform())) continue;
        // Leaves out what the player could not see or tap, so the focus never lands on it by a
        // key.
        if (!e.interactable || !e.blocksRaycasts || e.alpha <= kHiddenAlpha || e.rect.IsEmpty())
            continue;
        // Controls clipped away entirely are skipped, while a partly visible one can still be
        // reached.
        if (e.clipped && e.clip.Intersect(e.rect).IsEmpty()) continue;
        const Selectable* control = e.object->GetComponent<Selectable>();
        if (!control || !control->IsInteractable()) continue;
        found.push_back({e.object, e.rect});
    }
    return found;
}

GameObject* UINavigation::Focused() const {
    if (const UIEventSystem* events = UIEventSystem::Current()) return events->SelectedGameObject();
    return focused_.Get();
}

void UINavigation::Focus(GameObject* object) {
    // Remembered here as well, as `Focused` falls back on it when no event system is running.
    focused_ = object;
    if (UIEventSystem* events = UIEventSystem::Current()) events->SetSelectedGameObject(object);
}

// Null also when something is focused that is not a candidate, such as a control that has since
// been disabled. Callers then start again from the first control.
const UINavigation::Candidate* UINavigation::FocusedCandidate() const {
    const GameObject* focused = Focused();
    if (!focused) return nullptr;
    for (const Candidate& candidate : candidates_) {
        if (candidate.object == focused) return &candidate;
    }
    return nullptr;
}

// Prefers the scope's `firstSelected`, but only if it can be reached now; otherwise takes the
// rearmost candidate in drawing order. Without candidates the focus is cleared.
void UINavigation::FocusFirst(const NavigationScope& scope) {
    GameObject* first = scope.firstSelected.Get();
    for (const Candidate& candidate : candidates_) {
        if (candidate.object == first) {
            Focus(first);
            return;
        }
    }
    Focus(candidates_.empty() ? nullptr : candidates_.front().object);
}

// Common start of moves and submits: refreshes, shows the focus and returns the focused candidate.
// When none is focused it focuses the first and still returns null, so that this key press only
// reveals where the focus is. `scope` lets the caller tell this from having no scope at all.
const UINavigation::Candidate* UINavigation::FocusedOrFirst(NavigationScope*& scope) {
    scope = Refresh();
    if (!scope) return nullptr;
    focusVisible_ = true;
    const Candidate* current = FocusedCandidate();
    if (!current) FocusFirst(*scope);
    return current;
}

bool UINavigation::Navigate(MoveDirection direction) {
    NavigationScope* scope = nullptr;
    const Candidate* current = FocusedOrFirst(scope);
    // Giving the first control the focus counts as using the key; a scope with nothing to focus
    // does not.
    if (!current) return scope && Focused() != nullptr;
    bool used = false;
    // The control itself is asked first, so a slider can step its value. The call stands left of
    // `||` so that each handler gets the move even after another has used it.
    ExecuteOn<IMoveHandler>(
        current->object, [&](IMoveHandler& handler) { used = handler.OnMove(direction) || used; });
    if (used) return true;
    const glm::vec2 from = current->rect.Center();
    const glm::vec2 way = Towards(direction);
    const Candidate* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (const Candidate& candidate : candidates_) {
        if (&candidate == current) continue;
        const glm::vec2 offset = candidate.rect.Center() - from;
        const float ahead = glm::dot(offset, way);
        if (ahead < kAheadPixels) continue;
        const float side = glm::length(offset - ahead * way);
        // Distance ahead plus double the distance to the side. Moving right, a control 100 pixels
        // ahead and 30 off scores 160 and beats one straight ahead at 170.
        const float score = ahead + kSideWeight * side;
        if (score < bestScore) {
            bestScore = score;
            best = &candidate;
        }
    }
    // Directions do not wrap around: at the edge the focus stays and the move is reported as
    // unused.
    if (!best) return false;
    Focus(best->object);
    return true;
}

bool UINavigation::Navigate(Step step) {
    // An empty scope is turned away here, before `FocusedOrFirst` would mark the focus visible and
    // before the count is used as a divisor.
    if (!Refresh() || candidates_.empty()) return false;
    NavigationScope* scope = nullptr;
    const Candidate* current = FocusedOrFirst(scope);
    if (!current) return true;
    const auto count = static_cast<std::ptrdiff_t>(candidates_.size());
    const std::ptrdiff_t at = current - candidates_.data();
    // Wraps at both ends. Adding `count` before subtracting keeps the left side of `%` from going
    // negative: from 0 of 4, back gives 3 % 4 = 3.
    const std::ptrdiff_t next = step == Step::Next ? (at + 1) % count : (at + count - 1) % count;
    Focus(candidates_[static_cast<std::size_t>(next)].object);
    return true;
}

bool UINavigation::Submit() {
    NavigationScope* scope = nullptr;
    const Candidate* current = FocusedOrFirst(scope);
    if (!current) return false;
    GameObject* control = current->object;
    // A tap in the middle of a slider would move its value there.
    if (control->GetComponent<Slider>()) return false;
    // Describes a press at the control's centre, with an id of its own so it is not mistaken for
    // the mouse or a finger.
    PointerEventData data;
    data.pointerId = kNavigationPointerId;
    data.position = data.pressPosition = current->rect.Center();
    data.screenSize = Input::ScreenSize();
    data.pointerPress = control;
    data.rawPointerPress = control;
    data.pointerCurrentRaycast = control;
    data.eligibleForClick = true;
    // As a tap: each handler may close the screen, which the next ones survive.
    ObjectPtr<GameObject> target = control;
    ExecuteOn<IPointerDownHandler>(target.Get(),
                                   [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
    ExecuteOn<IPointerUpHandler>(target.Get(), [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
    ExecuteOn<IPointerClickHandler>(target.Get(),
                                    [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
    return true;
}

bool UINavigation::Cancel() {
    NavigationScope* scope = Refresh();
    if (!scope) return false;
    // The scope is not touched after this, since a listener may close the screen it belongs to.
    scope->onCancel.Invoke();
    return true;
}

void UINavigation::ReadInput() {
    // A click or touch hides the focus mark until the next move or submit shows it again.
    if (Input::GetMouseButtonDown(0) || AnyTouchBegan()) focusVisible_ = false;
    const NavigationScope* scope = scope_.Get();
    if (!scope || scope->keysToControl) {
        // Dropping the hold means a direction still held when the scope takes keys again starts
        // afresh, with the full delay.
        holding_ = false;
        return;
    }
    if (Input::GetKeyDown(KeyCode::Tab)) {
        const bool back = Input::GetKey(KeyCode::LeftShift) || Input::GetKey(KeyCode::RightShift);
        Navigate(back ? Step::Previous : Step::Next);
    }
    if (Input::GetKeyDown(KeyCode::Return) || Input::GetButtonDown("PadA")) Submit();
    if (Input::GetKeyDown(KeyCode::Escape) || Input::GetButtonDown("PadB")) Cancel();
    RepeatHeld();
}

bool UINavigation::HeldDirection(MoveDirection& direction) const {
    struct Way {
        MoveDirection direction;
        KeyCode key;
        const char* padButton;
        const char* stickAxis;
        float stickSign;
    };
    // The first match wins, so up and left held together move up. `stickSign` lets one test serve
    // both ends of an axis: -0.8 on PadLeftX counts as 0.8 for left and -0.8 for right.
    static constexpr Way kWays[] = {
        {MoveDirection::Up, KeyCode::UpArrow, "PadDpadUp", "PadLeftY", 1.0f},
        {MoveDirection::Down, KeyCode::DownArrow, "PadDpadDown", "PadLeftY", -1.0f},
        {MoveDirection::Left, KeyCode::LeftArrow, "PadDpadLeft", "PadLeftX", -1.0f},
        {MoveDirection::Right, KeyCode::RightArrow, "PadDpadRight", "PadLeftX", 1.0f},
    };
    for (const Way& way : kWays) {
        if (Input::GetKey(way.key) || Input::GetButton(way.padButton) ||
            Input::GetAxis(way.stickAxis) * way.stickSign >= kStickThreshold) {
            direction = way.direction;
            return true;
        }
    }
    return false;
}

// Moves once when a direction is first held or changes, again after `kRepeatDelaySeconds`, then
// every `kRepeatIntervalSeconds`.
void UINavigation::RepeatHeld() {
    MoveDirection direction = MoveDirection::Down;
    if (!HeldDirection(direction)) {
        holding_ = false;
        return;
    }
    if (!holding_ || direction != held_) {
        holding_ = true;
        held_ = direction;
        heldSeconds_ = 0.0f;
        nextRepeatAt_ = kRepeatDelaySeconds;
        Navigate(direction);
        return;
    }
    // Unscaled time keeps the repeat going in menus shown while game time is slowed or stopped.
    heldSeconds_ += Time::UnscaledDeltaTime();
    if (heldSeconds_ < nextRepeatAt_) return;
    // Counted on from the due time, not from now, so uneven frames do not slow the rate. A long
    // frame still makes one move, and the following frames catch up.
    nextRepeatAt_ += kRepeatIntervalSeconds;
    Navigate(direction);
}
