#pragma once
#include <string>

class GameObject;
class SingleLevel;
class SingleMode;
class Transform;
class UIFocus;

/// The menu's levels screen: every mode of the level mode in a column with
/// its levels, each with the stars it has earned and a Play button; a lock
/// on the levels and modes not open yet, and the reason told when their
/// Play is pressed. Play on an open level makes it the one in play, picks
/// the city its course lies in and loads that city as the map's Drive does;
/// the city's build then lays the level's course.
class LevelsScreen {
public:
    static constexpr const char* kObjectName = "LevelsScreen";

    /// Builds the screen (hidden) on the menu canvas `root`.
    static GameObject* Build(Transform& root);
    /// Puts the screen first in the menu's keys and pad focus: while it is
    /// shown they move over its buttons and Esc (pad B) closes it.
    static void Attach(UIFocus& focus, GameObject& screen);
    /// Why `level` of `mode` cannot be played; empty when it can.
    static std::string LockReason(const SingleMode& mode, const SingleLevel& level);
    /// Starts `level` of `mode` through the loading scene; false with
    /// `why` when it is locked or its city is not in the catalogue.
    static bool Play(SingleMode& mode, SingleLevel& level, std::string& why);
};
