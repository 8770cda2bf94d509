#include "roads/OrvAICollider.h"

#include "platform/physics/Collider.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Layers.h"

void OrvAICollider::OnTriggerEnter(Collider& other) {
    // The level mode once reacted to the bus here; nothing does any more.
    if (other.gameObject()->layer == Layers::NameToLayer("Player")) return;
}
