#pragma once
#include "platform/runtime/GameObject.h"
#include "platform/runtime/ObjectPtr.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

/// One tab of a `PopupTabs`: the page it shows, its tab button, the tab's
/// label and the divider drawn beside it while it is not selected.
class TabControlEntry {
public:
    TabControlEntry() = default;
    TabControlEntry(GameObject* panel, Button* tab, Text* label, GameObject* divider)
        : panel_(panel), tab_(tab), label_(label), divider_(divider) {}

    GameObject* Panel() const { return panel_.Get(); }
    Button* Tab() const { return tab_.Get(); }
    Text* Label() const { return label_.Get(); }
    GameObject* Divider() const { return divider_.Get(); }

private:
    ObjectPtr<GameObject> panel_;
    ObjectPtr<Button> tab_;
    ObjectPtr<Text> label_;
    ObjectPtr<GameObject> divider_;
};
