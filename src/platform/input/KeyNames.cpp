/*
 * Holds one row per key with two texts, and translates between a key and those texts. The key's
 * numeric value is the row index, so going from key to text is a direct lookup, while going from
 * text back to key walks the table and compares spellings. Only the first column can be read back;
 * the second is for showing.
 */
#include "platform/input/KeyNames.h"

#include <array>
#include <cstddef>

namespace {

// Rows and enumerators must be added and moved together. A missing row leaves null pointers at the
// end of the array.
struct Names {
    const char* name;
    const char* display;
};

// In `KeyCode` order.
constexpr std::array<Names, static_cast<std::size_t>(KeyCode::Count)> kNames{{
    {"None", "-"},
    {"A", "A"},
    {"B", "B"},
    {"C", "C"},
    {"D", "D"},
    {"E", "E"},
    {"F", "F"},
    {"G", "G"},
    {"H", "H"},
    {"I", "I"},
    {"J", "J"},
    {"K", "K"},
    {"L", "L"},
    {"M", "M"},
    {"N", "N"},
    {"O", "O"},
    {"P", "P"},
    {"Q", "Q"},
    {"R", "R"},
    {"S", "S"},
    {"T", "T"},
    {"U", "U"},
    {"V", "V"},
    {"W", "W"},
    {"X", "X"},
    {"Y", "Y"},
    {"Z", "Z"},
    {"Alpha0", "0"},
    {"Alpha1", "1"},
    {"Alpha2", "2"},
    {"Alpha3", "3"},
    {"Alpha4", "4"},
    {"Alpha5", "5"},
    {"Alpha6", "6"},
    {"Alpha7", "7"},
    {"Alpha8", "8"},
    {"Alpha9", "9"},
    {"Space", "Space"},
    {"Return", "Enter"},
    {"Escape", "Esc"},
    {"Backspace", "Backspace"},
    {"Tab", "Tab"},
    {"LeftArrow", "Left"},
    {"RightArrow", "Right"},
    {"UpArrow", "Up"},
    {"DownArrow", "Down"},
    {"LeftShift", "Left Shift"},
    {"RightShift", "Right Shift"},
    {"LeftControl", "Left Ctrl"},
    {"RightControl", "Right Ctrl"},
    {"LeftAlt", "Left Alt"},
    {"RightAlt", "Right Alt"},
    {"PageUp", "Page Up"},
    {"PageDown", "Page Down"},
    {"Home", "Home"},
    {"End", "End"},
    {"Insert", "Insert"},
    {"Delete", "Delete"},
    {"F1", "F1"},
    {"F2", "F2"},
    {"F3", "F3"},
    {"F4", "F4"},
    {"F5", "F5"},
    {"F6", "F6"},
    {"F7", "F7"},
    {"F8", "F8"},
    {"F9", "F9"},
    {"F10", "F10"},
    {"F11", "F11"},
    {"F12", "F12"},
    {"Comma", ","},
    {"Period", "."},
    {"Minus", "-"},
    {"Equals", "="},
    {"LeftBracket", "["},
    {"RightBracket", "]"},
    {"Slash", "/"},
    {"Backslash", "\\"},
}};

// Values outside the table fall back to row 0, so callers get "None" and "-" and never index past
// the end.
const Names& Of(KeyCode key) {
    const auto index = static_cast<std::size_t>(key);
    return index < kNames.size() ? kNames[index] : kNames[0];
}

}  // namespace

const char* KeyNames::Name(KeyCode key) {
    return Of(key).name;
}

std::optional<KeyCode> KeyNames::FromName(std::string_view name) {
    // Row 0 is skipped, so "None" gives nothing, just like an unknown name.
    for (std::size_t i = 1; i < kNames.size(); ++i) {
        if (name == kNames[i].name) return static_cast<KeyCode>(i);
    }
    return std::nullopt;
}

std::string KeyNames::Display(KeyCode key) {
    return Of(key).display;
}
