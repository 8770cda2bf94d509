/*
 * Switches its own object on and off; the question is written first, so the popup appears with its
 * text.
 */
#include "menus/UIConfimPopup.h"

#include "platform/runtime/GameObject.h"
#include "platform/ui/Text.h"

void UIConfimPopup::Show(const std::string& question) {
    if (Text* label = text.Get()) label->SetText(question);
    gameObject()->SetActive(true);
}

void UIConfimPopup::Hide() {
    gameObject()->SetActive(false);
}

bool UIConfimPopup::IsShown() const {
    return gameObject()->activeSelf();
}
