/*
 * Sets the message, then activates its own object, whose active flag is the only record of being
 * shown.
 */
#include "menus/UIErrorPopup.h"

#include "platform/runtime/GameObject.h"
#include "platform/ui/Text.h"

void UIErrorPopup::Show(const std::string& message) {
    if (Text* label = text.Get()) label->SetText(message);
    gameObject()->SetActive(true);
}

void UIErrorPopup::Hide() {
    gameObject()->SetActive(false);
}

bool UIErrorPopup::IsShown() const {
    return gameObject()->activeSelf();
}
