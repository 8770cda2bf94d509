/*
 * Mirrors the camera controller's state in the HUD and passes clicks to it. The controller is
 * looked up afresh for each click and refresh, and both the event and a successful click end in
 * the same full refresh, so no view index is stored here.
 */
#include "vehicle/ChangeCamera.h"

#include "hubs/GameEvents.h"
#include "platform/render/Camera.h"
#include "platform/runtime/FindObjects.h"
#include "platform/runtime/GameObject.h"
#include "vehicle/VehicleCameraController.h"

void ChangeCamera::OnEnable() {
    connections_.Connect(GameEvents::OnVehicleCameraChange, this,
                         &ChangeCamera::HandleOnVehicleCameraChange);
    // The view may have changed while this was disconnected, so the icons are brought up to date
    // at once.
    Refresh();
}

void ChangeCamera::OnDisable() {
    connections_.DisconnectAll();
}

VehicleCameraController* ChangeCamera::Controller() const {
    // The main camera's controller is preferred; otherwise one is searched for among the loaded
    // objects, and callers must accept null.
    if (Camera* main = Camera::main())
        if (auto* controller = main->GetComponent<VehicleCameraController>()) return controller;
    return FindObjectOfType<VehicleCameraController>();
}

void ChangeCamera::OnPointerClick(PointerEventData&) {
    Click();
}

void ChangeCamera::Click() {
    VehicleCameraController* controller = Controller();
    if (!controller || !controller->ChangeCameraByPlayer()) return;
    Refresh();
}

void ChangeCamera::HandleOnVehicleCameraChange(bool) {
    Refresh();
}

void ChangeCamera::Refresh() {
    const VehicleCameraController* controller = Controller();
    // -1 matches no icon index, so without a controller every view shows as not in use.
    const int current = controller ? controller->GetCurrentCameraIndex() : -1;
    const bool inside = controller && controller->isInside;
    if (GameObject* map = uiMap.Get()) map->SetActive(!inside);
    for (std::size_t i = 0; i < activeIcons.size(); ++i) {
        if (GameObject* icon = activeIcons[i].Get())
            icon->SetActive(static_cast<int>(i) == current);
    }
    for (std::size_t i = 0; i < inactiveIcons.size(); ++i) {
        if (GameObject* icon = inactiveIcons[i].Get())
            icon->SetActive(static_cast<int>(i) != current);
    }
}
