#pragma once
#include <string>
#include <string_view>

/// Upper case of UTF-8 text as the UI shows it: ASCII and the Latin letters
/// of the languages the game speaks (Latin-1 and Latin Extended-A: "für" →
/// "FÜR", "łódź" → "ŁÓDŹ"; "ß" becomes "SS"). Other characters, and bytes
/// that are not well-formed UTF-8, pass unchanged.
class TextCase {
public:
    static std::string Upper(std::string_view text);
};
