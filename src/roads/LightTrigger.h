#pragma once
#include "platform/runtime/Component.h"

/// On the trigger volume of a traffic-light head (OrvLights::busTrigger,
/// a child of the head): hands every collider that enters the volume to the
/// head above it, which decides on the red-light ticket.
class LightTrigger : public Component {
public:
    void OnTriggerEnter(Collider& other) override;
};
