#pragma once
#include "platform/runtime/Component.h"
#include "platform/runtime/ObjectPtr.h"
#include "platform/ui/PointerHandlers.h"

class RectTransform;
class VehicleCameraController;

/// The look-around area of the driving view: while two fingers are down on
/// it the orbit chase may zoom by pinching (`VehicleCameraController::canPinch`),
/// and a one-finger drag on it turns the view and tilts it (the orbit
/// chase: raises and lowers it), by the camera's `orbitDamping`.
///
/// How it works: it tracks whether the pointer is over it and down and how
/// many pointers are down; after every frame (LateUpdate) it tells the main
/// camera's controller, found when enabled, whether it may pinch.
class PinchRectangle : public Component,
                       public IPointerEnterHandler,
                       public IPointerExitHandler,
                       public IPointerDownHandler,
                       public IPointerUpHandler,
                       public IDragHandler {
public:
    /// The area (this object's rectangle when unset).
    ObjectPtr<RectTransform> pinchRectangle;
    ObjectPtr<VehicleCameraController> cameraControl;
    bool isOverBox = false;
    bool isPointerDown = false;
    int touchCount = 0;

    void OnEnable() override;
    void LateUpdate() override;
    void OnPointerEnter(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;
    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
};
