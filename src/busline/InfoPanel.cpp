/*
 * Shows a notice by writing its texts and then activating its own object; the OK button is bound
 * while that object is enabled and deactivates it again.
 */
#include "busline/InfoPanel.h"

#include "platform/runtime/GameObject.h"
#include "platform/ui/Text.h"

void InfoPanel::Tell(const std::string& heading, const std::string& text) {
    if (Text* words = title.Get()) words->SetText(heading);
    if (Text* words = message.Get()) words->SetText(text);
    gameObject()->SetActive(true);
}

void InfoPanel::Close() {
    gameObject()->SetActive(false);
}

void InfoPanel::OnEnable() {
    okBinding_.Bind(okButton.Get(), this, &InfoPanel::Close);
}

void InfoPanel::OnDisable() {
    okBinding_.Unbind();
}
