/*
 * Reads the profile in play afresh on each refresh and writes its level, points and gauge to those
 * widgets that are set, at once on enabling and with tweens when the experience event fires.
 */
#include "busline/ExpValue.h"

#include "hubs/HudEvents.h"
#include "persistence/GameProfiles.h"
#include "persistence/ProfileInPlay.h"
#include "platform/runtime/GameObject.h"
#include "platform/tween/TweenSystem.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

void ExpValue::OnEnable() {
    connections_.Connect(HudEvents::OnExpChange, this, &ExpValue::ExpChanged);
    Refresh(false);
}

void ExpValue::OnDisable() {
    connections_.DisconnectAll();
}

void ExpValue::ExpChanged() {
    Refresh(true);
}

void ExpValue::Refresh(bool animate) {
    const GameProfiles::GameProfile* profile = ProfileInPlay::Profile();
    if (!profile) return;
    if (Text* level = expLevel.Get()) level->SetText(std::to_string(profile->GetLevel()));
    if (Text* current = expCurrentValue.Get())
        current->SetText(std::to_string(profile->GetExp()) + "/" +
                         std::to_string(GameProfiles::kExperiencePerLevel));
    // The gauge empties as the level fills: a level fill of 0.64 gives a target of 0.36.
    const float target = 1.0f - profile->GetLevelFill();
    Image* gauge = fill.Get();
    if (!animate || !TweenSystem::Find()) {
        if (gauge) gauge->SetFillAmount(target);
        return;
    }
    if (Text* level = expLevel.Get()) {
        // A second award may arrive mid-pulse, so the old tween is stopped and the scale put back
        // to 1; otherwise the new pulse would start from a half-grown label.
        Tweens::Kill(*level->gameObject());
        level->transform().SetLocalScale(glm::vec3(1.0f));
        Tweens::Scale(level->transform(), glm::vec3(animationScale), animationTime)
            .SetLoops(1, LoopType::PingPong);
    }
    if (!gauge) return;
    // The callback runs on later frames, when the image may be gone, so it holds a checked handle
    // instead of the raw pointer.
    ObjectPtr<Image> handle = gauge;
    Tweens::Kill(*gauge->gameObject());
    Tweens::Value(gauge->gameObject(), gauge->fillAmount(), target, animationTime,
                  [handle](float amount) {
                      if (handle) handle->SetFillAmount(amount);
                  });
}
