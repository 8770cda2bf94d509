#pragma once
#include "platform/runtime/Component.h"
#include "platform/runtime/EventConnections.h"
#include "platform/runtime/ObjectPtr.h"

class BoxCollider;
class BusStop;

/// The marked bay of a terminal, on the terminal's `collider` object: shaped
/// for the selected bus like a stop's bay (`BusStopMark`). Its terminal sets
/// itself as `busStop` at creation. When the game restarts (the bus reached
/// the terminal and the line was cleared) it hides its terminal.
class TerminalStopMark : public Component {
public:
    ObjectPtr<GameObject> top;
    ObjectPtr<GameObject> bottom;
    ObjectPtr<GameObject> middle;
    ObjectPtr<BoxCollider> collider;
    /// The terminal the bay belongs to.
    ObjectPtr<BusStop> busStop;

    void OnEnable() override;
    void OnDisable() override;

    /// `GameEvents.OnGameRestart`: hides the terminal.
    void HandleOnGameRestart();

private:
    EventConnections connections_;
};
