/*
 * Links two events to the achievement code: a check request goes to ZedudarAchievements, and an
 * unlock goes to GCSystem to be reported. Both connections last only while the component is
 * enabled.
 */
#include "services/AchievementsManager.h"

#include "hubs/GameEvents.h"
#include "services/GCSystem.h"
#include "services/ZedudarAchievements.h"

void AchievementsManager::Awake() {
    GCSystem::getInstance().init();
}

void AchievementsManager::HandleOnAchievementCheck(const std::string& event) {
    ZedudarAchievements::updateAchievements(event);
}

void AchievementsManager::OnEnable() {
    connections.Connect(ZedudarAchievements::OnAchievementUnlocked, this,
                        &AchievementsManager::HandleOnAchievementUnlocked);
    connections.Connect(GameEvents::OnAchievementCheck, this,
                        &AchievementsManager::HandleOnAchievementCheck);
}

void AchievementsManager::OnDisable() {
    // Undoes OnEnable, so enabling again does not leave handlers connected twice.
    connections.DisconnectAll();
}

void AchievementsManager::HandleOnAchievementUnlocked(const ZedudarAchievement& achievement) {
    GCSystem::getInstance().ReportAchievement(achievement);
}
