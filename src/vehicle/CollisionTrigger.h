#pragma once
#include "hubs/CollisionTypes.h"
#include "platform/runtime/Component.h"

/// Collision sensor of a truck body or trailer: reports a collision at most
/// once a second through `TruckEvents.CollisionOccured(type)`; a knock
/// against the player's bus also counts as an accident, marks the other
/// car's colliders "NPC", and shows the HUD's left panel.
class CollisionTrigger : public Component {
public:
    using CollisionTypes = ::CollisionTypes;

    /// Collisions closer together than this are not reported, seconds.
    static constexpr float kResetSeconds = 1.0f;

    bool isTriggerActive = true;
    CollisionTypes type = CollisionTypes::TRUCK;

    void OnCollisionEnter(const Collision& collision) override;

private:
    Routine ResetTrigger();
};
