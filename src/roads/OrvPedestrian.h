#pragma once
#include <string>

#include "platform/runtime/Component.h"
#include "platform/runtime/ObjectPtr.h"

class OrvPedestrianWaypoint;
class OrvPedestrianWaypoints;
class Transform;

/// A pedestrian walking its group's loop of waypoints.
///
/// How it works, every frame: far from the camera (beyond 120 m, or beyond
/// 60 m and more than 80 degrees off the camera's view) the pedestrian
/// stops its walk animation and does nothing more; otherwise it walks: it
/// looks at its waypoint, steps forward, and takes the next waypoint once
/// nearer than `targetDistance`.
///
/// `speed` is the step of a 1/60 s frame × 2: the step is scaled by the
/// frame time, so pedestrians walk equally fast at any frame rate and stand
/// still while the game is paused.
class OrvPedestrian : public Component {
public:
    /// The walk animation as the renderer plays it.
    struct LegacyAnimation {
        std::string clip;
        /// Playback speed of `clip`.
        float speed = 1.0f;
        bool playing = false;
    };

    /// The walk clip.
    static constexpr const char* kWalkClip = "standard_walk_legacy";

    /// Metres per 1/60 s frame × 2 (see above).
    float speed = 1.0f;
    /// Authored; not used.
    float rotateSpeed = 1.0f;
    /// Distance at which a waypoint counts as reached, metres.
    float targetDistance = 1.0f;
    bool isActive = false;
    ObjectPtr<OrvPedestrianWaypoint> _target;
    ObjectPtr<OrvPedestrianWaypoints> _waypoints;
    /// Height at start; not reapplied.
    float constatntY = 0.0f;
    LegacyAnimation _anim;
    /// The camera's transform, cached.
    ObjectPtr<Transform> camTrans;

    /// Joins `group`, sets the walk's speed and starts walking. Called by
    /// the group when it is enabled.
    void Init(OrvPedestrianWaypoints& group);
    void Update() override;

private:
    bool FarFromCamera();
    void Walk();
};
