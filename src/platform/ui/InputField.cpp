/*
 * Keeps a text value, its label and its placeholder in step. Typing, erasing and setting by code
 * all end in Set, which cuts, compares, stores, refreshes the visuals and only then notifies.
 * Selection and clicks turn focus on, and typing and erasing need it.
 */
#include "platform/ui/InputField.h"

#include "platform/ui/Graphic.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/Text.h"

namespace {

bool IsContinuationByte(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

/// The longest prefix of `text` with at most `limit` UTF-8 characters.
std::string_view FirstCharacters(std::string_view text, int limit) {
    if (limit <= 0) return text;
    int characters = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (IsContinuationByte(text[i])) continue;
        // Tested at the next lead byte, not when the count is reached, so the last character keeps
        // its trailing bytes: limit 1 on "éa" returns both bytes of "é".
        if (characters == limit) return text.substr(0, i);
        ++characters;
    }
    return text;
}

}  // namespace

void InputField::SetText(std::string_view newText) {
    Set(newText, true);
}
void InputField::SetTextWithoutNotify(std::string_view newText) {
    Set(newText, false);
}

void InputField::Set(std::string_view newText, bool notify) {
    const std::string_view kept = FirstCharacters(newText, characterLimit);
    // The cut text is compared, so typing at the limit raises no event.
    if (kept == text_) return;
    text_.assign(kept);
    UpdateLabel();
    if (notify) onValueChanged.Invoke(text_);
}

void InputField::ActivateInputField() {
    if (IsInteractable()) focused_ = true;
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    // Cleared before the event, so a handler that deactivates the field again does not raise it
    // twice.
    focused_ = false;
    onEndEdit.Invoke(text_);
}

void InputField::AppendText(std::string_view typed) {
    if (focused_ && IsInteractable()) SetText(text_ + std::string(typed));
}

void InputField::Backspace() {
    if (!focused_ || !IsInteractable() || text_.empty()) return;
    std::size_t cut = text_.size() - 1;
    // Steps back to the lead byte, so a multi-byte character goes whole.
    while (cut > 0 && IsContinuationByte(text_[cut]))
        --cut;
    SetText(std::string_view(text_).substr(0, cut));
}

void InputField::Awake() {
    Selectable::Awake();
    UpdateLabel();
}

void InputField::OnDisable() {
    DeactivateInputField();
    Selectable::OnDisable();
}

void InputField::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button == PointerButton::Left) ActivateInputField();
}

void InputField::OnSelect(PointerEventData* eventData) {
    Selectable::OnSelect(eventData);
    ActivateInputField();
}

void InputField::OnDeselect(PointerEventData* eventData) {
    DeactivateInputField();
    Selectable::OnDeselect(eventData);
}

void InputField::UpdateLabel() {
    if (Text* label = textComponent.Get()) label->SetText(text_);
    if (Graphic* hint = placeholder.Get()) hint->SetEnabled(text_.empty());
}
