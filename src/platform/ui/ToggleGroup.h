#pragma once
#include <vector>

#include "platform/runtime/Component.h"
#include "platform/runtime/ObjectPtr.h"

class Toggle;

/// Makes its toggles exclusive, like radio buttons (the lines panel's rows,
/// the options' unit and quality choices). Toggles join with
/// `Toggle::SetGroup`; only active, enabled toggles count. Before its first
/// frame a group that does not allow switching off turns its first toggle on
/// when none is, and keeps only the first of several that are.
class ToggleGroup : public Component {
public:
    /// Whether clicking the toggle that is on may leave none on.
    bool allowSwitchOff = false;

    bool AnyTogglesOn() const;
    /// The toggles that are on, in joining order.
    std::vector<Toggle*> ActiveToggles() const;
    /// Every toggle of the group, in joining order.
    std::vector<Toggle*> Toggles() const;
    /// Turns every toggle off (allowed even when switching off is not).
    void SetAllTogglesOff(bool notify = true);

    void Start() override;

private:
    friend class Toggle;
    void RegisterToggle(Toggle& toggle);
    void UnregisterToggle(Toggle& toggle);
    /// `toggle` turned on: every other toggle turns off.
    void NotifyToggleOn(Toggle& toggle, bool notify);
    bool AnyOtherTogglesOn(const Toggle& toggle) const;

    std::vector<ObjectPtr<Toggle>> toggles_;
};
