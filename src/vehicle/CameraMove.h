#pragma once
#include <glm/glm.hpp>

#include "platform/runtime/Component.h"
#include "platform/runtime/Event.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/PointerHandlers.h"

/// The touch surface under the driving HUD that turns and zooms the view:
/// a transparent full-screen picture (the HUD's controls lie above it, so a
/// press on a button never turns the camera).
///
/// How it works: it counts the pointers down on it; a drag raises
/// `OnTouchMoved` with the mean movement of the touches down (the mouse's
/// own movement when no finger is down) and `OnScaled` with how much their
/// spread grew (a pinch); the first pointer down raises `OnTouchBegan` and
/// the last one up `OnTouchEnded`. On a desktop the mouse wheel over the view
/// raises `OnWheel`. `VehicleCameraController` listens.
class CameraMove : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IInitializePotentialDragHandler,
                   public IDragHandler,
                   public IScrollHandler {
public:
    static inline Event<const PointerEventData&> OnTouchBegan;
    /// The drag's movement this event, pixels.
    static inline Event<const glm::vec2&> OnTouchMoved;
    static inline Event<const PointerEventData&> OnTouchEnded;
    /// Growth of the touches' spread, pixels (positive: fingers apart).
    static inline Event<float> OnScaled;
    /// Wheel notches, positive away from the player.
    static inline Event<float> OnWheel;

    /// Pointers down on the surface.
    int touches = 0;

    void OnDisable() override { touches = 0; }
    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnScroll(PointerEventData& eventData) override;
};
