#pragma once
#include <string_view>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json_fwd.hpp>

class GameObject;
class Scene;
struct VehicleTuning;

/// Builds a drivable vehicle from its physics tuning.
///
/// The vehicle is a root object named after the tuning, carrying the
/// Rigidbody, CarDynamics, Drivetrain (with its engine), FuelTank (full),
/// SoundController and RaycastVehicle, with children "Colliders" (one box
/// collider object per body box: "Body0", "Body1"…) and "Wheels" (one
/// object per wheel, "<axle>Left" / "<axle>Right", at the wheel's centre at
/// rest). No car controller is added: the caller adds the one that drives it
/// (the bus's input controller, an AiCarController…). The root's origin is
/// on the ground under the body, so a vehicle placed on a road stands on it.
class VehicleFactory {
public:
    /// Builds in `scene` at the given pose; null (with a logged error naming
    /// the field) for a malformed tuning.
    static GameObject* Build(const nlohmann::json& tuning, Scene& scene,
                             const glm::vec3& position = glm::vec3(0.0f),
                             const glm::quat& rotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    static GameObject* Build(const VehicleTuning& tuning, Scene& scene,
                             const glm::vec3& position = glm::vec3(0.0f),
                             const glm::quat& rotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    /// Builds from content/<path>.json ("vehicles/citybus12").
    static GameObject* BuildFromContent(std::string_view path, Scene& scene,
                                        const glm::vec3& position = glm::vec3(0.0f),
                                        const glm::quat& rotation = glm::quat(1.0f, 0.0f, 0.0f,
                                                                              0.0f));
};
