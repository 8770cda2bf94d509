#pragma once
#include <vector>

#include "platform/runtime/Component.h"
#include "platform/runtime/Event.h"
#include "platform/runtime/EventConnections.h"
#include "platform/runtime/ObjectPtr.h"
#include "platform/runtime/Routine.h"

class Collider;
class GameObject;

/// The parking bay at the end of a level's course, on the bay's trigger.
///
/// How it works. The bus carries points tagged "Check" round its body; the
/// bay counts those inside it (`vehiclePointsCounter`) and the gates passed
/// (`levelCheckpointsCounter`). When `parkingDifficulty` points are inside,
/// it waits 3 s; if they still are, and every gate of the scene was passed,
/// it raises `OnParkingCompleted`. A level restart empties both counts (the
/// bus put back at the start leaves the bay without counting as leaving
/// it).
class LevelFinish : public Component {
public:
    static constexpr const char* kCheckTag = "Check";
    static constexpr float kSettleSeconds = 3.0f;

    static inline Event<> OnParkingCompleted;

    int vehiclePointsCounter = 0;
    int levelCheckpointsCounter = 0;
    /// How many of the bus's "Check" points must be inside the bay.
    int parkingDifficulty = 6;

    void OnEnable() override;
    void OnDisable() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

    void HandleOnResetLevel();
    void HandleOnLevelCheckpointTriggerEnter(GameObject* gate);

    /// The gates of the loaded scenes.
    static int GatesInScene();

private:
    Routine CheckParking();
    std::vector<ObjectPtr<Collider>> inside_;
    EventConnections connections_;
};
