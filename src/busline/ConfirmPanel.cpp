/*
 * Holds one pending action between a question and its answer: asking stores it and shows the
 * object, either answer clears it and hides the object, and the buttons are bound only while the
 * component is enabled.
 */
#include "busline/ConfirmPanel.h"

#include "platform/runtime/GameObject.h"
#include "platform/ui/Text.h"

void ConfirmPanel::Ask(const std::string& text, std::function<void()> onYes) {
    if (Text* words = question.Get()) words->SetText(text);
    onYes_ = std::move(onYes);
    gameObject()->SetActive(true);
}

void ConfirmPanel::Yes() {
    // Closed first: what was agreed to may open another panel.
    std::function<void()> agreed = std::move(onYes_);
    // Cleared before the call, so a new question asked by the action keeps its own callback.
    onYes_ = nullptr;
    gameObject()->SetActive(false);
    if (agreed) agreed();
}

void ConfirmPanel::No() {
    onYes_ = nullptr;
    gameObject()->SetActive(false);
}

void ConfirmPanel::OnEnable() {
    yesBinding_.Bind(yesButton.Get(), this, &ConfirmPanel::Yes);
    noBinding_.Bind(noButton.Get(), this, &ConfirmPanel::No);
}

void ConfirmPanel::OnDisable() {
    yesBinding_.Unbind();
    noBinding_.Unbind();
}
