/*
 * Assembles a vehicle as a tree of objects from a VehicleTuning. The entry points that take JSON
 * or a content path parse it first, log and return null on failure, and otherwise hand the result
 * to the typed Build. That one creates the root and adds the body, the drivetrain, the wheels and
 * then the remaining components, while waking is held back. The helpers copy values without
 * judging them; ranges are checked when a tuning is parsed.
 */
#include "platform/vehicle/VehicleFactory.h"

#include <string>

#include <nlohmann/json.hpp>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/RaycastVehicle.h"
#include "platform/physics/Rigidbody.h"
#include "platform/runtime/AwakeDeferral.h"
#include "platform/runtime/Debug.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Scene.h"
#include "platform/vehicle/CarDynamics.h"
#include "platform/vehicle/Drivetrain.h"
#include "platform/vehicle/FuelTank.h"
#include "platform/vehicle/SoundController.h"
#include "platform/vehicle/VehicleTuning.h"
#include "platform/vehicle/Wheel.h"

namespace {

void AddBody(GameObject& root, const VehicleTuning& t) {
    auto* body = root.AddComponent<Rigidbody>();
    body->SetMass(t.mass);
    body->SetCenterOfMass(t.centerOfMass);
    GameObject* colliders = GameObject::Create("Colliders", root.transform());
    for (std::size_t i = 0; i < t.body.size(); ++i) {
        // Each box gets an object of its own because its offset is carried by that object's local
        // position.
        GameObject* box = GameObject::Create("Body" + std::to_string(i), colliders->transform());
        box->transform().SetLocalPosition(t.body[i].center);
        box->AddComponent<BoxCollider>()->SetSize(t.body[i].size);
    }
}

void AddDrivetrain(GameObject& root, const VehicleTuning& t) {
    auto* drivetrain = root.AddComponent<Drivetrain>();
    CarEngine& engine = drivetrain->engine;
    // Drivetrain::Awake takes the starting engine speed from idleRpm, so this has to be set before
    // the component wakes.
    engine.idleRpm = t.idleRpm;
    engine.maxRpm = t.maxRpm;
    engine.frictionTorque = t.frictionTorque;
    // CarEngine comes with a default curve; without clearing it the tuned points would be appended
    // behind it and the rpm order would break.
    engine.torqueCurve.clear();
    for (const auto& point : t.torqueCurve)
        engine.torqueCurve.push_back({point.rpm, point.torque});
    drivetrain->gearRatios = t.gearRatios;
    drivetrain->finalDriveRatio = t.finalDriveRatio;
    drivetrain->efficiency = t.efficiency;
    drivetrain->automatic = t.automatic;
    drivetrain->shiftUpRpm = t.shiftUpRpm;
    drivetrain->shiftDownRpm = t.shiftDownRpm;
    drivetrain->shiftSeconds = t.shiftSeconds;
    drivetrain->launchRpm = t.launchRpm;
    // Comes after gearRatios, whose size limits the gear, and after shiftSeconds, which times the
    // shift. A start gear of 2 equals the drivetrain's initial gear and does nothing; another one
    // begins a shift, so the drive is cut for the first shiftSeconds.
    drivetrain->SetGear(t.startGear);
    // The engine is started by default, so only a false value has an effect here: Awake then
    // leaves the speed at 0.
    drivetrain->SetEngineStarted(t.engineStarted);
}

void AddWheel(Transform& parent, const VehicleTuning::Axle& axle, const char* side, float x) {
    // The kneeling wheel names of a tuning are checked against this same pattern, axle name plus
    // "Left" or "Right", so the two must change together.
    GameObject* object = GameObject::Create(axle.name + side, parent);
    object->transform().SetLocalPosition(glm::vec3(x, axle.height, axle.z));
    auto* wheel = object->AddComponent<Wheel>();
    wheel->radius = axle.radius;
    wheel->width = axle.width;
    wheel->steerable = axle.steerable;
    wheel->steerRatio = axle.steerRatio;
    wheel->powered = axle.powered;
    wheel->brakeTorque = axle.brakeTorque;
    wheel->handbrakeTorque = axle.handbrakeTorque;
    wheel->suspensionTravel = axle.suspensionTravel;
    wheel->suspensionRate = axle.suspensionRate;
    wheel->bumpRate = axle.bumpRate;
    wheel->reboundRate = axle.reboundRate;
    wheel->grip = axle.grip;
    wheel->rollInfluence = axle.rollInfluence;
}

void AddWheels(GameObject& root, const VehicleTuning& t) {
    GameObject* wheels = GameObject::Create("Wheels", root.transform());
    for (const VehicleTuning::Axle& axle : t.axles) {
        // Half the track to either side of the centre line: a track of 2 m puts the wheels at x =
        // -1 and x = 1.
        AddWheel(wheels->transform(), axle, "Left", -axle.track * 0.5f);
        AddWheel(wheels->transform(), axle, "Right", axle.track * 0.5f);
    }
}

void AddParts(GameObject& root, const VehicleTuning& t) {
    auto* tank = root.AddComponent<FuelTank>();
    tank->tankCapacity = t.fuelCapacity;
    // The component has its own default fill, so the level must be set along with the capacity for
    // a new vehicle to start full.
    tank->currentFuel = t.fuelCapacity;
    tank->idleConsumption = t.idleConsumption;
    tank->consumptionPerKwh = t.consumptionPerKwh;
    auto* sound = root.AddComponent<SoundController>();
    sound->engineMinPitch = t.engineMinPitch;
    sound->engineMaxPitch = t.engineMaxPitch;
    root.AddComponent<RaycastVehicle>();
    auto* dynamics = root.AddComponent<CarDynamics>();
    dynamics->maxSteeringAngle = t.maxSteeringAngle;
    dynamics->steerSpeed = t.steerSpeed;
    dynamics->dragArea = t.dragArea;
    dynamics->rollingResistance = t.rollingResistance;
}

}  // namespace

GameObject* VehicleFactory::Build(const VehicleTuning& tuning, Scene& scene,
                                  const glm::vec3& position, const glm::quat& rotation) {
    // Every part exists before the first of them wakes up.
    AwakeDeferral deferral;
    // The fallback covers tunings filled in by code as well as JSON whose name is an empty string,
    // which the parser keeps.
    GameObject* root = scene.CreateGameObject(tuning.name.empty() ? "Vehicle" : tuning.name);
    root->transform().SetPositionAndRotation(position, rotation);
    AddBody(*root, tuning);
    AddDrivetrain(*root, tuning);
    AddWheels(*root, tuning);
    AddParts(*root, tuning);
    return root;
}

GameObject* VehicleFactory::Build(const nlohmann::json& tuning, Scene& scene,
                                  const glm::vec3& position, const glm::quat& rotation) {
    std::string error;
    const std::optional<VehicleTuning> parsed = VehicleTuning::FromJson(tuning, error);
    // Parsing is finished before anything is created, so a malformed tuning leaves no half-built
    // vehicle in the scene.
    if (!parsed) {
        Debug::LogError("Vehicle not built, its tuning is malformed: " + error);
        return nullptr;
    }
    // The argument is now a VehicleTuning, so this picks the typed overload and does not recurse.
    return Build(*parsed, scene, position, rotation);
}

GameObject* VehicleFactory::BuildFromContent(std::string_view path, Scene& scene,
                                             const glm::vec3& position, const glm::quat& rotation) {
    std::string error;
    const std::optional<VehicleTuning> parsed = VehicleTuning::Load(path, error);
    // The message comes from Load and tells either that the content cannot be read or what is
    // wrong in it.
    if (!parsed) {
        Debug::LogError("Vehicle not built: " + error);
        return nullptr;
    }
    return Build(*parsed, scene, position, rotation);
}
