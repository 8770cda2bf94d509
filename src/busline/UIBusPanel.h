#pragma once
#include <vector>

#include "platform/runtime/Component.h"
#include "platform/runtime/EventConnections.h"
#include "platform/runtime/ObjectPtr.h"

class RectTransform;
class Vehicle;

/// The HUD's stop panel: it slides in ("Open") when the bus stands in a
/// stop's bay, with a button for each of the bus's doors, the kneeling
/// button when the bus kneels and the platform button when it has a
/// wheelchair platform, and shows the first-stop hint. When the stop is
/// done it slides out ("Close") and, a second later, the camera leaves the
/// stop view (`OnBusStopCamChange`).
///
/// Its buttons are stop toggles (`UIButtonFunction`): a click, or the
/// matching desktop key, sends the door, kneel or ramp action; every frame
/// each toggle is set to what the bus is (a door open, kneeled, the ramp
/// out), so a press the bus refused shows as not done. Closing, the panel
/// hides its buttons.
class UIBusPanel : public Component {
public:
    static constexpr const char* kOpenState = "Open";
    static constexpr const char* kCloseState = "Close";
    static constexpr const char* kFirstStopTutorial = "FirstStop";
    /// Seconds from closing the panel to the camera change.
    static constexpr float kCameraChangeSeconds = 1.0f;

    /// The panel with its animation controller (the panel itself when unset).
    ObjectPtr<GameObject> _animator;
    ObjectPtr<GameObject> platformBtn;
    ObjectPtr<GameObject> hydraulicBtn;
    /// One button per possible door, in door order.
    std::vector<ObjectPtr<GameObject>> doorBtn;
    /// The bus drawn from its door side (front to the right): the shown
    /// door buttons are placed along it where the bus's doors are.
    ObjectPtr<RectTransform> doorTrack;
    /// What the panel shows, on while it is open (the panel's look stands
    /// in for its slide-in animation).
    ObjectPtr<GameObject> content;

    /// Where along the bus (0 the rear, 1 the front) each door stands, from
    /// the doors' places on the bus; evenly spread when they have none.
    static std::vector<float> DoorPlaces(const Vehicle& bus);

    /// Whether the panel is slid in (its last state was "Open").
    bool IsOpen() const { return isOpen_; }

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

    void HandleOnVehicleEnterBusStop(Vehicle* vehicle);
    void HandleOnBusStopDone(float time, int coins);

private:
    void Play(const char* state);
    void LayOutDoors(const Vehicle& bus);
    void ShowButtons(bool shown);
    Routine ChangeCam();

    bool isOpen_ = false;
    EventConnections connections_;
};
