/*
 * Casts the rays a route-map driver looks out with and tells from each hit whether it is a vehicle
 * and who drives it. Every ray goes through Cast, which picks the layers and clears the hit on a
 * miss, so IsVehicle and DriverOf can take a null collider as nothing met. Tags and drivers are
 * looked for on the collider's object and on its body's, since a collider may sit below the object
 * that carries them.
 */
#include "roads/detail/RouteMapRays.h"

#include <array>
#include <string_view>

#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Layers.h"
#include "roads/VehicleAIControl.h"

namespace RouteMapRays {

namespace {

constexpr std::array<std::string_view, 5> kVehicleTags = {"Player", "Truck", "Trailer", "NPC",
                                                          "TrailerCarCollisions"};

bool Tagged(const GameObject& object) {
    for (std::string_view tag : kVehicleTags)
        if (object.CompareTag(tag)) return true;
    return false;
}

LayerMask RayLayers() {
    // Looked up at the first ray and then kept, so the layers need their names by then.
    static const std::uint32_t ground = Layers::GetMask({"Ground", "Kerb"});
    return LayerMask{Physics::kDefaultRaycastLayers & ~ground};
}

bool Cast(const glm::vec3& origin, const glm::vec3& direction, float length, RaycastHit& hit) {
    // Directions come in unnormalised (f + 0.45 s r is about 1.1 long); normalising makes `length`
    // true metres along the ray.
    if (Physics::Raycast(origin, glm::normalize(direction), hit, length, RayLayers())) return true;
    hit = RaycastHit{};
    return false;
}

const GameObject* OwnerOf(const RaycastHit& hit) {
    if (hit.rigidbody) return hit.rigidbody->gameObject();
    return hit.collider ? hit.collider->gameObject() : nullptr;
}

}  // namespace

bool IsVehicle(const RaycastHit& hit) {
    if (!hit.collider) return false;
    if (Tagged(*hit.collider->gameObject())) return true;
    return hit.rigidbody && Tagged(*hit.rigidbody->gameObject());
}

VehicleAIControl* DriverOf(const RaycastHit& hit) {
    if (!hit.collider) return nullptr;
    if (auto* own = hit.collider->gameObject()->GetComponent<VehicleAIControl>()) return own;
    const GameObject* owner = OwnerOf(hit);
    return owner ? owner->GetComponent<VehicleAIControl>() : nullptr;
}

bool CastFront(const Transform& car, float length, RaycastHit& hit) {
    // The hit distance counts from 3 m ahead of the car's position, so a hit at 5 m lies 8 m ahead
    // of it.
    const glm::vec3 f = car.Forward();
    return Cast(car.Position() + 3.0f * f + 0.5f * car.Up(), f, length, hit);
}

bool CastSide(const Transform& car, bool right, float length, RaycastHit& hit) {
    const float s = right ? 1.0f : -1.0f;
    const glm::vec3 f = car.Forward();
    const glm::vec3 r = car.Right();
    return Cast(car.Position() + 0.7f * s * r + 3.0f * f + 0.5f * car.Up(), f + 0.45f * s * r,
                length, hit);
}

Ahead CarAhead(const Transform& car, float collisionDetectionDistance) {
    Ahead ahead;
    RaycastHit hit;
    if (!CastFront(car, 4.0f * collisionDetectionDistance, hit)) return ahead;
    const GameObject* owner = OwnerOf(hit);
    // Anything else, such as a truck, ends the ray too but leaves `ahead` empty; a car beyond it
    // is not looked for.
    const bool car_or_bus = hit.collider->gameObject()->CompareTag("Player") ||
                            hit.collider->gameObject()->CompareTag("NPC") ||
                            (owner && (owner->CompareTag("Player") || owner->CompareTag("NPC")));
    if (!car_or_bus) return ahead;
    ahead.hit = true;
    ahead.body = hit.rigidbody;
    ahead.driver = DriverOf(hit);
    return ahead;
}

bool SideBlocked(const Transform& car, bool left) {
    const float s = left ? -1.0f : 1.0f;
    const glm::vec3 p = car.Position();
    const glm::vec3 f = car.Forward();
    const glm::vec3 r = car.Right();
    const glm::vec3 u = car.Up();
    struct Ray {
        glm::vec3 origin;
        glm::vec3 direction;
        float length;
    };
    // The 0.45 rays lean 24 degrees off the car's axis, the 1.2 rays 50 degrees: 15 m of the first
    // reach 13.7 m ahead and 6.2 m aside, of the second 9.6 m and 11.5 m.
    const glm::vec3 ahead = p + 0.2f * s * r + 3.0f * f + 0.5f * u;
    const glm::vec3 behind = p + 0.2f * s * r - 3.0f * f + 0.5f * u;
    const std::array<Ray, 6> rays = {{
        // Lifted to the bodies' height: along the road surface they would pass under every car.
        {p + 1.5f * f + s * r + 0.5f * u, s * r, 13.0f},
        {p - 1.5f * f + s * r + 0.5f * u, s * r, 13.0f},
        {ahead, f + 0.45f * s * r, 15.0f},
        {ahead, f + 1.2f * s * r, 15.0f},
        {behind, -f + 0.45f * s * r, 10.0f},
        {behind, -f + 1.2f * s * r, 10.0f},
    }};
    for (const Ray& ray : rays) {
        RaycastHit hit;
        // Only the first thing a ray meets counts: a wall hides the car behind it from that ray.
        if (Cast(ray.origin, ray.direction, ray.length, hit) && IsVehicle(hit)) return true;
    }
    return false;
}

}  // namespace RouteMapRays
