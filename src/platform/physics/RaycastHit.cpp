/*
 * Finds a hit's transform through its collider.
 */
#include "platform/physics/RaycastHit.h"

#include "platform/physics/Collider.h"

Transform* RaycastHit::transform() const {
    // Null for a default-constructed hit, whose collider is unset.
    return collider ? &collider->transform() : nullptr;
}
