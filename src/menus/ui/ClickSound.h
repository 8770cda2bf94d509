#pragma once
#include <string>

/// The click sound of `UIButton` and `UIToggle`: the sound `name` of the
/// group `group` once at full volume, when both are set.
class ClickSound {
public:
    /// The sound's group as the audio knows it: "group/name" when that is
    /// defined, else "name".
    static std::string GroupOf(const std::string& group, const std::string& name);
    static void Play(const std::string& group, const std::string& name);
};
