/*
 * Steers an object along a loop of waypoints and stops it for obstacles. Each Update first looks
 * ahead, which sets the flags, then picks the target and moves. Three flags carry the state:
 * losing `isMoving` starts the braking, and at standstill Move swaps `isActive` for `isWaiting`,
 * until a clear look-ahead turns all three round again.
 */
#include "roads/OrvAIController.h"

#include <algorithm>

#include "platform/math/Rotations.h"
#include "platform/physics/Physics.h"
#include "platform/runtime/Debug.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Time.h"
#include "roads/OrvAIWaypoint.h"
#include "roads/OrvAIWaypoints.h"

namespace {

constexpr float kCapsuleRadius = 1.0f;
constexpr float kCapsuleHeight = 1.0f;
/// The capsule starts this far ahead of the mover, metres.
constexpr float kCapsuleNearEnd = 4.0f;
/// The animator's "Speed" is the speed divided by this.
constexpr float kAnimatorSpeedDivisor = 5.0f;
/// Layers of the look-ahead: NPC, Ground, Player, Building, StreetCollider.
constexpr std::uint32_t kBlockingLayers =
    (1u << 8) | (1u << 9) | (1u << 10) | (1u << 11) | (1u << 13);

// FNV-1a hash in 32 bits, with the multiplication wrapping. The cast keeps characters above 127
// from being sign-extended.
std::uint32_t NameHash(const char* text) {
    std::uint32_t hash = 2166136261u;
    for (const char* c = text; *c; ++c)
        hash = (hash ^ static_cast<std::uint8_t>(*c)) * 16777619u;
    return hash;
}

}  // namespace

void OrvAIController::Awake() {
    m_SpeedId = NameHash(kSpeedParameter);
    const int npc = Layers::NameToLayer("NPC");
    const int ground = Layers::NameToLayer("Ground");
    if (npc >= 0 && ground >= 0) Physics::IgnoreLayerCollision(npc, ground);
    currentWaypoint = wayPointNumber;
    // Replaces whatever mask was set before.
    mask = LayerMask{kBlockingLayers};
    if (!WaypointPosition(currentWaypoint, targetPosition))
        Debug::LogWarning("Wrong Waypoints Configuration");
    RegisterMessage("restartMover", [this] { restartMover(); });
}

// Leaves `out` untouched on failure, so callers keep their previous target.
bool OrvAIController::WaypointPosition(int index, glm::vec3& out) const {
    if (!waypoints || index < 0 || index >= static_cast<int>(waypoints->waypoints.size()))
        return false;
    const ObjectPtr<OrvAIWaypoint>& waypoint =
        waypoints->waypoints[static_cast<std::size_t>(index)];
    if (!waypoint) return false;
    out = waypoint->transform().Position();
    return true;
}

void OrvAIController::Update() {
    // Runs for an inactive mover too, since this check is what wakes it.
    CheckCollision();
    if (!isActive) return;
    CheckWaypoint();
    Move();
}

void OrvAIController::CheckCollision() {
    const Transform& t = transform();
    const glm::vec3 up = t.Up() * kCapsuleHeight;
    const glm::vec3 forward = t.Forward();
    const glm::vec3 nearEnd = t.Position() + up + forward * kCapsuleNearEnd;
    // With `collisionDistance` 5 the capsule spans 4 to 5 m ahead, and the sweep carries its far
    // end to 10 m.
    const glm::vec3 farEnd = t.Position() + up + forward * collisionDistance;
    RaycastHit hit;
    if (Physics::CapsuleCast(nearEnd, farEnd, kCapsuleRadius, forward, hit, collisionDistance,
                             mask)) {
        isMoving = false;
    } else if (isWaiting) {
        // Reached only from standstill: a mover that has begun to brake comes to a full stop
        // before it goes again, even if the way clears earlier.
        isActive = true;
        isWaiting = false;
        isMoving = true;
    }
}

void OrvAIController::CheckWaypoint() {
    if (!waypoints || waypoints->waypoints.empty()) return;
    if (glm::length(targetPosition - transform().Position()) >= wayPointDistance) return;
    // Wraps round: of four waypoints, 3 is followed by 0.
    currentWaypoint = (currentWaypoint + 1) % static_cast<int>(waypoints->waypoints.size());
    WaypointPosition(currentWaypoint, targetPosition);
}

void OrvAIController::Move() {
    const float dt = Time::DeltaTime();
    currentSpeed = std::max(currentSpeed, 0.0f);
    if (isMoving) {
        currentSpeed = std::min(maxSpeed, currentSpeed + maxAcceleration * dt);
    } else {
        currentSpeed -= maxBreak * dt;
        if (currentSpeed <= 0.0f) {
            currentSpeed = 0.0f;
            isActive = false;
            isWaiting = true;
        }
    }
    animatorSpeed = currentSpeed / kAnimatorSpeedDivisor;
    // Leaves before the turn, so a standing mover does not rotate on the spot.
    if (currentSpeed <= 0.0f) return;
    Transform& t = transform();
    const glm::vec3 toTarget = targetPosition - t.Position();
    // A zero vector has no direction to look in.
    if (glm::length(toTarget) > 0.0f) {
        // The blend is capped at 1 so that a long frame cannot overshoot: 0.1 s at turn speed 2
        // blends by 0.2.
        t.SetRotation(Rotations::Slerp(t.Rotation(), Rotations::LookRotation(toTarget),
                                       std::min(1.0f, dt * maxTurnSpeed)));
    }
    t.Translate(glm::vec3(0.0f, 0.0f, currentSpeed * dt));
}

// Changes the target only; position, speed and flags stay, so a waiting mover still waits for a
// clear way.
void OrvAIController::restartMover() {
    currentWaypoint = wayPointNumber;
    WaypointPosition(currentWaypoint, targetPosition);
}
