#pragma once
#include <string>
#include <vector>

#include "platform/runtime/Event.h"
#include "services/ZedudarAchievement.h"

/// The local achievements: the definitions of content/achievements/ and the
/// rule that unlocks them from the stored counters.
///
/// `updateAchievements(event)` picks the counter and its rule by the event:
/// "highscore" (int "highscore", SCORE, counter > threshold), "distance"
/// (float "truck_distance", DISTANCE, >), "obstacle" (float "truck_obstacle",
/// OBSTACLE, >=) and "stars" (float "truck_3stars", STARS, counter equal to
/// the threshold). Of the achievements of that type not yet done that meet the
/// rule, the one with the smallest threshold (the first on a tie) is set done,
/// if its points are above 0: at most one unlocks per call.
class ZedudarAchievements {
public:
    /// The content folder of the definitions (one JSON file each, read in file
    /// name order).
    static constexpr const char* kFolder = "achievements";

    static inline std::vector<ZedudarAchievement> dbAchievements;
    /// Not read (kept from the game's design).
    static inline std::vector<ZedudarAchievement> achievements;
    static inline bool gameCenterActivated = false;

    /// Raised when an achievement unlocks (the HUD's notice, the server's copy).
    static inline Event<const ZedudarAchievement&> OnAchievementUnlocked;

    /// Logs "TRUCK ACHIEVEMENTS" and loads `dbAchievements`; a definition that
    /// cannot be read is logged with its file and each bad field, and left out.
    static void init();
    /// Loads the definitions once (at the first check) when `init` was not called.
    static void EnsureLoaded();
    /// Re-checks one counter (see above); returns the achievement it unlocked
    /// (null when none).
    static const ZedudarAchievement* updateAchievements(const std::string& gameEvent);
    /// Sets every achievement not done.
    static void resetAchievements();
    /// Forgets the loaded definitions (tests).
    static void Clear();

private:
    static inline bool loaded = false;
};
