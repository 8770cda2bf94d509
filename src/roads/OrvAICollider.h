#pragma once
#include "platform/runtime/Component.h"

/// A trigger volume of the level mode that notices the player's bus
/// entering it and does nothing more.
class OrvAICollider : public Component {
public:
    void OnTriggerEnter(Collider& other) override;
};
