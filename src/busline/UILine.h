#pragma once
#include <string>

#include "platform/runtime/Component.h"
#include "platform/runtime/EventConnections.h"
#include "platform/runtime/ObjectPtr.h"

class BusLine;
class Text;
class Toggle;

/// A line row of the lines panel: the line's number, a day or night icon
/// and, when the line is locked, why ("New Bus": the bus has too few
/// passenger places; "Level 4": the profile's level is too low). Its toggle
/// focuses the line; the focused row plays "Active" ("DisabledSelected"
/// when locked), the others "Inactive" ("Disabled").
class UILine : public Component {
public:
    /// The row's animation triggers.
    static constexpr const char* kActive = "Active";
    static constexpr const char* kInactive = "Inactive";
    static constexpr const char* kDisabled = "Disabled";
    static constexpr const char* kDisabledSelected = "DisabledSelected";

    ObjectPtr<BusLine> busLine;
    ObjectPtr<Text> lineNumber;
    ObjectPtr<GameObject> dayIcon;
    ObjectPtr<GameObject> nightIcon;
    /// Why the line is locked.
    ObjectPtr<Text> reqLevel;
    /// Taken from the row at creation.
    ObjectPtr<Toggle> toggle;
    /// The row's object with its animation controller (the row itself).
    ObjectPtr<GameObject> animator;
    /// The row is focused.
    bool isActive = false;
    bool isLocked = false;

    /// Shows the line and whether the current bus and profile may drive it.
    void Refresh();
    /// The toggle turned on: focuses the line.
    void CheckToggle();
    /// Starts the line.
    void SelectLine();
    /// Unfocuses the row.
    void Disactivate();
    /// The trigger the row played last (what its animation shows).
    const std::string& LastTrigger() const { return lastTrigger_; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void HandleOnBusLineFocus(BusLine* line);

private:
    void Trigger(const char* name);
    void HandleToggleChanged(bool isOn);

    std::string lastTrigger_;
    EventConnections connections_;
};
