#include "busline/UIBusPanel.h"

#include "busline/BusLineLinks.h"
#include "hubs/GameEvents.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Waits.h"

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
    if (GameObject* target = _animator.Get()) BusLineLinks::PlayAnimatorState(*target, state);
}

void UIBusPanel::HandleOnVehicleEnterBusStop(Vehicle*) {
    Play(kOpenState);
    const Vehicle* bus = BusLineLinks::CurrentVehicle();
    if (GameObject* button = hydraulicBtn.Get())
        button->SetActive(bus && BusLineLinks::CanKneel(*bus));
    if (GameObject* button = platformBtn.Get())
        button->SetActive(bus && BusLineLinks::HasPlatform(*bus));
    const int doors = bus ? BusLineLinks::DoorCount(*bus) : 0;
    for (std::size_t i = 0; i < doorBtn.size(); ++i) {
        if (GameObject* button = doorBtn[i].Get()) button->SetActive(static_cast<int>(i) < doors);
    }
    BusLineLinks::ShowTutorial(kFirstStopTutorial);
}

void UIBusPanel::HandleOnBusStopDone(float, int) {
    StartRoutine("ChangeCam", ChangeCam());
}

Routine UIBusPanel::ChangeCam() {
    Play(kCloseState);
    co_await WaitForSeconds(kCameraChangeSeconds);
    if (GameEvents* events = GameEvents::GetInstance()) events->BusStopCameraChange();
}
