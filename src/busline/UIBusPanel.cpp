#include "busline/UIBusPanel.h"

#include "core/GameController.h"
#include "hubs/GameEvents.h"
#include "hubs/HudEvents.h"
#include "platform/animation/Animator.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Waits.h"
#include "vehicle/Vehicle.h"

void UIBusPanel::OnEnable() {
    if (!_animator) _animator = gameObject();
    connections_.Connect(GameEvents::OnVehicleEnterBusStop, this,
                         &UIBusPanel::HandleOnVehicleEnterBusStop);
    connections_.Connect(GameEvents::OnBusStopDone, this, &UIBusPanel::HandleOnBusStopDone);
}

void UIBusPanel::OnDisable() {
    connections_.DisconnectAll();
}

void UIBusPanel::Play(const char* state) {
    isOpen_ = state == kOpenState;
    Animator* animation = _animator.Get() ? _animator->GetComponent<Animator>() : nullptr;
    if (animation && animation->HasState(state)) animation->Play(state);
}

void UIBusPanel::HandleOnVehicleEnterBusStop(Vehicle*) {
    Play(kOpenState);
    const Vehicle* bus = GameController::CurrentVehicle();
    if (GameObject* button = hydraulicBtn.Get())
        button->SetActive(bus && !bus->movableWheels.empty());
    if (GameObject* button = platformBtn.Get())
        button->SetActive(bus && static_cast<bool>(bus->platform));
    const int doors = bus ? static_cast<int>(bus->doors.size()) : 0;
    for (std::size_t i = 0; i < doorBtn.size(); ++i) {
        if (GameObject* button = doorBtn[i].Get()) button->SetActive(static_cast<int>(i) < doors);
    }
    if (HudEvents* hud = HudEvents::GetInstance()) hud->ShowTutorial(kFirstStopTutorial);
}

void UIBusPanel::HandleOnBusStopDone(float, int) {
    StartRoutine("ChangeCam", ChangeCam());
}

Routine UIBusPanel::ChangeCam() {
    Play(kCloseState);
    co_await WaitForSeconds(kCameraChangeSeconds);
    if (GameEvents* events = GameEvents::GetInstance()) events->BusStopCameraChange();
}
