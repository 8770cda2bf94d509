/*
 * Asks a two-way question through one registered dialog. Awake claims the static instance, Show
 * fills and opens it, and Confirm or Decline closes it and runs the stored action.
 */
#include "menus/UITwoChoiceDialog.h"

#include <algorithm>
#include <cctype>

#include "platform/runtime/GameObject.h"
#include "platform/ui/Text.h"

namespace {

std::string Upper(std::string text) {
    // toupper is undefined for negative values other than EOF, hence the unsigned char.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

void SetLabel(const ObjectPtr<Text>& label, const std::string& text) {
    if (Text* shown = label.Get()) shown->SetText(Upper(text));
}

}  // namespace

void UITwoChoiceDialog::Awake() {
    if (mInstance && mInstance != this) {
        GameObject::Destroy(gameObject());
        return;
    }
    mInstance = this;
    gameObject()->SetActive(false);
}

void UITwoChoiceDialog::OnDestroy() {
    // A destroyed duplicate must not unregister the first dialog.
    if (mInstance == this) mInstance = nullptr;
}

bool UITwoChoiceDialog::Show(Action confirmAction, Action declineAction,
                             const std::string& queryText, const std::string& confirmText,
                             const std::string& declineText) {
    if (!mInstance) return false;
    mInstance->mConfirmAction = std::move(confirmAction);
    mInstance->mDeclineAction = std::move(declineAction);
    SetLabel(mInstance->mainText, queryText);
    SetLabel(mInstance->confirmButtonText, confirmText);
    SetLabel(mInstance->declineButtonText, declineText);
    mInstance->gameObject()->SetActive(true);
    return true;
}

void UITwoChoiceDialog::Confirm() {
    // Hiding comes first so that an action calling Show again leaves the dialog open. The local
    // action stays alive even if that call replaces the stored one.
    gameObject()->SetActive(false);
    if (Action action = std::move(mConfirmAction)) action();
}

void UITwoChoiceDialog::Decline() {
    gameObject()->SetActive(false);
    if (Action action = std::move(mDeclineAction)) action();
}
