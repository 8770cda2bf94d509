/*
 * Forwards each service call to the scene component that does the work, looked up anew on every
 * call instead of being kept. When a lookup gives null the call is dropped silently, so callers
 * need no check.
 */
#include "services/OrvServices.h"

#include "services/OrvAnalytics.h"
#include "services/Rate.h"
#include "services/SocialManager.h"

void OrvServices::LogEvent(const std::string& category, const std::string& action,
                           const std::string& label, int value) {
    if (OrvAnalytics* analytics = OrvAnalytics::Instance())
        analytics->LogEvent(category, action, label, value);
}

void OrvServices::LogScene(const std::string& sceneName) {
    if (OrvAnalytics* analytics = OrvAnalytics::Instance()) analytics->LogScene(sceneName);
}

void OrvServices::Offer() {
    if (Rate* rate = Rate::getInstance()) rate->checkRate();
}

void OrvServices::Start() {
    if (SocialManager* social = SocialManager::GetInstance()) social->Init();
}
