#pragma once
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json_fwd.hpp>

class GameObject;
class Transform;

/// A level's course as its author wrote it (the "course" of
/// content/Levels/Level_<number>.json), and the course built from it: the
/// prefab "Levels/Level_<number>" that `Levels::LoadLevel` instantiates.
///
/// Every position is on the ground plane of the level's city, (x, z) in
/// metres; yaws in degrees, 0 along +z. A course has:
/// - "title", and "city" (the content path of the city it is driven in);
/// - "start": {"position", "yaw"}: where the bus stands and faces;
/// - "gates": [{"position", "yaw", "width"}] in the order they are passed,
///   each driven through along its yaw;
/// - "cones": [[x, z], …]: the cones the bus must not touch;
/// - "bay": {"position", "yaw", "width", "length", "parkingDifficulty"}: the
///   parking bay at the end (its yaw the way the bus faces parked);
/// - "pad": {"centre", "size"} (optional): the yard's asphalt;
/// - "route": [{"points": [[x, z], …], "reverse"}]: the way a driver takes,
///   leg by leg, each ending where the bus stands before the next (a
///   reversing leg is driven backwards); the autopilot drives it.
class LevelCourse {
public:
    static constexpr float kGateHeightMetres = 4.0f;
    static constexpr float kGateDepthMetres = 2.0f;
    static constexpr float kBayHeightMetres = 3.0f;
    static constexpr float kConeSizeMetres = 0.45f;
    static constexpr float kConeHeightMetres = 0.8f;
    static constexpr float kConeMassKilograms = 4.0f;
    /// How far a course may lie from the world's middle, metres.
    static constexpr float kMostMetres = 5000.0f;

    struct Gate {
        glm::vec2 position{0.0f};
        float yawDegrees = 0.0f;
        float widthMetres = 7.0f;
    };
    struct Bay {
        glm::vec2 position{0.0f};
        float yawDegrees = 0.0f;
        float widthMetres = 4.0f;
        float lengthMetres = 15.0f;
        int parkingDifficulty = 6;
    };
    struct Leg {
        std::vector<glm::vec2> points;
        bool reverse = false;
    };
    struct Course {
        std::string title;
        std::string city;
        glm::vec2 startPosition{0.0f};
        float startYawDegrees = 0.0f;
        std::vector<Gate> gates;
        std::vector<glm::vec2> cones;
        Bay bay;
        glm::vec2 padCentre{0.0f};
        glm::vec2 padSize{0.0f};
        std::vector<Leg> route;
    };

    /// Reads the course of a level asset; false with `error` naming the
    /// field when it is malformed.
    static bool Read(const nlohmann::json& level, const std::string& where, Course& course,
                     std::string& error);
    /// Reads the course of the asset "Levels/Level_<number>".
    static bool Load(int number, Course& course, std::string& error);
    /// Builds the course under `parent` (or as a root of the active scene):
    /// the root "Course" with the "Start" point, the gates (`LevelCheckpoint`
    /// on triggers tagged "Gate"), the cones (`Obstacle` on light bodies),
    /// the bay (`LevelFinish`) and the view that draws them; sets
    /// `Levels::levelCheckCheckpoints` to the number of gates.
    static GameObject* Build(const Course& course, Transform* parent = nullptr);
    /// Registers the courses' prefab builder ("Levels/").
    static void RegisterPrefab();
};
