/*
 * Stores a label's string, bumping its version only for different text.
 */
#include "platform/ui/Text.h"

void Text::SetText(std::string_view newText) {
    if (text_ == newText) return;
    text_.assign(newText);
    ++version_;
}
