/*
 * Keeps at most one member toggle on by writing the others' state directly, while toggles join and
 * leave through calls made from Toggle. Passes run over a fresh list of live toggles, so a change
 * handler that joins or leaves the group does not disturb the loop.
 */
#include "platform/ui/ToggleGroup.h"

#include <algorithm>

#include "platform/ui/Toggle.h"

void ToggleGroup::RegisterToggle(Toggle& toggle) {
    if (std::find(toggles_.begin(), toggles_.end(), &toggle) == toggles_.end()) {
        toggles_.push_back(&toggle);
    }
}

void ToggleGroup::UnregisterToggle(Toggle& toggle) {
    // Entries whose toggle is gone are swept out here too; until then Toggles() skips them.
    std::erase_if(toggles_,
                  [&toggle](const ObjectPtr<Toggle>& entry) { return entry == &toggle || !entry; });
}

std::vector<Toggle*> ToggleGroup::Toggles() const {
    std::vector<Toggle*> live;
    for (const ObjectPtr<Toggle>& entry : toggles_) {
        if (Toggle* toggle = entry.Get()) live.push_back(toggle);
    }
    return live;
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> on = Toggles();
    std::erase_if(on, [](const Toggle* toggle) { return !toggle->isOn(); });
    return on;
}

bool ToggleGroup::AnyTogglesOn() const {
    return !ActiveToggles().empty();
}

bool ToggleGroup::AnyOtherTogglesOn(const Toggle& toggle) const {
    for (const Toggle* other : ActiveToggles()) {
        if (other != &toggle) return true;
    }
    return false;
}

// Leaves `toggle` itself alone: Toggle::Set has already switched it on and raises its event after
// this returns.
void ToggleGroup::NotifyToggleOn(Toggle& toggle, bool notify) {
    for (Toggle* other : Toggles()) {
        if (other == &toggle || !other->isOn()) continue;
        // Direct: the group's own rule must not keep these on.
        other->isOn_ = false;
        other->ShowGraphic();
        if (notify) other->onValueChanged.Invoke(false);
    }
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
    for (Toggle* toggle : Toggles()) {
        if (!toggle->isOn()) continue;
        toggle->isOn_ = false;
        toggle->ShowGraphic();
        if (notify) toggle->onValueChanged.Invoke(false);
    }
}

void ToggleGroup::Start() {
    if (allowSwitchOff) return;
    const std::vector<Toggle*> all = Toggles();
    if (all.empty()) return;
    const std::vector<Toggle*> on = ActiveToggles();
    if (on.empty()) {
        all.front()->SetIsOn(true);
        return;
    }
    // With the first and third toggles on, the third turns off and raises its change; with one on,
    // nothing happens.
    NotifyToggleOn(*on.front(), true);
}
