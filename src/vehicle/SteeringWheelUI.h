#pragma once
#include <glm/glm.hpp>

#include "platform/runtime/Component.h"
#include "platform/runtime/ObjectPtr.h"

class Graphic;
class RectTransform;
struct PointerEventData;

/// The on-screen steering wheel. The player turns it by dragging around its
/// centre; released, it springs back. Every frame it turns its graphic and,
/// while it is held or not yet back at the centre (and once more on the
/// frame it gets there), writes the current bus's steering value directly
/// (sensitivity × angle ÷ maximum angle); standing at the centre it leaves
/// the steering to the keys and the pad.
class SteeringWheelUI : public Component {
public:
    /// The wheel's graphic (the element that takes the pointer).
    ObjectPtr<Graphic> UI_Element;
    ObjectPtr<RectTransform> rectT;
    /// Screen position of the wheel's centre, pixels.
    glm::vec2 centerPoint{0.0f};
    /// Lock-to-centre angle, degrees.
    float maximumSteeringAngle = 200.0f;
    /// Return speed once released (× frame time × 1000 degrees per frame).
    float wheelReleasedSpeed = 200.0f;
    /// Pointer movements this close to the centre do not turn it, pixels.
    float deadZoneRadius = 60.0f;
    float sensitivity = 5.0f;
    /// Degrees, positive to the right.
    float wheelAngle = 0.0f;
    float wheelPrevAngle = 0.0f;
    bool wheelBeingHeld = false;

    void Start() override;
    void Update() override;

    void PressEvent(const glm::vec2& pointer);
    void DragEvent(const glm::vec2& pointer);
    void ReleaseEvent(const glm::vec2& pointer);

    /// wheelAngle ÷ maximumSteeringAngle.
    float GetClampedValue() const { return wheelAngle / maximumSteeringAngle; }
    float GetAngle() const { return wheelAngle; }

private:
    float AngleFromUp(const glm::vec2& pointer) const;
    void ReturnToCentre();
    bool steeredLastFrame_ = false;
};
