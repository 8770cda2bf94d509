/*
 * Reads the count from the settings store on every refresh and keeps no copy, so code that changes
 * the key must call `Refresh` to update a visible label.
 */
#include "menus/RescueCounterInfo.h"

#include <string>

#include "persistence/OrvPlayerPrefs.h"
#include "platform/ui/Text.h"

void RescueCounterInfo::Refresh() {
    Text* label = counterText.Get();
    if (!label) label = GetComponent<Text>();
    if (!label) return;
    const char* key = "rescue_items";
    label->SetText(OrvPlayerPrefs::HasKey(key) ? std::to_string(OrvPlayerPrefs::GetInt(key))
                                               : std::string("0"));
}
