#pragma once
#include <cstdint>

#include <glm/glm.hpp>

#include "platform/runtime/Component.h"
#include "platform/runtime/Layers.h"
#include "platform/runtime/ObjectPtr.h"

class OrvAIWaypoints;

/// A waypoint mover: drives its object round a loop of waypoints,
/// accelerating to `maxSpeed`, and brakes to a stop for anything ahead.
///
/// How it works, every frame: a capsule of radius 1, from 4 m to
/// `collisionDistance` ahead at 1 m height, is swept `collisionDistance`
/// forward against `mask`; a hit stops `isMoving`, a clear way lets a
/// waiting mover go again. While active it takes the next waypoint once
/// nearer than `wayPointDistance`, eases its speed (up by `maxAcceleration`,
/// down by `maxBreak` per second; at 0 it waits), turns towards the
/// waypoint and moves forward. At creation it stops contacts between the
/// layers "NPC" and "Ground" (level cars ride on their own colliders).
/// "restartMover" (sent by AICar::Restart) starts the loop again.
class OrvAIController : public Component {
public:
    /// The animator parameter the speed is written to.
    static constexpr const char* kSpeedParameter = "Speed";

    ObjectPtr<OrvAIWaypoints> waypoints;
    /// The first waypoint.
    int wayPointNumber = 0;
    /// Distance at which a waypoint counts as reached, metres.
    float wayPointDistance = 5.0f;
    /// Length of the look-ahead, metres.
    float collisionDistance = 5.0f;
    /// m/s, per second (turn blend rate), m/s² and m/s².
    float maxSpeed = 1.0f;
    float maxTurnSpeed = 1.0f;
    float maxAcceleration = 1.0f;
    float maxBreak = 1.0f;
    float currentSpeed = 0.0f;
    /// Authoring visual only.
    float angle = 0.0f;
    bool isActive = true;
    bool isMoving = true;
    bool isWaiting = false;
    int currentWaypoint = 0;
    /// Layers that block the way (8, 9, 10, 11 and 13, set at creation).
    LayerMask mask = LayerMask::Nothing();
    glm::vec3 targetPosition{0.0f};
    /// Hash of the animator parameter "Speed" and the value written to it.
    std::uint32_t m_SpeedId = 0;
    float animatorSpeed = 0.0f;

    void Awake() override;
    void Update() override;
    /// Back to waypoint `wayPointNumber`.
    void restartMover();

private:
    void CheckCollision();
    void CheckWaypoint();
    void Move();
    bool WaypointPosition(int index, glm::vec3& out) const;
};
