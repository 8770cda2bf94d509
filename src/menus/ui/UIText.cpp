/*
 * Converts case on reading, so the stored text keeps its own; setting empty over empty is skipped.
 */
#include "menus/ui/UIText.h"

#include "platform/ui/TextCase.h"

std::string UIText::text() const {
    return m_upperCase ? TextCase::Upper(StoredText()) : StoredText();
}

void UIText::SetText(std::string_view newText) {
    if (newText.empty() && StoredText().empty()) return;
    Text::SetText(newText);
}
