#pragma once
#include <vector>

#include "platform/runtime/Component.h"
#include "platform/runtime/EventConnections.h"
#include "platform/runtime/ObjectPtr.h"
#include "platform/ui/PointerHandlers.h"

class VehicleCameraController;

/// The HUD's camera button: a click steps the main camera to the bus's next
/// view (not while the stop camera shows a stop). The button marks the view
/// in use among its icons, and the HUD's mini-map shows only outside the
/// cab (the cab has its own map).
///
/// How it works: the click asks the main camera's controller; every change
/// of view (`OnVehicleCameraChange`, whatever made it: the button, the C
/// key, a stop) refreshes the icons and the mini-map.
class ChangeCamera : public Component, public IPointerClickHandler {
public:
    /// One icon per camera index: shown for the view in use / for the others.
    std::vector<ObjectPtr<GameObject>> activeIcons;
    std::vector<ObjectPtr<GameObject>> inactiveIcons;
    /// The HUD's mini-map.
    ObjectPtr<GameObject> uiMap;
    /// Not consulted.
    ObjectPtr<GameObject> uiDashboard;

    void OnEnable() override;
    void OnDisable() override;
    void OnPointerClick(PointerEventData& eventData) override;
    /// The button's action.
    void Click();
    /// Shows the icons of the view in use and the mini-map when outside.
    void Refresh();

private:
    VehicleCameraController* Controller() const;
    void HandleOnVehicleCameraChange(bool isInside);

    EventConnections connections_;
};
