#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "platform/input/KeyCode.h"

/// The names of the keys: the stable name of each `KeyCode` ("UpArrow",
/// "Alpha1", "F10"), which recordings, key scripts and the stored key
/// bindings write, and the short name a player reads on screen ("Up", "1",
/// "F10", "Esc").
class KeyNames {
public:
    /// The stable name; "None" for `KeyCode::None` and unknown values.
    static const char* Name(KeyCode key);
    /// The key of a stable name (exact spelling), or nothing.
    static std::optional<KeyCode> FromName(std::string_view name);
    /// What the player reads on a key cap or in a list of controls.
    static std::string Display(KeyCode key);
};
