#pragma once
#include "platform/runtime/Component.h"
#include "platform/runtime/EventConnections.h"
#include "platform/runtime/ObjectPtr.h"

class BusLine;
class Vehicle;

/// The HUD's fuel gauge, on its needle: the needle turns from 83° (empty,
/// pointing up-left) to −83° (full, up-right) about the screen normal as the
/// tank empties; below a tenth the low-fuel lamp lights and "BeepSmooth"
/// sounds, when the lamp comes on and every `kBeepSeconds` while it stays.
///
/// Handles `TruckEvents.OnFuelChangeAction` (the tank's share, 0…1); when
/// enabled and when a bus is selected it reads that bus's tank once.
class FuelDisplay : public Component {
public:
    static constexpr float kEmptyDegrees = 83.0f;
    static constexpr float kFullDegrees = -83.0f;
    /// Below this share the lamp is lit.
    static constexpr float kLowShare = 0.1f;
    /// Game seconds between two warning beeps while the lamp is lit.
    static constexpr float kBeepSeconds = 5.0f;
    static constexpr const char* kBeepGroup = "BeepSmooth";

    ObjectPtr<GameObject> fuelIcon;
    /// Not read.
    ObjectPtr<GameObject> trans;

    /// The needle's angle for a share of the tank, degrees.
    static float NeedleDegrees(float percent);

    void OnEnable() override;
    void OnDisable() override;

    void FuelChanged(float percent);
    void HandleOnBusLineSelected(BusLine*) {}
    void HandleOnVehicleSelected(Vehicle* vehicle);

private:
    void ReadTank(const Vehicle* bus);
    EventConnections connections_;
    /// When the last beep sounded, game seconds (-1: none yet).
    float lastBeepSeconds_ = -1.0f;
};
