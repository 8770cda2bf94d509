/*
 * Keeps one control focused for keyboard and pad and draws a ring round it. Each `Update` first
 * takes over the event system's selection, then checks the focus against `Candidates` and falls
 * back to `FirstChoice`. Only then does it handle moves, press and back, so keys act on a control
 * of the current layer. The ring is placed last and shows the final result.
 */
#include "menus/UIFocus.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/input/Input.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UIEventSystem.h"
#include "platform/ui/UINavigation.h"

namespace {

/// The focus ring stands this many canvas units round its control.
constexpr float kRingMargin = 6.0f;

// Gives the centre in screen coordinates, or the origin for a control without a layout.
glm::vec2 Centre(const Selectable& control) {
    const auto* layout = control.GetComponent<RectTransform>();
    if (!layout) return glm::vec2(0.0f);
    const UIRect rect = layout->ScreenRect(Input::ScreenSize());
    return (rect.min + rect.max) * 0.5f;
}

// Null is accepted and counts as not pressable, so candidate lists never hold a null.
bool Pressable(const Selectable* control) {
    return control && control->IsActiveAndEnabled() && control->IsInteractable() &&
           control->gameObject()->ActiveInHierarchy();
}

bool AnyDown(std::initializer_list<KeyCode> keys, std::initializer_list<const char*> buttons) {
    for (KeyCode key : keys) {
        if (Input::GetKeyDown(key)) return true;
    }
    for (const char* button : buttons) {
        if (Input::GetButtonDown(button)) return true;
    }
    return false;
}

// Null when no engine is running, which callers must check.
UIEventSystem* Events() {
    return Engine::Exists() ? Engine::Current().GetSystem<UIEventSystem>() : nullptr;
}

}  // namespace

std::vector<Selectable*> UIFocus::Candidates() const {
    std::vector<Selectable*> controls;
    for (const ObjectPtr<GameObject>& layer : layers) {
        const GameObject* root = layer.Get();
        if (!root || !root->ActiveInHierarchy()) continue;
        for (Selectable* control : root->GetComponentsInChildren<Selectable>(false)) {
            if (Pressable(control)) controls.push_back(control);
        }
        // The first active layer ends the search even when it has no pressable control, so the
        // focus never falls through to a screen under a dialog.
        return controls;
    }
    return controls;
}

// A control that cannot be pressed clears the focus instead of keeping the old one; the next
// `Update` then picks a first choice.
void UIFocus::Focus(Selectable* control) {
    focused_ = Pressable(control) ? control : nullptr;
    PlaceRing();
}

void UIFocus::Update() {
    // A popup over the menu (the options) has the keys meanwhile.
    if (UINavigation::KeysTaken()) return;
    // A control the mouse picked (a field clicked into) takes the focus.
    if (UIEventSystem* events = Events()) {
        if (GameObject* selected = events->SelectedGameObject()) {
            if (auto* control = selected->GetComponent<Selectable>(); Pressable(control))
                focused_ = control;
        }
    }
    const std::vector<Selectable*> controls = Candidates();
    // Checked each update, since the focused control may have been disabled, destroyed or covered
    // by a new layer.
    const bool inLayer =
        focused_ && std::find(controls.begin(), controls.end(), focused_.Get()) != controls.end();
    if (!inLayer) focused_ = FirstChoice(controls);
    if (AnyDown({KeyCode::UpArrow}, {"PadDpadUp"})) Move(Way::Up);
    if (AnyDown({KeyCode::DownArrow}, {"PadDpadDown"})) Move(Way::Down);
    if (AnyDown({KeyCode::LeftArrow}, {"PadDpadLeft"})) Move(Way::Left);
    if (AnyDown({KeyCode::RightArrow}, {"PadDpadRight"})) Move(Way::Right);
    if (AnyDown({KeyCode::Tab}, {})) Move(Way::Next);
    if (AnyDown({KeyCode::Return}, {"PadA"})) Press();
    if (AnyDown({KeyCode::Escape}, {"PadB"})) onBack.Invoke();
    PlaceRing();
}

// A choice that no longer exists reads as null and is skipped, because `controls` holds no nulls.
Selectable* UIFocus::FirstChoice(const std::vector<Selectable*>& controls) const {
    for (const ObjectPtr<Selectable>& choice : firstChoices) {
        if (std::find(controls.begin(), controls.end(), choice.Get()) != controls.end())
            return choice.Get();
    }
    return controls.empty() ? nullptr : controls.front();
}

void UIFocus::Move(Way way) {
    const std::vector<Selectable*> controls = Candidates();
    if (controls.empty()) return;
    Selectable* from = focused_.Get();
    if (!from) {
        focused_ = controls.front();
        return;
    }
    // Follows the list order instead of positions, and wraps from the last control to the first.
    if (way == Way::Next) {
        auto at = std::find(controls.begin(), controls.end(), from);
        focused_ =
            (at == controls.end() || at + 1 == controls.end()) ? controls.front() : *(at + 1);
        return;
    }
    const glm::vec2 origin = Centre(*from);
    const glm::vec2 ahead = way == Way::Up     ? glm::vec2(0.0f, 1.0f)
                            : way == Way::Down ? glm::vec2(0.0f, -1.0f)
                            : way == Way::Left ? glm::vec2(-1.0f, 0.0f)
                                               : glm::vec2(1.0f, 0.0f);
    Selectable* best = nullptr;
    float bestScore = std::numeric_limits<float>::infinity();
    for (Selectable* control : controls) {
        if (control == from) continue;
        const glm::vec2 offset = Centre(*control) - origin;
        const float along = glm::dot(offset, ahead);
        // Skips controls that lie behind or level with the current one; the margin of 1 absorbs
        // tiny differences in layout.
        if (along <= 1.0f) continue;
        // Straight ahead counts more than off to the side.
        const float across = std::fabs(offset.x * ahead.y - offset.y * ahead.x);
        // Moving up, a control 100 straight ahead scores 100, while one 60 ahead and 30 aside
        // scores 60 + 2 * 30 = 120, so the first wins. On a tie the earlier control in the list
        // stays.
        const float score = along + 2.0f * across;
        if (score < bestScore) {
            bestScore = score;
            best = control;
        }
    }
    // With nothing that way, the focus stays where it is.
    if (best) focused_ = best;
}

void UIFocus::Press() {
    Selectable* control = focused_.Get();
    UIEventSystem* events = Events();
    if (!control || !events) return;
    if (control->GetComponent<InputField>()) {
        // Into the field: typing goes there.
        events->SetSelectedGameObject(control->gameObject());
        return;
    }
    events->Click(*control->gameObject());
}

void UIFocus::PlaceRing() {
    Image* frame = ring.Get();
    if (!frame) return;
    Selectable* control = focused_.Get();
    auto* target = control ? control->GetComponent<RectTransform>() : nullptr;
    auto* layout = frame->GetComponent<RectTransform>();
    // The ring is hidden when nothing is focused or the control has no layout to follow.
    frame->gameObject()->SetActive(target != nullptr);
    if (!target || !layout) return;
    // The ring is a root of the canvas: it takes the control's place in
    // canvas units from the screen rectangle.
    const glm::vec2 screen = Input::ScreenSize();
    const UIRect rect = target->ScreenRect(screen);
    // Scales the screen width to 1280 canvas units, for both axes. On a screen 1920 wide, a
    // control from x 300 to 600 becomes 200 to 400, so the ring starts at 194 and is 212 wide. A
    // zero width gives scale 1 instead of a division by zero.
    const float scale = screen.x > 0.0f ? 1280.0f / screen.x : 1.0f;
    // With anchors and pivot all at zero, the position is that of the ring's minimum corner and
    // `sizeDelta` is its full size.
    layout->anchorMin = layout->anchorMax = layout->pivot = glm::vec2(0.0f);
    layout->anchoredPosition = rect.min * scale - glm::vec2(kRingMargin);
    layout->sizeDelta = (rect.max - rect.min) * scale + glm::vec2(2.0f * kRingMargin);
}
