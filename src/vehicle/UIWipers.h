#pragma once
#include "platform/runtime/Component.h"
#include "platform/runtime/EventConnections.h"
#include "platform/runtime/ObjectPtr.h"

class Graphic;
class RectTransform;

/// The wiper lever of the HUD: dragged up from rest it turns to
/// `maximumAngle` and switches the wipers on (`HudEvents.TurnOnWipers`);
/// dragged down from there it comes back and switches them off. A drag acts
/// once per press; `changeSide` turns the drag direction round. It follows
/// the wipers switched by the key too, and asks the game controller to run
/// or stop the current bus's wiper animation.
class UIWipers : public Component {
public:
    ObjectPtr<Graphic> UI_Element;
    ObjectPtr<RectTransform> rectT;
    float maximumAngle = 30.0f;
    float wheelAngle = 0.0f;
    bool wheelBeingHeld = false;
    int sign = 0;
    bool changeSide = false;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    void PressEvent();
    /// One step of a drag that moved `verticalMovement` pixels (up positive).
    void DragEvent(float verticalMovement);
    void ReleaseEvent(float verticalMovement);
    /// Handlers of `HudEvents.OnTurnOnWipersAction` / `OnTurnOffWipersAction`.
    void WipersOn();
    void WipersOff();

private:
    void ShowAngle();
    EventConnections connections_;
};
