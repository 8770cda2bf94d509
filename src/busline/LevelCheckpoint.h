#pragma once
#include "platform/runtime/Component.h"
#include "platform/runtime/Event.h"
#include "platform/runtime/EventConnections.h"

class Collider;
class GameObject;
class Transform;

/// One gate of a level's course, on the gate's trigger. Gates are driven
/// through in order (`checkpointPostion`, from 1) and along the gate's
/// forward axis.
///
/// How it works. Before its first frame and on a level restart the gate
/// forgets what was passed and shows itself when it is among the first
/// `visibleCheckpoints` gates. When one of the bus's stop sensors
/// (`TruckCheckpoint`) enters it from behind, facing along the gate, and it
/// is the next gate, it raises `OnLevelCheckpointTriggerEnter`; a bus
/// driven or reversed through the other way, or a gate out of order, raises
/// nothing. Every gate counts the
/// gates passed and shows itself only while it is one of the next
/// `visibleCheckpoints`. A hidden gate has its trigger and its posts off.
class LevelCheckpoint : public Component {
public:
    /// The tag of gate triggers (not the bays' "Objective": a gate is no
    /// stop).
    static constexpr const char* kTag = "Gate";
    /// The name of the child holding the gate's drawn posts and banner.
    static constexpr const char* kPostsName = "Posts";

    /// Raised with the gate passed.
    static inline Event<GameObject*> OnLevelCheckpointTriggerEnter;

    int checkPointCounter = 0;
    int visibleCheckpoints = 3;
    /// The gate's place in the course, from 1.
    int checkpointPostion = 1;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnTriggerEnter(Collider& other) override;

    void HandleOnResetLevel();
    void HandleOnLevelCheckpointTriggerEnter(GameObject* gate);

    /// Whether the gate is shown (its trigger on).
    bool IsShown() const { return shown_; }
    /// Whether `sensor`, entering `gate`, passes it the right way: facing
    /// along the gate and coming from behind it (a bus reversing through
    /// from the far side faces along it too).
    static bool PassesTheRightWay(const Transform& sensor, const Transform& gate);

private:
    void Show(bool shown);
    bool shown_ = true;
    EventConnections connections_;
};
