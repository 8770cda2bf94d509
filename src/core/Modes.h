#pragma once
#include <string>
#include <vector>

class SingleMode;
class SingleLevel;

/// The level mode's modes: every `SingleMode` asset of the folder "Mods",
/// and the mode and level being played (the menu picks them, the game
/// controller and the level's scene read them).
class Modes {
public:
    enum class ModeTypes { NORMAL = 0, WEATHER = 1, EXAM = 2 };

    /// Folder of the mode assets under content/.
    static constexpr const char* kFolder = "Mods";

    /// Every mode of the folder, loaded on the first call in file name
    /// order (a malformed one is logged and left out).
    static const std::vector<SingleMode*>& getObjects();
    /// The mode whose asset name is `name` ("parking_school"), or null.
    static SingleMode* Find(const std::string& name);
    /// The mode type named `name` ("NORMAL", "WEATHER", "EXAM"); false
    /// for any other text.
    static bool ParseModeType(const std::string& name, ModeTypes& out);
    static const std::vector<std::string>& ModeTypeNames();

    /// The mode and the level in play; both null outside the level mode.
    static inline SingleMode* currentMode = nullptr;
    static inline SingleLevel* currentLevel = nullptr;
    /// Whether the mode in play is the exam (no stars, a lost time is lost).
    static bool IsExam();

    /// Forgets the loaded modes and the selection (tests, content reloads).
    static void Reset();
};
