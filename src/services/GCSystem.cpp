/*
 * Adds up the stored score and forwards scores and achievements to the online server. Storing
 * comes first and does not depend on being signed in; posting does. The screens are opened by
 * raising events.
 */
#include "services/GCSystem.h"

#include <memory>

#include <nlohmann/json.hpp>

#include "persistence/OnlineClient.h"
#include "persistence/OrvPlayerPrefs.h"
#include "platform/net/ServicesProtocol.h"
#include "platform/runtime/Debug.h"
#include "services/ZedudarAchievement.h"

namespace {

constexpr const char* kOverallScoreKey = "overall_score";

// Filled on first use by getInstance. ResetInstance destroys the object, so references taken
// earlier must not be used after it.
std::unique_ptr<GCSystem>& Instance() {
    static std::unique_ptr<GCSystem> instance;
    return instance;
}

void LogFailure(const char* what, const OnlineClient::Result& result) {
    // Being offline is an expected state, so it is not logged as a failure.
    if (!result.ok && !result.offline) Debug::LogWarning(std::string(what) + result.error);
}

}  // namespace

GCSystem& GCSystem::getInstance() {
    if (!Instance()) Instance() = std::make_unique<GCSystem>();
    return *Instance();
}

void GCSystem::ResetInstance() {
    Instance().reset();
}

void GCSystem::ShowAchievements() {
    OnShowAchievements.Invoke();
}

void GCSystem::ShowLeaderboard() {
    if (OnlineClient::getInstance().IsSignedIn()) OnShowLeaderboard.Invoke();
}

void GCSystem::AddScore(int score) {
    const long long total =
        static_cast<long long>(OrvPlayerPrefs::GetInt(kOverallScoreKey)) + score;
    // The sum is made in 64 bits and then limited: 2147483000 + 1000 is stored as 2147483647, and
    // a total below zero as 0.
    const int stored = static_cast<int>(std::clamp<long long>(total, 0, INT32_MAX));
    OrvPlayerPrefs::SetInt(kOverallScoreKey, stored);
    OnlineClient& client = OnlineClient::getInstance();
    if (!client.IsSignedIn()) return;
    // Sends the total, not the increment, so a later post makes up for one that was lost.
    client.Post(ServicesProtocol::kScoresPath,
                {{"board", ServicesProtocol::kOverallBoard}, {"value", stored}},
                [](const OnlineClient::Result& result) { LogFailure("AddScore error ", result); });
}

void GCSystem::ReportAchievement(const ZedudarAchievement& achievement) {
    OnlineClient& client = OnlineClient::getInstance();
    if (!client.IsSignedIn()) return;
    client.Post(
        ServicesProtocol::kAchievementsPath, {{"ids", {achievement.id}}},
        [](const OnlineClient::Result& result) { LogFailure("ReportAchievement error ", result); });
}
