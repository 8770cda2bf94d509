#include "platform/ui/Toggle.h"

#include "platform/ui/Graphic.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/ToggleGroup.h"

void Toggle::SetIsOn(bool on) {
    Set(on, true);
}
void Toggle::SetIsOnWithoutNotify(bool on) {
    Set(on, false);
}

ToggleGroup* Toggle::group() const {
    return group_.Get();
}

void Toggle::SetGroup(ToggleGroup* newGroup) {
    if (ToggleGroup* old = group_.Get()) old->UnregisterToggle(*this);
    group_ = newGroup;
    if (newGroup && IsActiveAndEnabled()) newGroup->RegisterToggle(*this);
    if (newGroup && isOn_ && IsActiveAndEnabled()) newGroup->NotifyToggleOn(*this, true);
}

void Toggle::Awake() {
    Selectable::Awake();
    ShowGraphic();
}

// Again before the first frame: code that builds the screen may set the
// check mark after adding the toggle.
void Toggle::Start() {
    ShowGraphic();
}

void Toggle::OnEnable() {
    if (ToggleGroup* g = group_.Get()) g->RegisterToggle(*this);
}

void Toggle::OnDisable() {
    if (ToggleGroup* g = group_.Get()) g->UnregisterToggle(*this);
    Selectable::OnDisable();
}

void Toggle::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button != PointerButton::Left || !IsInteractable()) return;
    SetIsOn(!isOn_);
}

void Toggle::Set(bool on, bool notify) {
    if (isOn_ == on) return;
    ToggleGroup* g = group_.Get();
    const bool grouped = g && g->IsActiveAndEnabled() && IsActiveAndEnabled();
    // The last toggle on in a group that must keep one stays on.
    if (grouped && !on && !g->allowSwitchOff && !g->AnyOtherTogglesOn(*this)) return;
    isOn_ = on;
    if (grouped && on) g->NotifyToggleOn(*this, notify);
    ShowGraphic();
    if (notify) onValueChanged.Invoke(isOn_);
}

void Toggle::ShowGraphic() {
    if (Graphic* mark = graphic.Get()) mark->SetEnabled(isOn_);
}
