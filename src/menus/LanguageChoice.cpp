/*
 * Ties a toggle to the language setting: Start reads the setting into the toggle, a click writes
 * code back.
 */
#include "menus/LanguageChoice.h"

#include "persistence/GameSettings.h"
#include "platform/ui/Toggle.h"

void LanguageChoice::Start() {
    if (Toggle* toggle = GetComponent<Toggle>())
        toggle->SetIsOn(code == GameSettings::GetInstance().GetLanguage());
}

void LanguageChoice::OnPointerClick(PointerEventData& eventData) {
    (void)eventData;
    GameSettings::GetInstance().SetLanguage(code);
}
