#pragma once
#include "platform/runtime/Component.h"
#include "platform/runtime/ObjectPtr.h"

class Graphic;
class RectTransform;
struct PointerEventData;

/// The tilt scheme's gauge: a level across the bottom of the screen whose
/// marker shows how far the bus is being steered, as a tilted device
/// steers it (the device's tilt through the bus's input controller,
/// `MobileCarController`).
///
/// A machine without an accelerometer (a desktop) cannot be tilted: there
/// the gauge stands in for the tilt. Pressed and dragged sideways it
/// steers (−1 at its left end … 1 at its right end, the same steering the
/// tilt would ask for) and, let go, it levels out again at
/// `levelPerSecond`; left alone at the level it leaves the steering to the
/// keys and the pad, as the on-screen wheel does.
class TiltSteering : public Component {
public:
    /// The gauge's track, which takes the pointer, and the marker on it.
    ObjectPtr<Graphic> track;
    ObjectPtr<RectTransform> marker;
    /// How fast the let-go gauge levels out, steering units per second.
    float levelPerSecond = 4.0f;
    /// The steering the gauge asks for now, −1 … 1.
    float tilt = 0.0f;
    bool held = false;

    void Start() override;
    void Update() override;

    /// A press or a drag at `pointerX` (screen pixels).
    void PressEvent(float pointerX);
    void DragEvent(float pointerX);
    void ReleaseEvent();

private:
    float TiltAt(float pointerX) const;
    /// The marker at `steer` (−1 … 1) along the track.
    void ShowMarker(float steer);
    bool steeredLastFrame_ = false;
};
