#pragma once
#include <string>
#include "platform/runtime/Component.h"
#include "platform/runtime/EventConnections.h"

class ZedudarAchievement;

/// Starts the achievements: at creation it starts `GCSystem` and lets the
/// bus's distance counter re-check the achievements; while enabled it sends
/// each unlocked achievement to the server (when signed in).
class AchievementsManager : public Component {
public:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    /// Does nothing (the leaderboards open through `GCSystem`).
    void ShowLeaderboards() {}

private:
    void HandleOnAchievementUnlocked(const ZedudarAchievement& achievement);
    /// The bus asks for an event to be re-checked ("distance").
    void HandleOnAchievementCheck(const std::string& event);
    EventConnections connections;
};
