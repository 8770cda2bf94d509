/*
 * Advances a distance along a lane each frame, places the object there and rolls its wheels to
 * match.
 */
#include "demo/LaneFollower.h"

#include "platform/math/Rotations.h"
#include "platform/runtime/Time.h"
#include "platform/runtime/Transform.h"

namespace {
constexpr float kEndMarginMetres = 5.0f;
}

void LaneFollower::Update() {
    distance += speedMps * Time::DeltaTime();
    // On a 100 m lane, passing 95 m restarts at 5 m.
    if (distance > lane.Length() - kEndMarginMetres) distance = kEndMarginMetres;
    Place();
    // The angle is distance over radius; the floor keeps a zero radius from dividing by zero.
    wheelDegrees_ +=
        glm::degrees(speedMps * Time::DeltaTime() / std::max(wheelRadiusMetres, 0.05f));
    for (Transform* wheel : wheels)
        wheel->SetLocalRotation(Rotations::Euler(wheelDegrees_, 0, 0));
}

void LaneFollower::Place() {
    transform().SetPosition(lane.PointAt(distance));
    transform().SetRotation(Rotations::LookRotation(lane.DirectionAt(distance)));
}
