#pragma once
#include "platform/runtime/Component.h"
#include "platform/runtime/ObjectPtr.h"

class Graphic;
class RectTransform;

/// A lever of the HUD worked by dragging it up or down (the indicator stalk,
/// the wiper lever): a press takes hold of it, a drag acts at most once per
/// press by the sign of its vertical movement (`DragEvent`, the lever's
/// own), a release runs one more drag step and lets go. The lever's element
/// shows the angle turned about the screen normal.
class DragLever : public Component {
public:
    ObjectPtr<Graphic> UI_Element;
    ObjectPtr<RectTransform> rectT;
    /// The lever's angle when set, degrees.
    float maximumAngle = 30.0f;
    /// The angle now: 0 at rest.
    float wheelAngle = 0.0f;
    bool wheelBeingHeld = false;
    /// Sign of the last vertical movement.
    int sign = 0;

    /// Listens to the pointer on `UI_Element`.
    void Start() override;
    void PressEvent();
    /// One step of a drag that moved `verticalMovement` pixels (up positive).
    virtual void DragEvent(float verticalMovement) = 0;
    void ReleaseEvent(float verticalMovement);

protected:
    /// The element turned to −`wheelAngle`.
    void ShowAngle();
    /// The sign of a movement, for `sign`.
    static int SignOf(float movement) { return movement > 0.0f ? 1 : (movement < 0.0f ? -1 : 0); }
};
