#pragma once
#include <string>

#include "platform/runtime/Component.h"
#include "platform/runtime/EventConnections.h"
#include "platform/runtime/ObjectPtr.h"

class SoundController;

/// The player's bus's short sounds, played through the game's sound manager
/// (so the player's sound volume and mute hold for them) from where the bus
/// is: the doors' hiss ("door") as they open and close, the kneeling's
/// hydraulics and the platform's motor ("Hydraulics"). It takes the
/// one-shots its bus's `SoundController` announces; the bus's engine is
/// `EngineSound`'s.
class BusSounds : public Component {
public:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    /// The sound manager's clip for a one-shot of the bus.
    static const char* ClipFor(const std::string& shot);

private:
    void Play(const std::string& shot);
    ObjectPtr<SoundController> controller_;
    EventConnections connections_;
};
