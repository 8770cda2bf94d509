#pragma once
#include <glm/glm.hpp>

#include "platform/physics/RaycastHit.h"

class Rigidbody;
class Transform;
class VehicleAIControl;

/// The rays a route-map driver (VehicleAIControl) looks out with. Rays run
/// from the car's position, `f`, `r`, `u` being its forward, right and up
/// vectors; they see every layer but the ground and the kerbs (rays along
/// the road surface would graze it). A vehicle is an object tagged "Player",
/// "Truck", "Trailer", "NPC" or "TrailerCarCollisions" (or below a body so
/// tagged).
namespace RouteMapRays {

/// Whether the hit is a vehicle.
bool IsVehicle(const RaycastHit& hit);
/// The route-map driver of the hit vehicle, or null (the bus, scenery).
VehicleAIControl* DriverOf(const RaycastHit& hit);

/// The front ray: from position + 3 f + u / 2 along f, `length` metres.
/// False (and a cleared hit) when it hits nothing.
bool CastFront(const Transform& car, float length, RaycastHit& hit);
/// A side ray: from position + 0.7 s r + 3 f + u / 2 along f + 0.45 s r,
/// `length` metres long (s = +1 right, −1 left).
bool CastSide(const Transform& car, bool right, float length, RaycastHit& hit);

/// What lies ahead in the lane for a lane change: the front ray 4 C long,
/// a hit counting only on the bus or a car ("Player", "NPC").
struct Ahead {
    bool hit = false;
    /// The hit's body and its route-map driver (null for the bus).
    Rigidbody* body = nullptr;
    VehicleAIControl* driver = nullptr;
};
Ahead CarAhead(const Transform& car, float collisionDetectionDistance);

/// The six rays of the side check; true when one of them, in order, hits a
/// vehicle first.
bool SideBlocked(const Transform& car, bool left);

}  // namespace RouteMapRays
