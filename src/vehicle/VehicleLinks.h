#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

class GameObject;
class Material;
class Vehicle;

/// The calls that the player's bus and its controls make into other parts
/// of the game: the audio package's sound groups and the sound manager's
/// clips, the traffic light on a stop line, the achievements, the garage's
/// spawn point, the passengers riding the bus and the renderer's materials.
///
/// Each link is a plain function object; its default treats the other side
/// as absent (silence, no red light, no garage, nobody aboard, nothing
/// drawn). The owner wires its links when it comes up, e.g. the traffic
/// lights:
///     VehicleLinks::showsRedLight = [](const GameObject& stopLine) { ... };
/// Tests set links to drive a case and call `Reset()` afterwards.
class VehicleLinks {
public:
    struct Pose {
        glm::vec3 position{0.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    };

    /// Plays an audio group once ("Beep", "Horn") at a volume 0…1.
    static inline std::function<void(const std::string& group, float volume)> playSoundGroup;
    /// Stops what an audio bus plays ("Beep").
    static inline std::function<void(const std::string& bus)> stopAudioBus;
    /// Plays one of the sound manager's clips once ("door").
    static inline std::function<void(const std::string& clip)> playClip;
    /// Whether the traffic light of the crossroad on `stopLine`'s parent
    /// shows red; absent: false.
    static inline std::function<bool(const GameObject& stopLine)> showsRedLight;
    /// Asks the achievements to re-check an event ("distance").
    static inline std::function<void(const std::string& event)> checkAchievement;
    /// Where the garage puts the bus back after a line; absent: nothing.
    static inline std::function<std::optional<Pose>()> garageSpawnPoint;
    /// Passengers (BusNPC components) below the bus; absent: 0.
    static inline std::function<int(const Vehicle&)> passengersAboard;
    /// Gives the renderer on `object` a material (null: none).
    static inline std::function<void(GameObject& object, const std::shared_ptr<Material>&)>
        setMaterial;

    // --- guarded calls -------------------------------------------------------
    static void PlaySoundGroup(const std::string& group, float volume);
    static void StopAudioBus(const std::string& bus);
    static void PlayClip(const std::string& clip);
    static bool ShowsRedLight(const GameObject& stopLine);
    static void CheckAchievement(const std::string& event);
    static std::optional<Pose> GarageSpawnPoint();
    static int PassengersAboard(const Vehicle& vehicle);
    static void SetMaterial(GameObject& object, const std::shared_ptr<Material>& material);

    /// Every link back to its "absent" default.
    static void Reset();
};
