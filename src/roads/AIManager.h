#pragma once
#include <vector>

#include "hubs/NamedInstance.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/EventConnections.h"
#include "platform/runtime/ObjectPtr.h"

class AICar;

/// The level cars of a level scene (scene object "AIManager"): collects the
/// AICar components under it before its first frame and restarts them all
/// when the game controller restarts the level (`GameEvents.OnTrafficRestart`).
class AIManager : public Component {
public:
    std::vector<ObjectPtr<AICar>> cars;

    /// The manager on the scene object "AIManager", or null while absent.
    static AIManager* getInstance() { return instance_.Get(); }

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    /// `AICar::Restart` on every collected car.
    void Restart();

private:
    EventConnections connections_;
    static inline NamedInstance<AIManager> instance_{"AIManager"};
};
