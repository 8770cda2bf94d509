/*
 * Gives the game's current bus a red-light ticket when a stop line enters this trigger.
 */
#include "vehicle/VehicleCollider.h"

#include "core/GameController.h"
#include "hubs/GameEvents.h"
#include "platform/physics/Collider.h"
#include "platform/runtime/Layers.h"
#include "vehicle/Vehicle.h"
#include "vehicle/VehicleLinks.h"

void VehicleCollider::OnTriggerEnter(Collider& other) {
    GameObject* stopLine = other.gameObject();
    if (stopLine->layer != Layers::NameToLayer("StreetCollider")) return;
    // The light is looked up through the stop line's parent, so a line without one has no light to
    // ask.
    if (!stopLine->transform().Parent()) return;
    GameController* game = GameController::GetInstance();
    Vehicle* bus = game ? game->currentVehicle.Get() : nullptr;
    if (!bus || !VehicleLinks::ShowsRedLight(*stopLine)) return;
    if (GameEvents* events = GameEvents::GetInstance()) events->VehicleLightTicket(bus);
}
