/*
 * Offers scene queries and physics settings as static calls that forward to the current physics
 * world. Each query first turns its layer mask and trigger option into a QueryFilter, then hands
 * it to the world's query object. Sphere and capsule casts also build a temporary Bullet shape and
 * share one sweep routine. Layer-collision settings go to Layers instead and do not involve the
 * world.
 */
#include "platform/physics/Physics.h"

#include <algorithm>

#include "platform/math/Rotations.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/detail/WorldImpl.h"

namespace {

// Fetched on each call instead of cached, so no reference is kept here between calls.
WorldImpl& World() {
    return PhysicsWorld::Instance().Impl();
}

QueryFilter Filter(LayerMask mask, QueryTriggerInteraction triggers) {
    QueryFilter filter;
    filter.mask = mask;
    // UseGlobal is resolved anew for each query, so SetQueriesHitTriggers affects the very next
    // one. Ignore matches neither clause and gives false.
    filter.hitTriggers =
        triggers == QueryTriggerInteraction::Collide ||
        (triggers == QueryTriggerInteraction::UseGlobal && World().queriesHitTriggers);
    return filter;
}

}  // namespace

void Physics::IgnoreLayerCollision(int a, int b, bool ignore) {
    Layers::IgnoreLayerCollision(a, b, ignore);
}

bool Physics::GetIgnoreLayerCollision(int a, int b) {
    return Layers::GetIgnoreLayerCollision(a, b);
}

glm::vec3 Physics::Gravity() {
    return World().Gravity();
}

void Physics::SetGravity(const glm::vec3& gravity) {
    World().SetGravity(gravity);
}

bool Physics::QueriesHitTriggers() {
    return World().queriesHitTriggers;
}

void Physics::SetQueriesHitTriggers(bool hit) {
    World().queriesHitTriggers = hit;
}

void Physics::SyncTransforms() {
    World().SyncTransforms();
}

bool Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit,
                      float maxDistance, LayerMask layerMask, QueryTriggerInteraction triggers) {
    const QueryFilter filter = Filter(layerMask, triggers);
    return World().Queries().Raycast(origin, direction, maxDistance, filter, hit);
}

bool Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                      LayerMask layerMask, QueryTriggerInteraction triggers) {
    RaycastHit hit;
    // Passing hit selects the overload above, so this does not call itself; the hit details are
    // then dropped.
    return Raycast(origin, direction, hit, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(const glm::vec3& origin, const glm::vec3& direction,
                                            float maxDistance, LayerMask layerMask,
                                            QueryTriggerInteraction triggers) {
    const QueryFilter filter = Filter(layerMask, triggers);
    return World().Queries().RaycastAll(origin, direction, maxDistance, filter);
}

bool Physics::SphereCast(const glm::vec3& origin, float radius, const glm::vec3& direction,
                         RaycastHit& hit, float maxDistance, LayerMask layerMask,
                         QueryTriggerInteraction triggers) {
    const QueryFilter filter = Filter(layerMask, triggers);
    // A zero or negative radius is raised to 0.1 mm, so the shape never degenerates. It lives on
    // the stack and is valid only for this sweep.
    const btSphereShape sphere(std::max(radius, 1.0e-4f));
    // A sphere looks the same from every side, so the identity rotation will do.
    return World().Queries().Sweep(sphere, origin, glm::quat(1.0f, 0.0f, 0.0f, 0.0f), direction,
                                   maxDistance, filter, hit);
}

bool Physics::CapsuleCast(const glm::vec3& point1, const glm::vec3& point2, float radius,
                          const glm::vec3& direction, RaycastHit& hit, float maxDistance,
                          LayerMask layerMask, QueryTriggerInteraction triggers) {
    const glm::vec3 axis = point2 - point1;
    const float length = glm::length(axis);
    // Bullet's capsule stands along local y, so turn +y onto the line between the points. When the
    // points coincide there is no direction to normalise, and identity avoids dividing by zero.
    const glm::quat rotation = length > 1.0e-6f
                                   ? Rotations::FromToRotation(glm::vec3(0, 1, 0), axis / length)
                                   : glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    const QueryFilter filter = Filter(layerMask, triggers);
    // Bullet takes the distance between the end-sphere centres, not the full length, so length
    // goes in unchanged: points 2 m apart with radius 0.5 make a capsule 3 m tall.
    const btCapsuleShape capsule(std::max(radius, 1.0e-4f), length);
    // The shape's origin is its middle, so the sweep starts from the midpoint: (0, 0, 0) and (0,
    // 2, 0) give (0, 1, 0).
    return World().Queries().Sweep(capsule, (point1 + point2) * 0.5f, rotation, direction,
                                   maxDistance, filter, hit);
}

std::vector<Collider*> Physics::OverlapSphere(const glm::vec3& position, float radius,
                                              LayerMask layerMask,
                                              QueryTriggerInteraction triggers) {
    const QueryFilter filter = Filter(layerMask, triggers);
    return World().Queries().OverlapSphere(position, radius, filter, false);
}

bool Physics::CheckSphere(const glm::vec3& position, float radius, LayerMask layerMask,
                          QueryTriggerInteraction triggers) {
    const QueryFilter filter = Filter(layerMask, triggers);
    // Only whether the list is empty matters here, not which colliders it holds.
    return !World().Queries().OverlapSphere(position, radius, filter, true).empty();
}
