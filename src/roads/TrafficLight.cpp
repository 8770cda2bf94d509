/*
 * Switches the lamps and lane-blocking objects of one signal. SwitchLight applies a colour at
 * once, while ChangeLight shows yellow and leaves the next colour to a timed routine. During
 * yellow `currentLight` still holds the colour before it, and ChangeLight picks the next one from
 * that.
 */
#include "roads/TrafficLight.h"

#include "platform/runtime/GameObject.h"
#include "platform/runtime/Waits.h"

namespace {
// Lamp indices differ from the LightColors values (GREEN is 1, its lamp is 2), so a colour can't
// be cast to an index.
constexpr int kRedLamp = 0;
constexpr int kYellowLamp = 1;
constexpr int kGreenLamp = 2;
/// Yellow shows this long before the new colour, seconds.
constexpr float kYellowSeconds = 1.0f;

void SetObjectsActive(const std::vector<ObjectPtr<GameObject>>& objects, bool active) {
    for (const ObjectPtr<GameObject>& object : objects) {
        if (object) object->SetActive(active);
    }
}
}  // namespace

void TrafficLight::SetLamp(int index, bool lit) {
    for (const auto* head : {&lights1, &lights2}) {
        const auto i = static_cast<std::size_t>(index);
        // Short heads and empty entries are skipped, so a signal may have one head or lack a lamp.
        if (i < head->size() && (*head)[i]) (*head)[i]->SetActive(lit);
    }
}

void TrafficLight::SwitchLight(LightColors color) {
    switch (color) {
        case LightColors::RED:
            SetLamp(kRedLamp, true);
            SetLamp(kYellowLamp, false);
            SetLamp(kGreenLamp, false);
            currentLight = LightColors::RED;
            SetObjectsActive(colliders, true);
            break;
        case LightColors::GREEN:
            SetLamp(kRedLamp, false);
            SetLamp(kYellowLamp, false);
            SetLamp(kGreenLamp, true);
            currentLight = LightColors::GREEN;
            SetObjectsActive(colliders, false);
            break;
        // The colliders stay as they were: after red the lane remains blocked until green comes.
        case LightColors::YELLOW:
            SetLamp(kRedLamp, false);
            SetLamp(kGreenLamp, false);
            SetLamp(kYellowLamp, true);
            break;
    }
}

void TrafficLight::Init(LightColors color) {
    // Needed for yellow, which SwitchLight doesn't store.
    currentLight = color;
    SwitchLight(color);
}

void TrafficLight::ChangeLight() {
    if (currentLight != LightColors::RED) {
        StartRoutine("MakeRedLight", MakeRedLight());
    } else {
        StartRoutine("MakeGreenLight", MakeGreenLight());
    }
    SwitchLight(LightColors::YELLOW);
}

Routine TrafficLight::MakeRedLight() {
    co_await WaitForSeconds(kYellowSeconds);
    SwitchLight(LightColors::RED);
}

Routine TrafficLight::MakeGreenLight() {
    co_await WaitForSeconds(kYellowSeconds);
    SwitchLight(LightColors::GREEN);
}
