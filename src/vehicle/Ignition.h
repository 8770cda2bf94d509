#pragma once
#include "hubs/TruckEvents.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/EventConnections.h"
#include "platform/runtime/ObjectPtr.h"

/// The engine start/stop button of the HUD. A click (at most one per 1.5 s)
/// asks for the engine to stop when the current bus's engine runs and to
/// start when it does not, through `TruckEvents.EngineAction`; the button's
/// two faces follow the engine events. The bus drives regardless.
class Ignition : public Component {
public:
    /// Clicks closer together than this are ignored, seconds.
    static constexpr float kDebounceSeconds = 1.5f;

    /// The button's face while the engine runs, and while it is off.
    ObjectPtr<GameObject> on;
    ObjectPtr<GameObject> off;
    /// A click is being debounced.
    bool buttonClicked = false;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void StartStopEngine();
    void EngineAction(TruckEvents::EngineEventTypes type);

private:
    void ShowFaces(bool engineRuns);
    Routine ResetListener();
    EventConnections connections_;
};
