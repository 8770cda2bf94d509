/*
 * Turns mouse, touch and scripted positions into handler calls on UI objects. BeginFrame picks one
 * input source per frame, and both it and the scripted helpers go through PointerDown, PointerMove
 * and PointerUp. Each pointer id keeps its own event data between calls: the press records the
 * press and drag targets, moves consult them and the release clears them. Each raycast rebuilds
 * the draw list, so it sees the scene as earlier handlers left it. The selection is shared by all
 * pointers, and the typing methods act on it.
 */
#include "platform/ui/UIEventSystem.h"

#include <algorithm>

#include "platform/input/Input.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/GameObject.h"
#include "platform/ui/InputField.h"
#include "platform/ui/PointerHandlers.h"
#include "platform/ui/UIDrawList.h"
#include "platform/ui/detail/EventDispatch.h"
#include "platform/ui/detail/UILayoutMath.h"

using citybus::ui::ExecuteHierarchy;
using citybus::ui::ExecuteOn;
using citybus::ui::FindHandlerObject;
using citybus::ui::ParentObject;

UIEventSystem* UIEventSystem::Current() {
    return Engine::Exists() ? Engine::Current().GetSystem<UIEventSystem>() : nullptr;
}

glm::vec2 UIEventSystem::ScreenSize() const {
    return Input::ScreenSize();
}

// Creates the entry on first use. References into a std::map survive the insertion of other ids,
// so callers can hold the state while handlers run.
UIEventSystem::PointerState& UIEventSystem::PointerFor(int pointerId) {
    // Entries are never erased, so a handler that feeds pointers itself
    // cannot pull the state from under a running dispatch.
    PointerState& state = pointers_[pointerId];
    state.data.pointerId = pointerId;
    state.data.screenSize = ScreenSize();
    return state;
}

bool UIEventSystem::IsPointerDown(int pointerId) const {
    // Uses find rather than indexing, so asking about an unknown id adds no entry.
    auto found = pointers_.find(pointerId);
    return found != pointers_.end() && found->second.down;
}

GameObject* UIEventSystem::Raycast(const glm::vec2& position) const {
    return UIDrawList::Raycast(UIDrawList::Build(ScreenSize()), position);
}

std::vector<GameObject*> UIEventSystem::RaycastAll(const glm::vec2& position) const {
    return UIDrawList::RaycastAll(UIDrawList::Build(ScreenSize()), position);
}

glm::vec2 UIEventSystem::CenterOf(const GameObject& object) const {
    return citybus::ui::Resolve(object, ScreenSize()).ScreenRect().Center();
}

void UIEventSystem::PointerDown(const glm::vec2& position, int pointerId) {
    // A second press without a release first ends the old one where the pointer last was, so the
    // old press and drag targets are not simply overwritten.
    if (IsPointerDown(pointerId)) PointerUp(PointerFor(pointerId).data.position, pointerId);
    PointerState& state = PointerFor(pointerId);
    PointerEventData& data = state.data;
    state.down = true;
    data.position = position;
    data.pressPosition = position;
    data.delta = glm::vec2(0.0f);
    data.button = PointerButton::Left;
    data.eligibleForClick = true;
    data.useDragThreshold = true;
    data.dragging = false;
    data.used = false;

    GameObject* hit = Raycast(position);
    data.pointerCurrentRaycast = hit;
    UpdateHover(data, hit);
    // Has to come before the down handlers, or a selection made by one of them could be cleared
    // again at once.
    DeselectIfChanged(hit);
    GameObject* pressed = ExecuteHierarchy<IPointerDownHandler>(
        hit, [&data](IPointerDownHandler& h) { h.OnPointerDown(data); });
    // An object that handles clicks but not presses still has to be recorded, because
    // FinishRelease clicks only the recorded press target.
    if (!pressed) pressed = FindHandlerObject<IPointerClickHandler>(hit);
    data.pointerPress = pressed;
    data.rawPointerPress = hit;
    // Looked up separately from the press target, so a button can take the press while a parent
    // that handles drags takes the drag.
    data.pointerDrag = FindHandlerObject<IDragHandler>(hit);
    // Runs before any movement, which lets the handler turn off `useDragThreshold`, reset to true
    // above.
    ExecuteOn<IInitializePotentialDragHandler>(
        data.pointerDrag.Get(),
        [&data](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(data); });
}

void UIEventSystem::PointerMove(const glm::vec2& position, int pointerId) {
    PointerState& state = PointerFor(pointerId);
    PointerEventData& data = state.data;
    // The delta must be taken before the stored position is overwritten.
    data.delta = position - data.position;
    data.position = position;
    // A finger that is not touching the screen is nowhere.
    if (!state.down && pointerId != kMousePointerId) return;
    GameObject* hit = Raycast(position);
    data.pointerCurrentRaycast = hit;
    UpdateHover(data, hit);
    // A resting finger still refreshes the hover, since the UI may have moved under it, but sends
    // no drag.
    if (state.down && data.delta != glm::vec2(0.0f)) HandleDrag(data);
}

void UIEventSystem::HandleDrag(PointerEventData& data) {
    GameObject* dragged = data.pointerDrag.Get();
    if (!dragged) return;
    if (!data.dragging) {
        const float moved = glm::length(data.position - data.pressPosition);
        // Measured from the press point, not from the last move: with a threshold of 10, two moves
        // of 6 pixels the same way give 6, which waits, then 12, which starts the drag.
        if (data.useDragThreshold && moved < dragThresholdPixels) return;
        data.dragging = true;
        ExecuteOn<IBeginDragHandler>(dragged,
                                     [&data](IBeginDragHandler& h) { h.OnBeginDrag(data); });
    }
    // Once cleared below, the press target reads null on later moves, so the pointer-up is sent
    // once. When the same object handles press and drag, the press stays and a click can still
    // follow the drag.
    GameObject* pressed = data.pointerPress.Get();
    if (pressed && pressed != dragged) {
        // The drag takes the pointer over: the press ends without a click.
        ExecuteOn<IPointerUpHandler>(pressed,
                                     [&data](IPointerUpHandler& h) { h.OnPointerUp(data); });
        data.eligibleForClick = false;
        data.pointerPress = nullptr;
        data.rawPointerPress = nullptr;
    }
    // The move that starts the drag is delivered too, right after OnBeginDrag.
    ExecuteOn<IDragHandler>(dragged, [&data](IDragHandler& h) { h.OnDrag(data); });
}

void UIEventSystem::PointerUp(const glm::vec2& position, int pointerId) {
    // A release for a pointer that is not down is ignored, so a touch reported as ended twice is
    // released once.
    if (!IsPointerDown(pointerId)) return;
    // A release away from the last position is played as a move first, so the drag handler gets
    // the final stretch. `down` must still be true here, because PointerMove drags only while it
    // is.
    if (position != PointerFor(pointerId).data.position) PointerMove(position, pointerId);
    PointerState& state = PointerFor(pointerId);
    // Cleared before the handlers run, so a handler that releases the same pointer again returns
    // early instead of finishing the press twice.
    state.down = false;
    GameObject* hit = Raycast(position);
    state.data.pointerCurrentRaycast = hit;
    FinishRelease(state.data, hit);
    if (pointerId != kMousePointerId) ExitAll(state.data);
}

void UIEventSystem::FinishRelease(PointerEventData& data, GameObject* hit) {
    GameObject* pressed = data.pointerPress.Get();
    ExecuteOn<IPointerUpHandler>(pressed, [&data](IPointerUpHandler& h) { h.OnPointerUp(data); });
    GameObject* clickHandler = FindHandlerObject<IPointerClickHandler>(hit);
    // The click handler is searched upwards from the release point, so pressing a button's edge
    // and releasing on its label still clicks. If a child took the press with a down handler but
    // only its parent handles clicks, the two differ and no click is sent.
    if (pressed && pressed == clickHandler && data.eligibleForClick) {
        ExecuteOn<IPointerClickHandler>(
            pressed, [&data](IPointerClickHandler& h) { h.OnPointerClick(data); });
    }
    if (data.dragging) {
        ExecuteOn<IEndDragHandler>(data.pointerDrag.Get(),
                                   [&data](IEndDragHandler& h) { h.OnEndDrag(data); });
    }
    // Reset last, because the up, click and end-drag handlers receive this data and may read its
    // targets.
    data.eligibleForClick = false;
    data.dragging = false;
    data.pointerPress = nullptr;
    data.rawPointerPress = nullptr;
    data.pointerDrag = nullptr;
}

void UIEventSystem::ExitAll(PointerEventData& data) {
    // The list is taken out and emptied before any handler runs, so a handler that changes this
    // pointer's hover starts from a clean state and the loop is not disturbed.
    const std::vector<ObjectPtr<GameObject>> hovered = std::move(data.hovered);
    data.hovered.clear();
    data.pointerEnter = nullptr;
    for (const ObjectPtr<GameObject>& object : hovered) {
        ExecuteOn<IPointerExitHandler>(object.Get(),
                                       [&data](IPointerExitHandler& h) { h.OnPointerExit(data); });
    }
}

void UIEventSystem::UpdateHover(PointerEventData& data, GameObject* entered) {
    GameObject* current = data.pointerEnter.Get();
    // An unchanged target needs no events, with one exception: if the entered object is gone,
    // `current` reads null while its parents may still be in `hovered`, and those must get their
    // exit.
    if (entered == current && (current || data.hovered.empty())) return;
    if (!entered || !current) {
        ExitAll(data);
        if (!entered) return;
        current = nullptr;
    }
    // The deepest object both the old and the new target are inside of.
    GameObject* common = nullptr;
    // Moving from button A to button B in the same panel makes the panel the common object: A
    // exits, B enters and the panel hears nothing.
    for (GameObject* at = current; at && !common; at = ParentObject(*at)) {
        if (entered->transform().IsChildOf(at->transform())) common = at;
    }
    for (GameObject* at = current; at && at != common; at = ParentObject(*at)) {
        std::erase(data.hovered, ObjectPtr<GameObject>(at));
        ExecuteOn<IPointerExitHandler>(at,
                                       [&data](IPointerExitHandler& h) { h.OnPointerExit(data); });
    }
    // Set between the two loops, so enter handlers already see the new target.
    data.pointerEnter = entered;
    for (GameObject* at = entered; at && at != common; at = ParentObject(*at)) {
        data.hovered.push_back(at);
        ExecuteOn<IPointerEnterHandler>(
            at, [&data](IPointerEnterHandler& h) { h.OnPointerEnter(data); });
    }
}

// Pressing inside the selected object keeps it selected, as the search climbs from the hit. This
// only clears; a new selection needs its own SetSelectedGameObject call.
void UIEventSystem::DeselectIfChanged(GameObject* hit) {
    if (FindHandlerObject<ISelectHandler>(hit) != selected_.Get()) SetSelectedGameObject(nullptr);
}

void UIEventSystem::SetSelectedGameObject(GameObject* object, PointerEventData* eventData) {
    GameObject* old = selected_.Get();
    if (object == old) return;
    // Stored before the handlers run, so OnDeselect already sees the new selection, and selecting
    // the same object again from a handler returns early. `eventData` is null when the caller
    // passes none, so handlers must accept null.
    selected_ = object;
    ExecuteOn<IDeselectHandler>(old, [eventData](IDeselectHandler& h) { h.OnDeselect(eventData); });
    ExecuteOn<ISelectHandler>(object, [eventData](ISelectHandler& h) { h.OnSelect(eventData); });
}

void UIEventSystem::Scroll(const glm::vec2& position, const glm::vec2& delta) {
    PointerEventData& data = PointerFor(kMousePointerId).data;
    data.position = position;
    data.scrollDelta = delta;
    ExecuteHierarchy<IScrollHandler>(Raycast(position),
                                     [&data](IScrollHandler& h) { h.OnScroll(data); });
    // The data outlives this call, so the wheel delta is cleared to keep it out of later events.
    data.scrollDelta = glm::vec2(0.0f);
}

// Text is dropped when nothing is selected or the selected object has no InputField.
void UIEventSystem::TypeText(std::string_view utf8) {
    GameObject* selected = selected_.Get();
    if (InputField* field = selected ? selected->GetComponent<InputField>() : nullptr) {
        field->AppendText(utf8);
    }
}

void UIEventSystem::Backspace() {
    GameObject* selected = selected_.Get();
    if (InputField* field = selected ? selected->GetComponent<InputField>() : nullptr) {
        field->Backspace();
    }
}

void UIEventSystem::Submit() {
    GameObject* selected = selected_.Get();
    if (InputField* field = selected ? selected->GetComponent<InputField>() : nullptr) {
        // The field ends its editing while it is still selected; the selection is then cleared
        // even if it was not an input field.
        field->DeactivateInputField();
    }
    SetSelectedGameObject(nullptr);
}

bool UIEventSystem::Reaches(const GameObject& target, const glm::vec2& position) const {
    const GameObject* hit = Raycast(position);
    // A hit on a child counts, so a label covering its button's centre still reaches the button.
    return hit && hit->transform().IsChildOf(target.transform());
}

bool UIEventSystem::Click(GameObject& target) {
    if (!target.ActiveInHierarchy()) return false;
    const glm::vec2 center = CenterOf(target);
    // Worked out before the press, since handlers may move or close the target. The press goes
    // ahead even when this is false, so a covering element receives it. True means the pointer
    // landed, not that anything reacted.
    const bool reached = Reaches(target, center);
    PointerDown(center, kHelperPointerId);
    PointerUp(center, kHelperPointerId);
    return reached;
}

bool UIEventSystem::Press(GameObject& target, int pointerId) {
    if (!target.ActiveInHierarchy()) return false;
    const glm::vec2 center = CenterOf(target);
    const bool reached = Reaches(target, center);
    PointerDown(center, pointerId);
    return reached;
}

void UIEventSystem::Release(int pointerId) {
    if (IsPointerDown(pointerId)) PointerUp(PointerFor(pointerId).data.position, pointerId);
}

bool UIEventSystem::Drag(GameObject& target, const glm::vec2& deltaPixels, int steps) {
    if (!target.ActiveInHierarchy()) return false;
    const glm::vec2 center = CenterOf(target);
    const bool reached = Reaches(target, center);
    Drag(center, center + deltaPixels, steps, kHelperPointerId);
    return reached;
}

void UIEventSystem::Drag(const glm::vec2& from, const glm::vec2& to, int steps, int pointerId) {
    PointerDown(from, pointerId);
    // Zero or negative steps count as one move, which also avoids dividing by zero.
    const int moves = std::max(steps, 1);
    for (int i = 1; i <= moves; ++i) {
        // From x 0 to 100 in 5 steps the moves land on 20, 40, 60, 80 and 100; at the default
        // threshold the first already starts the drag.
        PointerMove(from + (to - from) * (static_cast<float>(i) / static_cast<float>(moves)),
                    pointerId);
    }
    PointerUp(to, pointerId);
}

void UIEventSystem::BeginFrame() {
    if (!readsInput) return;
    // Touches win: in a frame with any touch the mouse is not read at all.
    if (Input::TouchCount() > 0) {
        ReadTouches();
        return;
    }
    ReadMouse();
}

void UIEventSystem::ReadTouches() {
    for (const Touch& touch : Input::Touches()) {
        switch (touch.phase) {
            case TouchPhase::Began:
                // A touch still listed as beginning in a later frame is held.
                if (IsPointerDown(touch.fingerId))
                    PointerMove(touch.position, touch.fingerId);
                else
                    PointerDown(touch.position, touch.fingerId);
                break;
            case TouchPhase::Moved:
            case TouchPhase::Stationary:
                // A finger whose press was not seen is ignored until it begins again.
                if (IsPointerDown(touch.fingerId)) PointerMove(touch.position, touch.fingerId);
                break;
            case TouchPhase::Ended:
            case TouchPhase::Canceled:
                PointerUp(touch.position, touch.fingerId);
                break;
        }
    }
}

void UIEventSystem::ReadMouse() {
    const glm::vec2 position = Input::MousePosition();
    // Compared with the last position read from Input, not the pointer's own, so a resting mouse
    // does not pull back a pointer moved by a direct feed.
    if (position != lastMousePosition_) {
        lastMousePosition_ = position;
        PointerMove(position, kMousePointerId);
    }
    // The move comes first, so hover is current at the press; down precedes up, so both in one
    // frame still make a full click.
    if (Input::GetMouseButtonDown(0)) PointerDown(position, kMousePointerId);
    if (Input::GetMouseButtonUp(0)) PointerUp(position, kMousePointerId);
    if (const float wheel = Input::MouseScrollDelta(); wheel != 0.0f)
        Scroll(position, {0.0f, wheel});
}
