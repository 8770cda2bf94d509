/*
 * Switches pages by updating every entry on each selection, then raises `tabSelected`. Enabling
 * binds the tab clicks and selects the first entry, disabling removes the bindings, and both go
 * through `Unbind`. Each entry part may be null and is then skipped.
 */
#include "menus/ui/PopupTabs.h"

#include "platform/runtime/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

void PopupTabs::OnEnable() {
    Unbind();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        Button* tab = entries[i].Tab();
        if (!tab) continue;
        // Captures the index, not a reference, because `entries` may reallocate when it grows; the
        // bounds check covers a list that has since shrunk.
        const Event<>::ListenerToken token = tab->onClick.AddListener([this, i] {
            if (i < entries.size()) SelectTab(entries[i]);
        });
        bound_.push_back({tab, token});
    }
    if (!entries.empty()) SelectTab(entries.front());
}

void PopupTabs::OnDisable() {
    Unbind();
}

void PopupTabs::Unbind() {
    for (const Bound& b : bound_) {
        if (Button* tab = b.tab.Get()) tab->onClick.RemoveListener(b.token);
    }
    bound_.clear();
}

void PopupTabs::SelectTab(const TabControlEntry& entry) {
    for (const TabControlEntry& each : entries) {
        // Compares page and tab rather than addresses, so a copy of an entry selects it too.
        const bool selected = each.Panel() == entry.Panel() && each.Tab() == entry.Tab();
        if (Button* tab = each.Tab()) tab->interactable = !selected;
        if (GameObject* panel = each.Panel()) panel->SetActive(selected);
        if (GameObject* divider = each.Divider()) divider->SetActive(!selected);
        if (Text* label = each.Label())
            label->color = selected ? activeTextColor : inactiveTextColor;
        if (selected) selected_ = each.Panel();
    }
    tabSelected.Invoke(selected_.Get());
}

void PopupTabs::SelectTab(std::string_view tabName) {
    for (const TabControlEntry& entry : entries) {
        const GameObject* panel = entry.Panel();
        if (panel && panel->name == tabName) {
            SelectTab(entry);
            return;
        }
    }
}

void PopupTabs::AddEntry(TabControlEntry entry) {
    // Adds no click listener; the new tab is bound at the next `OnEnable`.
    entries.push_back(std::move(entry));
}

GameObject* PopupTabs::SelectedPanel() const {
    return selected_.Get();
}
