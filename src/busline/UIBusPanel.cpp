/*
 * Opens the stop panel when a vehicle enters a stop and closes it when the stop is done. Opening
 * shows the buttons that the current bus has equipment for and places the door buttons along the
 * track. While the panel is open, LateUpdate copies the bus's real state onto the toggles, so the
 * bus and not the click decides what they show. Closing runs as a routine, because the camera
 * change has to wait.
 */
#include "busline/UIBusPanel.h"

#include <algorithm>
#include <cmath>

#include "core/GameController.h"
#include "hubs/GameEvents.h"
#include "hubs/HudEvents.h"
#include "platform/animation/Animator.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Waits.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Toggle.h"
#include "vehicle/BusDoorPoint.h"
#include "vehicle/StopRules.h"
#include "vehicle/UIButtonFunction.h"
#include "vehicle/Vehicle.h"

namespace {

/// Whether the bus has done what the stop toggle `button` sends when on.
bool IsDone(const Vehicle& bus, const UIButtonFunction& button) {
    using Action = UIButtonFunction::BusAction;
    // An action not listed here counts as not done, so LateUpdate keeps its toggle off.
    switch (button.action) {
        case Action::DOOROPEN: {
            const int door = button.doorIndex;
            // The index comes from the button, not from the bus: on a bus with 2 doors, index 2 is
            // out of range and reads as not done.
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
    const Vehicle* bus = GameController::CurrentVehicle();
    if (!bus || !isOpen_) return;
    for (UIButtonFunction* button : gameObject()->GetComponentsInChildren<UIButtonFunction>()) {
        Toggle* toggle = button->toggle.Get();
        const bool done = IsDone(*bus, *button);
        // Set without notifying, so that mirroring the bus does not send the action as a click
        // would.
        if (toggle && toggle->isOn() != done) toggle->SetIsOnWithoutNotify(done);
    }
}

void UIBusPanel::ShowButtons(bool shown) {
    const Vehicle* bus = GameController::CurrentVehicle();
    if (GameObject* button = hydraulicBtn.Get())
        button->SetActive(shown && bus && !bus->movableWheels.empty());
    if (GameObject* button = platformBtn.Get())
        button->SetActive(shown && bus && static_cast<bool>(bus->platform));
    // With no bus, or when hiding, the count is 0 and all door buttons go off. A bus with 2 doors
    // and a panel with 4 buttons shows buttons 0 and 1.
    const int doors = shown && bus ? static_cast<int>(bus->doors.size()) : 0;
    for (std::size_t i = 0; i < doorBtn.size(); ++i) {
        if (GameObject* button = doorBtn[i].Get()) button->SetActive(static_cast<int>(i) < doors);
    }
}

void UIBusPanel::Play(const char* state) {
    // Compares the pointers, not the characters, so callers must pass kOpenState itself and not
    // another string that reads the same.
    isOpen_ = state == kOpenState;
    if (GameObject* shown = content.Get()) shown->SetActive(isOpen_);
    Animator* animation = _animator.Get() ? _animator->GetComponent<Animator>() : nullptr;
    // The animation is optional: without an animator or the state, content has still been switched
    // above.
    if (animation && animation->HasState(state)) animation->Play(state);
}

void UIBusPanel::HandleOnVehicleEnterBusStop(Vehicle*) {
    Play(kOpenState);
    ShowButtons(true);
    if (const Vehicle* bus = GameController::CurrentVehicle()) LayOutDoors(*bus);
    if (HudEvents* hud = HudEvents::GetInstance()) hud->ShowTutorial(kFirstStopTutorial);
}

std::vector<float> UIBusPanel::DoorPlaces(const Vehicle& bus) {
    std::vector<float> along;
    float reach = 0.0f;
    for (const ObjectPtr<BusDoorPoint>& door : bus.doors) {
        // Measured in the bus's own space, so the result does not depend on where the bus stands
        // or faces. A missing door counts as 0, which keeps the list in step with the door
        // indices.
        const float z =
            door ? bus.transform().InverseTransformPoint(door->transform().Position()).z : 0.0f;
        along.push_back(z);
        reach = std::max(reach, std::abs(z));
    }
    // The body reaches a little past the outermost door at both ends.
    const float half = std::max(reach + 1.2f, 4.0f);
    // When no door lies more than 1 cm from the bus's origin along its length, the positions tell
    // nothing and the doors are spread evenly instead.
    const bool placed = reach > 0.01f;
    for (std::size_t i = 0; i < along.size(); ++i) {
        // Doors at z 5 and -4 give a reach of 5 and a half length of 6.2, so they land at about
        // 0.90 and 0.18. Spread evenly, three doors land at about 0.83, 0.5 and 0.17, the first
        // nearest the front.
        along[i] = placed
                       ? 0.5f + along[i] / (2.0f * half)
                       : 1.0f - (static_cast<float>(i) + 0.5f) / static_cast<float>(along.size());
        // Keeps buttons off the very ends of the track: a door at z 20 would come to about 0.97
        // and is held at 0.94.
        along[i] = std::clamp(along[i], 0.06f, 0.94f);
    }
    return along;
}

void UIBusPanel::LayOutDoors(const Vehicle& bus) {
    const RectTransform* track = doorTrack.Get();
    if (!track) return;
    const std::vector<float> places = DoorPlaces(bus);
    const float width = track->sizeDelta.x;
    // Stops at the shorter list, as the panel may have more buttons than the bus has doors, or
    // fewer. A place of 0.75 on a track 400 wide gives x 300.
    for (std::size_t i = 0; i < doorBtn.size() && i < places.size(); ++i) {
        GameObject* button = doorBtn[i].Get();
        RectTransform* rect = button ? button->GetComponent<RectTransform>() : nullptr;
        if (rect) rect->anchoredPosition.x = places[i] * width;
    }
}

void UIBusPanel::HandleOnBusStopDone(float, int) {
    StartRoutine("ChangeCam", ChangeCam());
}

Routine UIBusPanel::ChangeCam() {
    Play(kCloseState);
    ShowButtons(false);
    // The panel is closed and its buttons are hidden before the wait, so they cannot be pressed
    // during it. The event hub is looked up only afterwards, as it may be gone by then.
    co_await WaitForSeconds(kCameraChangeSeconds);
    if (GameEvents* events = GameEvents::GetInstance()) events->BusStopCameraChange();
}
