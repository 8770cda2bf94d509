/*
 * Keeps a label in step with the current language, filling in its text again at each
 * `languageChanged` between enabling and disabling.
 */
#include "platform/ui/Localize.h"

#include "platform/runtime/GameObject.h"
#include "platform/ui/Localization.h"
#include "platform/ui/Text.h"

void Localize::OnEnable() {
    connections_.Connect(Localization::languageChanged, this, &Localize::Apply);
    // Catches up with changes of language or key made while disabled.
    Apply();
}

void Localize::OnDisable() {
    connections_.DisconnectAll();
}

void Localize::Apply() {
    Text* label = GetComponent<Text>();
    // An empty key leaves the label's own text alone.
    if (!label || key.empty()) return;
    label->SetText(Localization::Format(key, values));
}

void Localize::Show(std::string newKey, std::vector<std::string> newValues) {
    key = std::move(newKey);
    values = std::move(newValues);
    Apply();
}

void Localize::ApplyAll(GameObject& root) {
    for (Localize* text : root.GetComponentsInChildren<Localize>(true))
        text->Apply();
}
