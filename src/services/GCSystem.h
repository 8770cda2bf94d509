#pragma once
#include <string>

#include "platform/runtime/Event.h"

class ZedudarAchievement;

/// The second front end of the game services (a plain object made on first
/// use): the achievements and leaderboard screens and the accumulated score
/// "overall_score", reported to the "bus_overall" board of the server.
class GCSystem {
public:
    /// Not read.
    std::string levelName = "bus_overall";

    /// Raised to open the achievements screen / the leaderboard screen.
    static inline Event<> OnShowAchievements;
    static inline Event<> OnShowLeaderboard;

    static GCSystem& getInstance();
    /// A fresh object (tests).
    static void ResetInstance();

    void init() {}
    void ShowAchievements();
    /// Opens the leaderboard when signed in; does nothing otherwise.
    void ShowLeaderboard();
    /// "overall_score" += score, stored; the total is reported to the board
    /// when signed in.
    void AddScore(int score);
    /// Sends an unlocked achievement to the server when signed in (offline it
    /// stays in the settings store only).
    void ReportAchievement(const ZedudarAchievement& achievement);
};
