/*
 * Switches between the menu's screens by activating their objects and records the one shown in
 * `currentScreen`. `NONE` stands for the profiles, which is how `Back` knows there is nowhere to
 * return to.
 */
#include "menus/UIMenu.h"

#include "platform/runtime/GameObject.h"

namespace {
void SetShown(const ObjectPtr<GameObject>& screen, bool shown) {
    if (GameObject* object = screen.Get()) object->SetActive(shown);
}
}  // namespace

void UIMenu::Show(Screens screen) {
    // Other values return before a screen is hidden, so the current one stays.
    if (screen != Screens::MAP && screen != Screens::VEHICLE) return;
    SetShown(profileSelection, false);
    SetShown(screen == Screens::MAP ? mapSelection : vehicleSelection, true);
    SetShown(screen == Screens::MAP ? vehicleSelection : mapSelection, false);
    currentScreen = screen;
}

void UIMenu::Hide() {
    SetShown(vehicleSelection, false);
    SetShown(mapSelection, false);
}

void UIMenu::ShowProfiles() {
    Hide();
    SetShown(profileSelection, true);
    currentScreen = Screens::NONE;
}

bool UIMenu::Back() {
    if (currentScreen == Screens::NONE) return false;
    ShowProfiles();
    return true;
}
