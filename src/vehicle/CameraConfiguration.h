#pragma once
#include <optional>
#include <string_view>

#include "platform/runtime/Component.h"
#include "platform/runtime/ObjectPtr.h"
#include "vehicle/CameraValues.h"

/// One camera of a bus: the scene object it sits on is the camera's anchor
/// (its position and rotation), and its fields say how the main camera's
/// `VehicleCameraController` moves while it is the active one. Each bus
/// model carries a list of them (`Vehicle::cameras`), one for the garage and
/// one for its stops; the values are authored in the bus's content
/// (content/buses/<bus>.json, "cameras").
///
/// The in-cab look-around camera is the one whose object is named
/// "WheelPosition": it shows the driver's arms, the in-cab map and the
/// mirror, and the others the whole driver.
class CameraConfiguration : public Component, public CameraValues {
public:
    using Mode = CameraValues::Mode;

    /// The name of the in-cab view's anchor.
    static constexpr const char* kInsideName = "WheelPosition";

    /// The mode its content name stands for ("Fixed", "SmoothFollow"…).
    static std::optional<Mode> ModeNamed(std::string_view name);
    static const char* NameOf(Mode mode);

    /// `Fixed`: the object looked at (the anchor itself when unset).
    ObjectPtr<GameObject> target;
    /// `Fixed`: the preferred look-at point; `BusStopCam`: the orbited target.
    ObjectPtr<GameObject> targetLookAt;
    /// `Orbit`: an object turned when the player looks far to the side,
    /// about `cameraHandleRotAxis` by at most `cameraHandleMaxAngle`.
    ObjectPtr<GameObject> cameraHandle;

    /// The in-cab view: the anchor is named "WheelPosition".
    bool IsInside() const;
};
