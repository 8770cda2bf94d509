#pragma once
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "menus/ui/TabControlEntry.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Event.h"

/// A tab control: one page shown at a time, chosen by its tab.
///
/// When enabled it binds every entry's tab button to `SelectTab` (earlier
/// bindings of this control removed) and selects the first entry. The
/// selected entry's tab cannot be clicked, its page is shown, its divider
/// hidden and its label drawn in `activeTextColor`; every other entry's tab
/// can be clicked, its page is hidden, its divider shown and its label in
/// `inactiveTextColor`.
class PopupTabs : public Component {
public:
    std::vector<TabControlEntry> entries;
    glm::vec4 activeTextColor{1.0f, 1.0f, 1.0f, 1.0f};
    glm::vec4 inactiveTextColor{1.0f, 1.0f, 1.0f, 0.5f};

    /// Raised with the page of the entry selected.
    Event<GameObject*> tabSelected;

    void OnEnable() override;
    void OnDisable() override;

    void SelectTab(const TabControlEntry& entry);
    /// Selects the first entry whose page object is named `tabName`; an
    /// unknown name changes nothing.
    void SelectTab(std::string_view tabName);
    void AddEntry(TabControlEntry entry);
    /// The page shown, or null.
    GameObject* SelectedPanel() const;

private:
    void Unbind();

    struct Bound {
        ObjectPtr<Button> tab;
        Event<>::ListenerToken token = 0;
    };
    std::vector<Bound> bound_;
    ObjectPtr<GameObject> selected_;
};
