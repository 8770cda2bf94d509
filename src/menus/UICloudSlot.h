#pragma once
#include <optional>
#include <string>

#include "persistence/GameSlots.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/ObjectPtr.h"

class Image;
class Text;

/// One slot widget of the cloud save panel: a local save or a cloud copy,
/// its coins and when it was saved. Its look follows its state: "Slot",
/// "EmptySlot", "SelectedSlot" or "EmptySelectedSlot" (a lit frame when
/// selected, "EMPTY" when it holds no save).
class UICloudSlot : public Component {
public:
    static constexpr const char* kSlot = "Slot";
    static constexpr const char* kEmptySlot = "EmptySlot";
    static constexpr const char* kSelectedSlot = "SelectedSlot";
    static constexpr const char* kEmptySelectedSlot = "EmptySelectedSlot";

    bool isLocal = true;
    /// The widget's index among the cloud widgets.
    int cloudSlotNum = 0;
    ObjectPtr<Text> coinText;
    ObjectPtr<Text> dateText;
    ObjectPtr<Image> frame;
    /// The coin beside the coins (hidden on an empty slot).
    ObjectPtr<Image> coinIcon;
    std::optional<GameSlots::GameSlot> slot;

    /// Shows the slot's coins (a local slot: its wallet; a cloud slot: the
    /// stored cloud balance, "0" when missing) and its save time.
    void Refresh();
    /// Does nothing (the panel handles the click).
    void ButtonSelected() {}
    /// Shows the widget in one of the four states.
    void Play(const std::string& state);
    const std::string& State() const { return state; }
    /// "Slot" or "EmptySlot", as the slot it holds says.
    void ShowUnselected();

private:
    std::string state = kEmptySlot;
};
