#include "busline/UIBusPanel.h"

#include "busline/BusDoorPoint.h"
#include "busline/BusLineLinks.h"
#include "core/GameEvents.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Waits.h"
#include "platform/ui/Toggle.h"
#include "vehicle/UIButtonFunction.h"
#include "vehicle/Vehicle.h"

namespace {

/// Whether the bus has done what the stop toggle `button` sends when on.
bool IsDone(const Vehicle& bus, const UIButtonFunction& button) {
    using Action = UIButtonFunction::BusAction;
    switch (button.action) {
        case Action::DOOROPEN: {
            const int door = button.doorIndex;
            if (door < 0 || door >= static_cast<int>(bus.doors.size())) return false;
            const BusDoorPoint* point = bus.doors[static_cast<std::size_t>(door)].Get();
            return point && point->isOpen;
        }
        case Action::SUSPENSION:
            return bus._down;
        case Action::PLATFORMOUT:
            return StopRules::PlatformOut(bus);
        default:
            return false;
    }
}

}  // namespace

void UIBusPanel::OnEnable() {
    if (!_animator) _animator = gameObject();
    connections_.Connect(GameEvents::OnVehicleEnterBusStop, this,
                         &UIBusPanel::HandleOnVehicleEnterBusStop);
    connections_.Connect(GameEvents::OnBusStopDone, this, &UIBusPanel::HandleOnBusStopDone);
}

void UIBusPanel::OnDisable() {
    connections_.DisconnectAll();
}

void UIBusPanel::LateUpdate() {
    const Vehicle* bus = BusLineLinks::CurrentVehicle();
    if (!bus || !isOpen_) return;
    for (UIButtonFunction* button : gameObject()->GetComponentsInChildren<UIButtonFunction>()) {
        Toggle* toggle = button->toggle.Get();
        const bool done = IsDone(*bus, *button);
        if (toggle && toggle->isOn() != done) toggle->SetIsOnWithoutNotify(done);
    }
}

void UIBusPanel::ShowButtons(bool shown) {
    const Vehicle* bus = BusLineLinks::CurrentVehicle();
    if (GameObject* button = hydraulicBtn.Get())
        button->SetActive(shown && bus && BusLineLinks::CanKneel(*bus));
    if (GameObject* button = platformBtn.Get())
        button->SetActive(shown && bus && BusLineLinks::HasPlatform(*bus));
    const int doors = shown && bus ? BusLineLinks::DoorCount(*bus) : 0;
    for (std::size_t i = 0; i < doorBtn.size(); ++i) {
        if (GameObject* button = doorBtn[i].Get()) button->SetActive(static_cast<int>(i) < doors);
    }
}

void UIBusPanel::Play(const char* state) {
    isOpen_ = state == kOpenState;
    if (GameObject* target = _animator.Get()) BusLineLinks::PlayAnimatorState(*target, state);
}

void UIBusPanel::HandleOnVehicleEnterBusStop(Vehicle*) {
    Play(kOpenState);
    ShowButtons(true);
    BusLineLinks::ShowTutorial(kFirstStopTutorial);
}

void UIBusPanel::HandleOnBusStopDone(float, int) {
    StartRoutine("ChangeCam", ChangeCam());
}

Routine UIBusPanel::ChangeCam() {
    Play(kCloseState);
    ShowButtons(false);
    co_await WaitForSeconds(kCameraChangeSeconds);
    if (GameEvents* events = GameEvents::GetInstance()) events->BusStopCameraChange();
}
