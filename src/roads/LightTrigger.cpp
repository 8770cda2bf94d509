/*
 * Passes trigger entries to the head found above this object, and ignores them when there is none.
 */
#include "roads/LightTrigger.h"

#include "platform/physics/Collider.h"
#include "platform/runtime/GameObject.h"
#include "roads/OrvLights.h"

void LightTrigger::OnTriggerEnter(Collider& other) {
    if (OrvLights* head = GetComponentInParent<OrvLights>())
        head->HandleTriggerEnter(*other.gameObject());
}
