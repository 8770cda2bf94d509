/*
 * Fills a popup's list of steering names by translating `nameKeys`, and fills it again on enabling
 * and on each language change.
 */
#include "menus/SteeringChoice.h"

#include "persistence/SettingsPopup.h"
#include "platform/ui/Localization.h"

void SteeringChoice::Awake() {
    Fill();
}

void SteeringChoice::OnEnable() {
    connections_.Connect(Localization::languageChanged, this, &SteeringChoice::Refill);
    Fill();
}

void SteeringChoice::OnDisable() {
    connections_.DisconnectAll();
}

void SteeringChoice::Fill() {
    SettingsPopup* chooser = popup.Get();
    if (!chooser) return;
    // Filling happens repeatedly, so without clearing, the names would pile up and indices would
    // no longer match `nameKeys`.
    chooser->steeringName.clear();
    for (const std::string& key : nameKeys)
        chooser->steeringName.push_back(Localization::Get(key));
}

void SteeringChoice::Refill() {
    Fill();
    // Steps by nothing: shows the current mode's name in the new language.
    if (SettingsPopup* chooser = popup.Get()) chooser->SteeringChanged(0);
}
