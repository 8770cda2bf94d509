/*
 * Walks a pedestrian in straight lines from waypoint to waypoint, or rests it while the camera is
 * far off. Init must come first, because Walk does nothing without a group. A rest leaves the
 * target alone, so the walk resumes towards the same waypoint.
 */
#include "roads/OrvPedestrian.h"

#include "platform/runtime/GameObject.h"
#include "platform/runtime/Time.h"
#include "roads/OrvPedestrianWaypoint.h"
#include "roads/OrvPedestrianWaypoints.h"
#include "roads/detail/RoadMath.h"
#include "roads/detail/TrafficHooks.h"

namespace {
/// Beyond this the pedestrian always rests, metres.
constexpr float kRestDistance = 120.0f;
/// Beyond this it rests when off the camera's view by more than kOffViewDegrees.
constexpr float kRestOffViewDistance = 60.0f;
constexpr float kOffViewDegrees = 80.0f;
/// The walk animation plays this many times faster than `speed`.
constexpr float kWalkAnimationRate = 6.0f;
/// The frame `speed` is measured in, seconds.
constexpr float kReferenceFrameSeconds = 1.0f / 60.0f;
}  // namespace

void OrvPedestrian::Init(OrvPedestrianWaypoints& group) {
    _waypoints = &group;
    _anim.clip = kWalkClip;
    _anim.speed = kWalkAnimationRate * speed;
    _anim.playing = true;
    isActive = true;
    constatntY = transform().Position().y;
}

// Without a camera the answer is false, so the pedestrian keeps walking. At 70 m it rests when 90
// degrees off the view but walks when straight ahead; at 130 m it rests in either case.
bool OrvPedestrian::FarFromCamera() {
    if (!camTrans) camTrans = TrafficDetail::MainCamera();
    if (!camTrans) return false;
    const glm::vec3 toMe = transform().Position() - camTrans->Position();
    const float d = glm::length(toMe);
    return d > kRestDistance ||
           (d > kRestOffViewDistance &&
            RoadMath::AngleDegrees(camTrans->Forward(), toMe) > kOffViewDegrees);
}

void OrvPedestrian::Update() {
    if (FarFromCamera()) {
        isActive = false;
        _anim.playing = false;
    } else if (!isActive) {
        isActive = true;
        _anim.clip = kWalkClip;
        _anim.playing = true;
    }
    if (isActive) Walk();
}

void OrvPedestrian::Walk() {
    if (!_waypoints) return;
    if (!_target) _target = _waypoints->GetFirstPoint(*this);
    if (!_target) return;
    const glm::vec3 goal = _target->transform().Position();
    if (glm::length(goal - transform().Position()) > 0.0f) transform().LookAt(goal);
    // With speed 0.04, a 1/30 s frame gives 0.04 × 0.5 × 2 = 0.04 m, twice the step of a 1/60 s
    // frame.
    const float step = speed * 0.5f * Time::DeltaTime() / kReferenceFrameSeconds;
    transform().Translate(glm::vec3(0.0f, 0.0f, step));
    // A null result makes the next Walk start again from the nearest waypoint.
    if (glm::length(goal - transform().Position()) < targetDistance)
        _target = _waypoints->GetNextPoint(_target.Get());
}
