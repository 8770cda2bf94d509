#pragma once
#include <string>
#include <vector>

#include "platform/runtime/Component.h"
#include "platform/runtime/ObjectPtr.h"

class GameObject;
class Obstacle;
class SingleLevel;

/// The level mode's scene object "Levels": the obstacles of the course in
/// the scene, how many gates the course has, and where the courses are.
/// Its state is the class's own (one course is played at a time).
class Levels : public Component {
public:
    static constexpr const char* kObjectName = "Levels";

    /// The obstacles registered in the scene.
    static inline std::vector<ObjectPtr<Obstacle>> obstacles;
    /// The gates of the course: what `GameController.uiStopEngine` asks of
    /// the checkpoints passed.
    static inline int levelCheckCheckpoints = 0;
    /// Courses are the prefabs `levelResourcesPatch` + "_" + number.
    static inline std::string levelResourcesPatch = "Levels/Level";

    /// Builds the course of `lvl` (the prefab of its number); null, logged,
    /// when there is none.
    static GameObject* LoadLevel(const SingleLevel& lvl);
    /// The prefab path of a level's course.
    static std::string CoursePath(const SingleLevel& lvl);
    static void addObstalce(Obstacle* ob);
    static void removeObstacle(Obstacle* ob);
    /// Puts every registered obstacle back.
    static void restart();
    /// Whether a `Levels` object is in the loaded scenes (the level mode is
    /// being played).
    static bool InScene();
    /// Forgets the registered obstacles and the gate count (tests).
    static void Reset();
};
