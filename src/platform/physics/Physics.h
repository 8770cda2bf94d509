#pragma once
#include <cstdint>
#include <limits>
#include <vector>

#include <glm/glm.hpp>

#include "platform/physics/RaycastHit.h"
#include "platform/runtime/Layers.h"

class Collider;

/// Whether a query reports trigger colliders.
enum class QueryTriggerInteraction {
    UseGlobal,  ///< as `Physics::QueriesHitTriggers()` says (default: no)
    Ignore,
    Collide
};

/// Scene queries and global physics settings of the running Engine.
///
/// Queries see the world as of the last physics step, plus colliders
/// registered or removed since; a Transform moved since the last step is
/// seen after `SyncTransforms()` or the next step. Every query takes a layer
/// mask (colliders on other layers are skipped) and a trigger option. Casts
/// do not report colliders that already overlap the shape at its start; use
/// `OverlapSphere` / `CheckSphere` for those. Directions need not be unit
/// length; a zero direction finds nothing.
class Physics {
public:
    /// Every layer but "Ignore Raycast" (layer 2): the default of casts.
    static constexpr std::uint32_t kDefaultRaycastLayers = ~(1u << 2);
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    /// Sets whether colliders on layers `a` and `b` ignore each other: no
    /// contacts and no trigger callbacks between them (the project's
    /// layer-collision matrix, kept in `Layers`).
    static void IgnoreLayerCollision(int a, int b, bool ignore = true);
    static bool GetIgnoreLayerCollision(int a, int b);

    /// Gravity in m/s², default (0, −9.81, 0).
    static glm::vec3 Gravity();
    static void SetGravity(const glm::vec3& gravity);
    /// What `QueryTriggerInteraction::UseGlobal` means; default false.
    static bool QueriesHitTriggers();
    static void SetQueriesHitTriggers(bool hit);
    /// Pushes Transform changes to the physics world now, for queries.
    static void SyncTransforms();

    /// The nearest collider along the ray, within `maxDistance` metres.
    static bool Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit,
                        float maxDistance = kInfinity,
                        LayerMask layerMask = LayerMask{kDefaultRaycastLayers},
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const glm::vec3& origin, const glm::vec3& direction,
                        float maxDistance = kInfinity,
                        LayerMask layerMask = LayerMask{kDefaultRaycastLayers},
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// Every collider along the ray, nearest first.
    static std::vector<RaycastHit> RaycastAll(
        const glm::vec3& origin, const glm::vec3& direction, float maxDistance = kInfinity,
        LayerMask layerMask = LayerMask{kDefaultRaycastLayers},
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    /// Sweeps a sphere of `radius` from `origin` along `direction`.
    static bool SphereCast(const glm::vec3& origin, float radius, const glm::vec3& direction,
                           RaycastHit& hit, float maxDistance = kInfinity,
                           LayerMask layerMask = LayerMask{kDefaultRaycastLayers},
                           QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// Sweeps a capsule whose end spheres are centred on `point1` and `point2`.
    static bool CapsuleCast(const glm::vec3& point1, const glm::vec3& point2, float radius,
                            const glm::vec3& direction, RaycastHit& hit,
                            float maxDistance = kInfinity,
                            LayerMask layerMask = LayerMask{kDefaultRaycastLayers},
                            QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    /// Every collider touching or inside the sphere, in registration order.
    static std::vector<Collider*> OverlapSphere(
        const glm::vec3& position, float radius, LayerMask layerMask = LayerMask::Everything(),
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// Whether any collider touches or is inside the sphere.
    static bool CheckSphere(const glm::vec3& position, float radius,
                            LayerMask layerMask = LayerMask{kDefaultRaycastLayers},
                            QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
};
