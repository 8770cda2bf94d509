#pragma once
#include <string>
#include <string_view>

#include "platform/ui/Text.h"

/// The game's text: a Text that may show itself in upper case
/// (`m_upperCase`), which it is also measured in. Setting an empty text
/// clears it (a change only when it held something); setting another text
/// stores it; either change marks it for drawing and layout again (its
/// version grows).
class UIText : public Text {
public:
    bool m_upperCase = false;

    std::string text() const override;
    void SetText(std::string_view newText) override;
};
