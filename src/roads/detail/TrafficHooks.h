#pragma once
#include <functional>

#include <glm/glm.hpp>

class GameObject;
class Rigidbody;
class Transform;

/// Where the traffic code meets parts of the game that are built elsewhere:
/// the main camera and the player's bus. A target once found is kept while
/// it exists and is active, so the many calls of a physics step cost one
/// search.
namespace TrafficDetail {

/// The main camera's transform (the active object tagged "MainCamera"), or
/// null. Spawn zones and pedestrians look through it.
Transform* MainCamera();

/// The player's current bus as the AI cars see it (the game controller's
/// current vehicle, else the first active Vehicle of the scenes): its
/// transform and its rigid body (on the bus, else the first below it).
/// Both null without a bus.
struct BusView {
    Transform* transform = nullptr;
    Rigidbody* body = nullptr;
    /// Position of the body (or the transform), metres.
    glm::vec3 Position() const;
    /// Velocity of the body, m/s (zero without one).
    glm::vec3 Velocity() const;
};
BusView CurrentBus();

/// Makes sure the project's layers and tags are named (content/project.json),
/// as traffic content names its layers ("NPC", "Player"…).
void EnsureProjectLayers();

/// Forgets the cached lookups (a test that swaps the camera or the bus
/// while the old one is still active).
void ForgetCachedLookups();

/// Whether the collider's object, or the object of the body it belongs
/// to, carries one of the vehicle tags "Player", "Trailer", "Truck", "NPC".
bool HasVehicleTag(const GameObject& object);
/// Whether the object (or its body's object) is tagged "Trailer" or "Truck".
bool HasTruckTag(const GameObject& object);

/// Whether a sphere of `radius` swept `distance` metres from `origin` along
/// `direction` touches a solid collider whose object passes `accept`,
/// colliders already overlapping the start included (a plain cast would
/// skip those, and would stop at the first collider of any kind).
bool SweptSphereTouches(const glm::vec3& origin, float radius, const glm::vec3& direction,
                        float distance, const std::function<bool(const GameObject&)>& accept);

}  // namespace TrafficDetail
