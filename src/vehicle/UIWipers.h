#pragma once
#include "platform/runtime/EventConnections.h"
#include "vehicle/DragLever.h"

/// The wiper lever of the HUD: dragged up from rest it turns to
/// `maximumAngle` and switches the wipers on (`HudEvents.TurnOnWipers`);
/// dragged down from there it comes back and switches them off. A drag acts
/// once per press; `changeSide` turns the drag direction round. It follows
/// the wipers switched by the key too, and asks the game controller to run
/// or stop the current bus's wiper animation.
class UIWipers : public DragLever {
public:
    bool changeSide = false;

    void OnEnable() override;
    void OnDisable() override;

    void DragEvent(float verticalMovement) override;
    /// Handlers of `HudEvents.OnTurnOnWipersAction` / `OnTurnOffWipersAction`.
    void WipersOn();
    void WipersOff();

private:
    EventConnections connections_;
};
