/*
 * Turns two vehicle events into one timed notice. Each handler passes its own object to Notify,
 * which hides both notices, ends the countdown in progress and starts a new one, so the latest
 * event wins. The routine shows whatever currentNotification holds.
 */
#include "busline/Notification.h"

#include "hubs/GameEvents.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Waits.h"

void Notification::OnEnable() {
    connections_.Connect(GameEvents::OnVehicleLightTicket, this,
                         &Notification::HandleOnVehicleLightTicket);
    connections_.Connect(GameEvents::OnVehicleCollision, this,
                         &Notification::HandleOnVehicleCollision);
}

void Notification::OnDisable() {
    connections_.DisconnectAll();
}

void Notification::CloseAll() {
    for (const ObjectPtr<GameObject>* notice : {&lightNotification, &crashNotification}) {
        if (GameObject* object = notice->Get()) object->SetActive(false);
    }
}

void Notification::Notify(const ObjectPtr<GameObject>& notice) {
    CloseAll();
    // The old countdown has to end here: one started 2 s earlier would hide the new notice after 1
    // s instead of 3.
    StopRoutine("ShowNotification");
    currentNotification = notice;
    StartRoutine("ShowNotification", ShowNotification());
}

Routine Notification::ShowNotification() {
    if (GameObject* notice = currentNotification.Get()) notice->SetActive(true);
    co_await WaitForSeconds(kShowSeconds);
    CloseAll();
}

void Notification::HandleOnVehicleLightTicket(Vehicle*) {
    Notify(lightNotification);
}

void Notification::HandleOnVehicleCollision(Vehicle*) {
    Notify(crashNotification);
}
