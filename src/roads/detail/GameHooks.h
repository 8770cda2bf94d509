#pragma once

class Transform;
class Vehicle;

/// Where the road code meets parts of the game that are not built yet.
namespace RoadDetail {

/// The player's current bus. Until the game controller holds it, this is
/// the first active `Vehicle` of the loaded scenes; null when there is none.
Vehicle* CurrentVehicle();

/// The transform of `vehicle`'s scene object.
Transform& VehicleTransform(Vehicle& vehicle);

/// The transform of the main camera (the active object tagged
/// "MainCamera"), or null.
Transform* MainCameraTransform();

}  // namespace RoadDetail
