#pragma once
#include <glm/glm.hpp>

#include "hubs/PedalTypes.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/EventConnections.h"
#include "platform/runtime/ObjectPtr.h"

class GameController;
class GameObject;
class SingleLevel;
class Vehicle;

/// The referee of a level being played, on the scene object "Levels" with
/// `Levels`: it builds the level's course, runs the game controller's
/// status machine through the level and keeps the player's result.
///
/// How it works. `Begin` builds the course of a level (its gates, cones and
/// bay, and the "Start" point the bus stands at) and restarts the game
/// (`GameController.restartGame`: status START). The first throttle press
/// makes it RUNNING; while it runs the level clock (the game controller's
/// `time`) counts, the HUD's timer shows the seconds left until the level's
/// last star time and, outside the exam, the star row the stars still to
/// be won. Each gate passed counts in `gameCheckpoints`; a knock into
/// anything but the ground loses the level (LOST_COLLISION), a red light
/// costs 3 s (`GameController.redLight`), and the time running out loses it
/// (LOST_TIME_ELAPSED). The parked bus (`LevelFinish.OnParkingCompleted`)
/// is ON POSITION, and 3 s later the level is WON: the stars its time
/// earned, the badges, the score, the next level unlocked and a mode whose
/// stars are now reached are stored once, never lowering what a better run
/// stored. A restart puts the bus back at the start and every obstacle back
/// in place, and builds the next level's course when the level changed.
class LevelPlay : public Component {
public:
    static constexpr float kFinishPoints = 1000.0f;
    static constexpr float kPointsPerSecondLeft = 10.0f;
    static constexpr float kPointsPerCollision = 100.0f;
    static constexpr float kPointsPerRedLight = 50.0f;
    /// The name of the course's child the bus starts at (its forward axis
    /// the way the bus faces).
    static constexpr const char* kStartName = "Start";

    /// The level being played and its course.
    SingleLevel* level = nullptr;
    ObjectPtr<GameObject> course;
    glm::vec3 startPosition{0.0f};
    float startYawDegrees = 0.0f;
    /// Red lights run in this attempt.
    int redLights = 0;
    /// Knocks in this attempt (each object once).
    int knocks = 0;

    /// Builds `lvl`'s course (replacing one built before), makes it the
    /// level in play and restarts the game. False, logged, when the course
    /// cannot be built.
    bool Begin(SingleLevel& lvl);

    /// The stars a finish now would earn (0 in the exam).
    int StarsNow() const;
    /// The score of a finish after `seconds`.
    int ScoreFor(float seconds) const;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void HandleOnLevelCheckpointTriggerEnter(GameObject* gate);
    void HandleOnParkingCompleted();
    void HandleOnResetLevel();
    void HandleOnVehicleCollision(Vehicle* vehicle);
    void HandleOnVehicleLightTicket(Vehicle* vehicle);
    /// The first throttle press, whichever control pressed it, starts the
    /// level.
    void HandleOnPedalPressAction(PedalTypes pedal);

private:
    bool BuildCourse(SingleLevel& lvl);
    void PlaceBus();
    void RunClock(GameController& game);
    void Record(const GameController& game);
    static void UnlockModesByStars();

    bool placePending_ = false;
    bool recorded_ = false;
    int starsShown_ = -1;
    EventConnections connections_;
};
