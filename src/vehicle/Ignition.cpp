/*
 * Turns a click into an engine start or stop request, chosen from the current bus's state and sent
 * through `TruckEvents`. The same event comes back to `EngineAction` while the component is
 * enabled, so requests raised elsewhere update the faces too.
 */
#include "vehicle/Ignition.h"

#include "platform/runtime/Waits.h"
#include "platform/ui/Button.h"
#include "vehicle/Vehicle.h"
#include "vehicle/VehiclesManager.h"

void Ignition::Start() {
    if (Button* button = GetComponent<Button>()) {
        button->onClick.AddListener([self = ObjectPtr<Ignition>(this)] {
            if (self) self->StartStopEngine();
        });
    }
}

void Ignition::OnEnable() {
    connections_.Connect(TruckEvents::OnEngineAction, this, &Ignition::EngineAction);
}

void Ignition::OnDisable() {
    connections_.DisconnectAll();
}

void Ignition::StartStopEngine() {
    if (buttonClicked) return;
    buttonClicked = true;
    // The wait starts before the bus is looked up, so a click without a bus also blocks further
    // clicks for 1.5 s.
    StartRoutine("ResetListener", ResetListener());
    VehiclesManager* records = VehiclesManager::GetInstance();
    Vehicle* bus = records ? records->GetCurrentTruck() : nullptr;
    if (!bus) return;
    // Read before the event is raised, because a handler may change `engineStarted` during the
    // call.
    const bool engineRuns = bus->engineStarted;
    if (TruckEvents* events = TruckEvents::GetInstance()) {
        events->EngineAction(engineRuns ? TruckEvents::EngineEventTypes::STOP
                                        : TruckEvents::EngineEventTypes::START);
    }
    ShowFaces(engineRuns);
}

void Ignition::EngineAction(TruckEvents::EngineEventTypes type) {
    if (type == TruckEvents::EngineEventTypes::STOP) ShowFaces(true);
    if (type == TruckEvents::EngineEventTypes::START) ShowFaces(false);
}

void Ignition::ShowFaces(bool engineRuns) {
    if (GameObject* face = on.Get()) face->SetActive(engineRuns);
    if (GameObject* face = off.Get()) face->SetActive(!engineRuns);
}

Routine Ignition::ResetListener() {
    co_await WaitForSeconds(kDebounceSeconds);
    buttonClicked = false;
}
