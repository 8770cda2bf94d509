#include "services/AchievementsManager.h"

#include "services/GCSystem.h"
#include "services/ZedudarAchievements.h"
#include "vehicle/VehicleLinks.h"

void AchievementsManager::Awake() {
    GCSystem::getInstance().init();
    VehicleLinks::checkAchievement = [](const std::string& event) {
        ZedudarAchievements::updateAchievements(event);
    };
}

void AchievementsManager::OnEnable() {
    connections.Connect(ZedudarAchievements::OnAchievementUnlocked, this,
                        &AchievementsManager::HandleOnAchievementUnlocked);
}

void AchievementsManager::OnDisable() {
    connections.DisconnectAll();
}

void AchievementsManager::HandleOnAchievementUnlocked(const ZedudarAchievement& achievement) {
    GCSystem::getInstance().ReportAchievement(achievement);
}
