#pragma once
#include <vector>

#include "hubs/NamedInstance.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/ObjectPtr.h"

class AICar;

/// The level cars of a level scene (scene object "AIManager"): collects the
/// AICar components under it before its first frame and restarts them all
/// when the game controller restarts the level.
class AIManager : public Component {
public:
    std::vector<ObjectPtr<AICar>> cars;

    /// The manager on the scene object "AIManager", or null while absent.
    static AIManager* getInstance() { return instance_.Get(); }

    void Start() override;
    /// `AICar::Restart` on every collected car.
    void Restart();

private:
    static inline NamedInstance<AIManager> instance_{"AIManager"};
};
