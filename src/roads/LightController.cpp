/*
 * Runs two light sets in opposition from one routine: Init gives them opposite colours and starts
 * it, and each round changes both.
 */
#include "roads/LightController.h"

#include "platform/runtime/Waits.h"
#include "roads/TrafficLight.h"

void LightController::Start() {
    Init();
}

void LightController::Init() {
    // Ends the old cycle before the colours are reset.
    StopRoutine("LightTimer");
    for (const ObjectPtr<TrafficLight>& light : lightSet1) {
        if (light) light->Init(TrafficLight::LightColors::RED);
    }
    for (const ObjectPtr<TrafficLight>& light : lightSet2) {
        if (light) light->Init(TrafficLight::LightColors::GREEN);
    }
    StartRoutine("LightTimer", LightTimer());
}

Routine LightController::LightTimer() {
    while (true) {
        // Waiting first lets the starting colours last a full period.
        co_await WaitForSeconds(lightTimer);
        for (const ObjectPtr<TrafficLight>& light : lightSet1) {
            if (light) light->ChangeLight();
        }
        for (const ObjectPtr<TrafficLight>& light : lightSet2) {
            if (light) light->ChangeLight();
        }
    }
}
