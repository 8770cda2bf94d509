/*
 * Pointer events keep two flags and a finger count; `LateUpdate` derives the camera's `canPinch`
 * from them, while `OnDrag` writes the orbit values directly. Both do nothing without a
 * controller, which is looked up only in `OnEnable`.
 */
#include "vehicle/PinchRectangle.h"

#include "platform/render/Camera.h"
#include "platform/runtime/FindObjects.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Time.h"
#include "platform/ui/PointerEventData.h"
#include "vehicle/VehicleCameraController.h"

namespace {

constexpr int kPinchFingers = 2;

}  // namespace

void PinchRectangle::OnEnable() {
    VehicleCameraController* found = nullptr;
    if (Camera* main = Camera::main()) found = main->GetComponent<VehicleCameraController>();
    if (!found) found = FindObjectOfType<VehicleCameraController>();
    cameraControl = found;
    isOverBox = isPointerDown = false;
    touchCount = 0;
}

void PinchRectangle::LateUpdate() {
    VehicleCameraController* controller = cameraControl.Get();
    if (!controller) return;
    // The count is tested last, so two fingers allow the pinch even if a flag is false. Lifting
    // one of them clears `isPointerDown` and leaves a count of 1, which ends the pinch.
    if (!(isOverBox && isPointerDown)) controller->canPinch = false;
    if (touchCount == kPinchFingers) controller->canPinch = true;
}

void PinchRectangle::OnPointerEnter(PointerEventData&) {
    isOverBox = true;
}

void PinchRectangle::OnPointerExit(PointerEventData&) {
    isOverBox = false;
}

void PinchRectangle::OnPointerDown(PointerEventData&) {
    isPointerDown = true;
    ++touchCount;
}

void PinchRectangle::OnPointerUp(PointerEventData&) {
    isPointerDown = false;
    // A release whose press came before the reset in `OnEnable` must not take the count below 0,
    // or two later fingers would count as 1.
    if (touchCount > 0) --touchCount;
}

void PinchRectangle::OnDrag(PointerEventData& eventData) {
    VehicleCameraController* controller = cameraControl.Get();
    if (!controller || touchCount != 1) return;
    const float damping = controller->orbitSettings.orbitDamping * Time::DeltaTime();
    controller->m_orbitX += eventData.delta.x * damping;
    controller->m_orbitY -= eventData.delta.y * damping;
}
