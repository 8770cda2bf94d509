#pragma once
#include <string>

#include "platform/runtime/Component.h"
#include "platform/runtime/EventConnections.h"
#include "platform/runtime/ObjectPtr.h"

class Drivetrain;
class Rigidbody;
class Text;
class Vehicle;

/// The HUD's speedometer: once a second (of game time) the bus's speed in
/// the player's units, a whole number (halves to the even neighbour)
/// followed by a space, and the units label beside it ("KM/H", "MP/H").
///
/// How it works: when enabled, and whenever a bus is selected, it takes the
/// game controller's bus, the physics body of its `engine` and its
/// drivetrain and (re)starts the timed routine `CheckSpeed`; it applies the
/// units setting when enabled and on every settings change.
class SpeedDisplay : public Component {
public:
    static constexpr float kKmhPerMps = 3.6f;
    static constexpr float kMphPerMps = 2.237f;
    /// Game seconds between readings.
    static constexpr float kPeriodSeconds = 1.0f;

    /// Metres per second to display units.
    float factor = kKmhPerMps;
    /// Not read.
    float absVelo = 0.0f;
    std::string unitsLabel = "KM/H";
    ObjectPtr<Vehicle> currentTruck;
    ObjectPtr<Rigidbody> currentTruckRig;
    /// Not read beyond being taken.
    ObjectPtr<Drivetrain> drivetrain;
    ObjectPtr<Text> speed;
    ObjectPtr<Text> speedUnits;

    /// The speed text of `speedMps` at `unitsPerMps`: "50 " for 13.9 m/s in km/h.
    static std::string SpeedText(float speedMps, float unitsPerMps);

    void OnEnable() override;
    void OnDisable() override;

    /// Units from the settings: km → 3.6 and "KM/H", otherwise 2.237 and "MP/H".
    void GameSettingsChanged();
    void HandleOnVehicleSelected(Vehicle* vehicle);

private:
    void TakeBus();
    Routine CheckSpeed();
    EventConnections connections_;
};
