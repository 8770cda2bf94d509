#pragma once
#include <string>

#include <glm/glm.hpp>

#include "platform/runtime/Component.h"
#include "platform/runtime/EventConnections.h"
#include "platform/runtime/ObjectPtr.h"

class BusLine;
class Image;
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
    /// The row's look beyond the design's fields: the number's badge
    /// (coloured per line), the terminus ("to Harbour Terminal"), a line of
    /// facts (stops, length, level, places the bus needs), the lock shown
    /// on a locked line, and the row's frame ("row", "row_active" when
    /// focused).
    ObjectPtr<Image> badge;
    ObjectPtr<Text> terminus;
    ObjectPtr<Text> details;
    ObjectPtr<GameObject> lockIcon;
    ObjectPtr<Image> frame;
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
    /// "5 stops · 3.2 km · level 3 · 8 places": what a line asks of the
    /// driver, for its row.
    static std::string Details(const BusLine& line);
    /// The badge colour of a line: one of a few steady colours per number,
    /// a night blue for night lines.
    static glm::vec4 BadgeColour(const BusLine& line);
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
