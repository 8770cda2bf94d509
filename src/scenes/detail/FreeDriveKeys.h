#pragma once
#include "platform/runtime/Component.h"
#include "platform/runtime/FindObjects.h"
#include "vehicle/AmbientAudioManager.h"
#include "vehicle/DayNight.h"
#include "vehicle/DesktopBindings.h"

namespace ScenesDetail {

/// The free drive's own key: N (the day-and-night binding) switches day and night (until a line is
/// chosen, whose time of day then holds), the city's sound with it.
class FreeDriveKeys : public Component {
public:
    void Update() override {
        if (!DesktopBindings::ActionDown(DesktopBindings::Action::DayNight)) return;
        DayNight* sky = FindObjectOfType<DayNight>();
        if (!sky) return;
        if (sky->isDay) {
            sky->SetNight();
        } else {
            sky->SetDay();
        }
        if (AmbientAudioManager* city = AmbientAudioManager::Instance())
            city->SetDayNight(sky->isDay);
    }
};

}  // namespace ScenesDetail
