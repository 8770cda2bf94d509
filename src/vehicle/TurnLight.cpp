/*
 * Runs one side's indicator: clicks switch it, frame time blinks its lamps, and the steering
 * cancels it after a turn. OnClick() only raises the shared event; the change happens in
 * TurnLightClicked(), which both sides receive. `_isActive` belongs to one side, while
 * `_currentDirection` and `_activated` are shared by both.
 */
#include "vehicle/TurnLight.h"

#include <algorithm>
#include <cmath>

#include "core/GameController.h"
#include "hubs/HudEvents.h"
#include "platform/audio/SoundGroups.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Time.h"
#include "vehicle/MobileCarController.h"
#include "vehicle/Vehicle.h"

namespace {
const char* SoundGroup(TurnDirections side) {
    return side == TurnDirections::RIGHT ? "RightTurnSignal" : "LeftTurnSignal";
}
}  // namespace

void TurnLight::OnEnable() {
    connections_.Connect(HudEvents::OnTurnLightClickAction, this, &TurnLight::TurnLightClicked);
    sinceBlink_ = 0.0f;
    if (GameObject* lamp = light.Get()) lamp->SetActive(false);
}

void TurnLight::OnDisable() {
    connections_.DisconnectAll();
    // A HUD that goes away takes its ticking with it.
    if (_isActive) SwitchOff();
}

void TurnLight::OnClick() {
    if (HudEvents* hud = HudEvents::GetInstance()) hud->TurnLightClicked(direction);
}

void TurnLight::TakeBus() {
    bus = GameController::CurrentVehicle();
    Vehicle* vehicle = bus.Get();
    MobileCarController* input = vehicle ? vehicle->vehicleCtrl.Get() : nullptr;
    // Vehicle::Start() fills `vehicleCtrl` by the same search, so this covers a bus that has no
    // link yet.
    if (vehicle && !input) input = vehicle->GetComponentInChildren<MobileCarController>(true);
    vehController = input;
}

float TurnLight::Steering() const {
    const MobileCarController* input = vehController.Get();
    // The sign is dropped, so a turn to either side can cancel the indicator.
    return input ? std::fabs(input->Steering()) : 0.0f;
}

void TurnLight::TurnLightClicked(TurnDirections dir) {
    TakeBus();
    // Starts from the steering of this moment, so a side switched on with the wheels already
    // turned counts that turn.
    diff = Steering();
    if (_isActive) {
        SwitchOff();
    } else if (dir == direction) {
        _isActive = true;
        _activated = true;
        _currentDirection = direction;
        // Lit at once, then every blink step from now.
        sinceBlink_ = 0.0f;
        ShowLamps(true);
    }
    PlayTick();
}

void TurnLight::SwitchOff() {
    _isActive = false;
    // The two sides may handle a switch-over in either order. If right has already come on, the
    // shared direction is RIGHT, and left going off must not clear it.
    if (_currentDirection == direction) {
        _currentDirection = TurnDirections::NONE;
        _activated = false;
    }
    ShowLamps(false);
    PlayTick();
}

void TurnLight::PlayTick() const {
    // The choice goes by `_isActive`, so callers set that first.
    if (_isActive)
        SoundGroups::PlaySound(SoundGroup(direction), 1.0f);
    else
        SoundGroups::StopBus(SoundGroup(direction));
}

void TurnLight::ShowLamps(bool shown) {
    lit_ = shown;
    if (GameObject* lamp = light.Get()) lamp->SetActive(shown);
    Vehicle* vehicle = bus.Get();
    if (!vehicle) return;
    auto& lamps =
        direction == TurnDirections::RIGHT ? vehicle->rightTurnLights : vehicle->leftTurnLights;
    for (const ObjectPtr<GameObject>& each : lamps) {
        if (GameObject* lamp = each.Get()) lamp->SetActive(shown);
    }
}

void TurnLight::CheckLight() {
    if (!_isActive) return;
    ShowLamps(!lit_);
    diff = std::max(diff, Steering());
}

void TurnLight::Update() {
    if (!_isActive) return;
    sinceBlink_ += Time::DeltaTime();
    // A long frame makes up its missed steps: 0.8 s gives two changes and leaves 0.1 s for the
    // next frame.
    while (sinceBlink_ >= kBlinkSeconds) {
        sinceBlink_ -= kBlinkSeconds;
        CheckLight();
    }
    // Self-cancelling after a turn: turned far enough, and straight again.
    const float steering = Steering();
    diff = std::max(diff, steering);
    // Steering that peaks at 0.4 and comes back to 0.05 cancels; a slight bend peaking at 0.3
    // leaves the indicator on.
    if (diff >= kTurnedSteering && steering <= kStraightSteering) {
        SwitchOff();
        if (HudEvents* hud = HudEvents::GetInstance()) hud->TurnLightsOff();
    }
}
