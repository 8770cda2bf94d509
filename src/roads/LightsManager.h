#pragma once
#include <vector>

#include "hubs/NamedInstance.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/EventConnections.h"
#include "platform/runtime/ObjectPtr.h"

class LightController;

/// The level mode's light controllers, on the scene object "LightsManager".
/// The game controller's restart restarts them (`GameEvents.OnLightsRestart`).
class LightsManager : public Component {
public:
    /// Every controller under the manager, collected before its first frame.
    std::vector<ObjectPtr<LightController>> lights;

    /// The manager on "LightsManager", or null while absent.
    static LightsManager* getInstance() { return _instance.Get(); }

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    /// Init on every controller.
    void Restart();

private:
    EventConnections connections_;
    static inline NamedInstance<LightsManager> _instance{"LightsManager"};
};
