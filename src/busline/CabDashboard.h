#pragma once
#include <string>

#include <glm/glm.hpp>

#include "platform/runtime/Component.h"
#include "platform/runtime/EventConnections.h"
#include "platform/runtime/ObjectPtr.h"

class Image;
class Text;
class Transform;
class Vehicle;

/// The bus's dashboard as the driver sees it in the cab: a speedometer and
/// a rev counter with needles, the fuel needle, and the lamps of the
/// indicators, the headlights (dipped and full), the doors, the kneeling and
/// the wheelchair platform, with the speed in figures and the time of day.
/// It reads the bus every frame, so its needles and lamps show what the
/// bus does (the HUD's speedometer figures change once a second; a needle
/// moves as the bus does).
///
/// Shown while the view is inside the cab (`GameEvents.OnVehicleCameraChange`),
/// when it stands in for the HUD's instrument cluster (`hudCluster`, hidden
/// meanwhile); the bus read is the game controller's current one.
class CabDashboard : public Component {
public:
    /// The speedometer's full scale: 120 km/h, 80 mph.
    static constexpr float kFullKmh = 120.0f;
    static constexpr float kFullMph = 80.0f;
    /// The rev counter's full scale, revolutions a minute.
    static constexpr float kFullRpm = 3000.0f;
    /// A needle's sweep either side of straight up, degrees (positive turns
    /// it to the left, towards zero).
    static constexpr float kSweepDegrees = 135.0f;
    static constexpr glm::vec4 kLampOff{0.45f, 0.5f, 0.58f, 0.35f};
    static constexpr glm::vec4 kIndicatorOn{0.3f, 0.95f, 0.4f, 1.0f};
    static constexpr glm::vec4 kDippedOn{0.35f, 0.9f, 0.45f, 1.0f};
    static constexpr glm::vec4 kFullBeamOn{0.35f, 0.6f, 1.0f, 1.0f};
    static constexpr glm::vec4 kStopLampOn{1.0f, 0.75f, 0.2f, 1.0f};

    /// What the lamps show.
    struct Lamps {
        bool left = false;
        bool right = false;
        bool dipped = false;
        bool fullBeam = false;
        bool doors = false;
        bool kneel = false;
        bool platform = false;
    };

    ObjectPtr<GameObject> panel;
    ObjectPtr<GameObject> hudCluster;
    ObjectPtr<Transform> speedNeedle;
    ObjectPtr<Transform> rpmNeedle;
    ObjectPtr<Transform> fuelNeedle;
    ObjectPtr<Text> speedText;
    ObjectPtr<Text> unitsText;
    ObjectPtr<Text> scaleText;
    ObjectPtr<Image> leftLamp;
    ObjectPtr<Image> rightLamp;
    ObjectPtr<Image> lightsLamp;
    ObjectPtr<Image> doorsLamp;
    ObjectPtr<Image> kneelLamp;
    ObjectPtr<Image> platformLamp;

    /// The needle's angle on a 270° dial for `value` of `fullScale`
    /// (kSweepDegrees at 0, −kSweepDegrees at full scale and beyond).
    static float NeedleDegrees(float value, float fullScale);
    /// The speedometer's needle for `speedMps` in the units of `km`.
    static float SpeedNeedleDegrees(float speedMps, bool km);
    /// The lamps `bus` lights.
    static Lamps LampsOf(const Vehicle& bus);

    /// Builds the dashboard, hidden, at the bottom of `canvas` in the slot of
    /// `cluster` (the HUD's instruments, hidden while the dashboard shows).
    static CabDashboard& Build(Transform& canvas, GameObject* cluster);

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

    void HandleOnVehicleCameraChange(bool isInside);

private:
    void Read(const Vehicle& bus);
    EventConnections connections_;
    bool inside_ = false;
};
