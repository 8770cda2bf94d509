/*
 * Shows queued achievement names one at a time. An unlock event reaches Notify, which starts a
 * notice at once if none is up; Update runs the countdown and Next moves on until the queue is
 * empty. An empty `showing` means idle.
 */
#include "services/AchievementNotice.h"

#include "platform/runtime/GameObject.h"
#include "platform/runtime/Time.h"
#include "platform/ui/Text.h"
#include "services/ZedudarAchievements.h"

void AchievementNotice::Awake() {
    connections.Listen(ZedudarAchievements::OnAchievementUnlocked,
                       [this](const ZedudarAchievement& achievement) { Notify(achievement.name); });
    if (GameObject* shown = banner.Get()) shown->SetActive(false);
}

void AchievementNotice::OnDestroy() {
    // The listener holds `this`, so it must not outlive the component.
    connections.DisconnectAll();
}

void AchievementNotice::Notify(const std::string& name) {
    waiting.push_back(name);
    // While a notice is up the name only waits; Update gets to it.
    if (showing.empty()) Next();
}

void AchievementNotice::Next() {
    showing.clear();
    if (waiting.empty()) {
        if (GameObject* shown = banner.Get()) shown->SetActive(false);
        return;
    }
    showing = waiting.front();
    waiting.pop_front();
    left = kShowSeconds;
    if (Text* text = nameText.Get()) text->SetText(showing);
    if (GameObject* shown = banner.Get()) shown->SetActive(true);
}

void AchievementNotice::Update() {
    if (showing.empty()) return;
    left -= Time::UnscaledDeltaTime();
    if (left <= 0.0f) Next();
}
