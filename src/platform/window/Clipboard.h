#pragma once
#include <string>
#include <string_view>

/// The desktop's clipboard. Without a window the text is only remembered
/// (headless runs and tests read it back).
class Clipboard {
public:
    /// Puts `text` (UTF-8) on the clipboard; false when the desktop refused it.
    static bool SetText(std::string_view text);
    /// The last text put there by the game.
    static const std::string& LastText();
};
