/*
 * Turns physics contacts into game events, with a flag as the gate: the first contact closes it
 * and starts a routine that opens it again after the wait.
 */
#include "vehicle/CollisionTrigger.h"

#include "hubs/HudEvents.h"
#include "hubs/TruckEvents.h"
#include "platform/physics/Collision.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Waits.h"

void CollisionTrigger::OnCollisionEnter(const Collision& collision) {
    if (!isTriggerActive) return;
    // The gate closes before anything is reported, so further contacts of the same crash return
    // early.
    isTriggerActive = false;
    StartRoutine("ResetTrigger", ResetTrigger());
    TruckEvents* truckEvents = TruckEvents::GetInstance();
    if (truckEvents) truckEvents->CollisionOccured(type);
    GameObject* other = collision.gameObject;
    if (other && other->CompareTag("Player")) {
        if (truckEvents) truckEvents->Accident();
        Transform* parent = other->transform().Parent();
        if (parent && parent->gameObject()->name == "Colliders") {
            // This includes the collider just hit, so later contacts with these colliders no
            // longer pass the "Player" test above.
            for (int i = 0; i < parent->ChildCount(); ++i)
                parent->GetChild(i)->gameObject()->tag = "NPC";
        }
    }
    if (HudEvents* hud = HudEvents::GetInstance()) hud->ShowLeftPanel();
}

Routine CollisionTrigger::ResetTrigger() {
    co_await WaitForSeconds(kResetSeconds);
    isTriggerActive = true;
}
