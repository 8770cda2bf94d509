#pragma once
#include "platform/runtime/Component.h"
#include "platform/runtime/EventConnections.h"
#include "platform/runtime/ObjectPtr.h"

class Vehicle;

/// The HUD notice of a red-light ticket or a collision: shown for 3 s; a
/// new incident replaces the notice shown and starts the 3 s again.
class Notification : public Component {
public:
    /// Seconds a notice stays up.
    static constexpr float kShowSeconds = 3.0f;

    ObjectPtr<GameObject> lightNotification;
    ObjectPtr<GameObject> crashNotification;
    /// The notice being shown.
    ObjectPtr<GameObject> currentNotification;

    void OnEnable() override;
    void OnDisable() override;

    void HandleOnVehicleLightTicket(Vehicle* vehicle);
    void HandleOnVehicleCollision(Vehicle* vehicle);

private:
    void Notify(const ObjectPtr<GameObject>& notice);
    void CloseAll();
    Routine ShowNotification();

    EventConnections connections_;
};
