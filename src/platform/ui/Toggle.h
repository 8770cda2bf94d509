#pragma once
#include "platform/runtime/Event.h"
#include "platform/runtime/ObjectPtr.h"
#include "platform/ui/Selectable.h"

class Graphic;
class ToggleGroup;

/// An on/off switch: a click flips it while interactable and raises
/// `onValueChanged(isOn)`. In a `ToggleGroup` at most one toggle is on:
/// turning one on turns the others off first (each raising its own change),
/// and unless the group allows it the one that is on cannot be clicked off.
/// The view shows `graphic` (the check mark) only while it is on.
class Toggle : public Selectable, public IPointerClickHandler {
public:
    /// The check mark; enabled exactly while the toggle is on.
    ObjectPtr<Graphic> graphic;
    Event<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    /// Sets the state; raises `onValueChanged` only when it changes.
    void SetIsOn(bool on);
    /// Sets the state without raising anything (filling a screen).
    void SetIsOnWithoutNotify(bool on);

    ToggleGroup* group() const;
    /// Moves the toggle into `newGroup` (null: out of any group).
    void SetGroup(ToggleGroup* newGroup);

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnPointerClick(PointerEventData& eventData) override;

private:
    friend class ToggleGroup;
    void Set(bool on, bool notify);
    void ShowGraphic();

    bool isOn_ = false;
    ObjectPtr<ToggleGroup> group_;
};
