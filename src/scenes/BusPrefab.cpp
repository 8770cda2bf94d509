/*
 * Turns bus models into prefabs and prefabs into object trees. RegisterAll reads the index, loads
 * each model and registers a closure that owns it; instantiating the prefab runs Build on that
 * stored model. Build takes the driveable body from VehicleFactory, then a chain of Add helpers
 * hangs the remaining parts below the root and records them in the Vehicle component, which they
 * share. The order of that chain matters: the body is marked first because children copy their
 * parent's layer, doors come before path points that link to them, and cameras are aimed last
 * because they may target any part.
 */
#include "scenes/BusPrefab.h"

#include <map>

#include <nlohmann/json.hpp>

#include "busline/TruckCheckpoint.h"
#include "persistence/SingleTruck.h"
#include "platform/animation/Animator.h"
#include "platform/physics/BoxCollider.h"
#include "platform/runtime/AwakeDeferral.h"
#include "platform/runtime/Debug.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Layers.h"
#include "platform/runtime/Resources.h"
#include "platform/runtime/SceneManager.h"
#include "platform/vehicle/VehicleFactory.h"
#include "platform/vehicle/Wheel.h"
#include "vehicle/BusDoorPoint.h"
#include "vehicle/BusModel.h"
#include "vehicle/BusPathPoints.h"
#include "vehicle/BusSeatPoint.h"
#include "vehicle/CameraConfiguration.h"
#include "vehicle/KerbDrag.h"
#include "vehicle/MirrorScript.h"
#include "vehicle/MobileCarController.h"
#include "vehicle/SteeringWheelKZ.h"
#include "vehicle/Vehicle.h"

namespace {

constexpr const char* kPlayerTag = "Player";

// A layer name that is not defined gives a negative number, which is replaced by layer 0 so that
// the object still has a valid layer.
int LayerNamed(const char* name) {
    const int layer = Layers::NameToLayer(name);
    return layer >= 0 ? layer : 0;
}

// The child copies its parent's layer at creation and does not follow later changes, so a parent's
// layer has to be set before children are added.
GameObject* Child(GameObject& parent, const std::string& name, const glm::vec3& position = {},
                  const glm::vec3& eulerDegrees = {}) {
    GameObject* child = GameObject::Create(name, parent.transform());
    child->transform().SetLocalPosition(position);
    child->transform().SetLocalEulerAngles(eulerDegrees);
    child->layer = parent.layer;
    return child;
}

GameObject* AnchorChild(GameObject& parent, const BusModel::Anchor& anchor) {
    return Child(parent, anchor.name, anchor.position, anchor.eulerDegrees);
}

// When the controller cannot be loaded the Animator is still added and returned, just without a
// controller, so the caller always gets a component to store.
Animator* AddAnimator(GameObject& object, std::string_view controller) {
    auto* animator = object.AddComponent<Animator>();
    if (std::optional<AnimatorController> loaded = BusPrefab::LoadAnimator(controller))
        animator->SetController(std::move(*loaded));
    return animator;
}

// The box centre becomes the position of a new child object, and the collider itself gets only the
// size. The layer is passed in because a sensor may need one other than its parent's.
BoxCollider* AddTrigger(GameObject& parent, const std::string& name, const BusModel::Box& box,
                        int layer) {
    GameObject* sensor = Child(parent, name, box.center);
    sensor->layer = layer;
    auto* trigger = sensor->AddComponent<BoxCollider>();
    trigger->SetSize(box.size);
    trigger->SetTrigger(true);
    return trigger;
}

// Has to run before the other helpers: they create children that inherit the root's layer. The
// body boxes already exist by then, made with the vehicle, so they are tagged and layered one by
// one here; a body without a "Colliders" object is left as it is.
void MarkBody(GameObject& root) {
    root.tag = kPlayerTag;
    root.layer = LayerNamed("Player");
    if (Transform* colliders = root.transform().Find("Colliders")) {
        for (int i = 0; i < colliders->ChildCount(); ++i) {
            GameObject* box = colliders->GetChild(i)->gameObject();
            box->tag = kPlayerTag;
            box->layer = root.layer;
        }
        colliders->gameObject()->layer = root.layer;
    }
}

// Name lookup used while the tree is being built, because the model links doors, seats and points
// by name. It lives only as long as Build. Looking up an unknown name with [] gives an empty
// pointer, not an error.
struct Interior {
    std::map<std::string, ObjectPtr<BusDoorPoint>> doors;
    std::map<std::string, ObjectPtr<BusSeatPoint>> seats;
    std::map<std::string, ObjectPtr<BusPathPoints>> points;
};

// Each door is recorded twice: in the Vehicle's list, in model order, and in the interior map,
// where path points find it by name. The platform's Animator is set only for models that have a
// platform.
void AddDoors(GameObject& root, const BusModel& model, Vehicle& bus, Interior& interior) {
    GameObject* folder = Child(root, "Doors");
    for (const BusModel::Door& door : model.doors) {
        GameObject* object = Child(*folder, door.name, door.position);
        auto* point = object->AddComponent<BusDoorPoint>();
        point->isForWheel = door.wheelchair;
        point->animator = AddAnimator(*object, "door");
        bus.doors.emplace_back(point);
        interior.doors[door.name] = point;
    }
    if (model.platform) {
        GameObject* platform = AnchorChild(root, *model.platform);
        bus.platform = AddAnimator(*platform, "platform");
    }
}

// Needs the door map filled by AddDoors, since path points and doors are linked to each other at
// the end.
void AddSeatsAndPaths(GameObject& root, const BusModel& model, Interior& interior) {
    GameObject* seats = Child(root, "Seats");
    for (const BusModel::Seat& seat : model.seats) {
        GameObject* object = Child(*seats, seat.name, seat.position, {0.0f, seat.yawDegrees, 0.0f});
        auto* point = object->AddComponent<BusSeatPoint>();
        point->forWheelChair = seat.wheelchair;
        interior.seats[seat.name] = point;
    }
    GameObject* paths = Child(root, "PathPoints");
    for (const BusModel::PathPoint& point : model.pathPoints)
        interior.points[point.name] =
            Child(*paths, point.name, point.position)->AddComponent<BusPathPoints>();
    // Links are resolved in a second pass, when every point exists. If A links to B and B to A, a
    // single pass would reach A's link before B had been created.
    for (const BusModel::PathPoint& point : model.pathPoints) {
        BusPathPoints& links = *interior.points[point.name];
        for (const std::string& name : point.links)
            links.pathPointsData.push_back(interior.points[name]);
        for (const std::string& name : point.seats)
            links.seatPointsData.push_back(interior.seats[name]);
        for (const std::string& name : point.doors)
            links.doorPointsData.push_back(interior.doors[name]);
    }
    // The reverse link, from a door to the point where it meets the walkable paths. It
    // dereferences the door's entry, so every model door must already be in the map.
    for (const BusModel::Door& door : model.doors)
        interior.doors[door.name]->pathPointData = interior.points[door.pathPoint];
}

void AddSensors(GameObject& root, const BusModel& model) {
    GameObject* sensors = Child(root, "Sensors");
    // Both stop-zone triggers use the root's layer and get a TruckCheckpoint. AddTrigger returns
    // the collider, so the object is found again by the name it was just given.
    for (auto [name, sensor] : {std::pair{"TruckCheckpointFront", model.frontSensor},
                                std::pair{"TruckCheckpointBack", model.backSensor}}) {
        AddTrigger(*sensors, name, sensor, root.layer);
        sensors->transform().Find(name)->gameObject()->AddComponent<TruckCheckpoint>();
    }
    AddTrigger(*sensors, "RedLightSensor", model.redLightSensor, LayerNamed("Trigger"));
}

// Creates the anchor and its settings but leaves the targets unset, as the parts they name may not
// exist yet.
CameraConfiguration* AddCamera(GameObject& folder, const BusModel::Camera& camera) {
    GameObject* anchor = AnchorChild(folder, camera.anchor);
    auto* configuration = anchor->AddComponent<CameraConfiguration>();
    // The cast assigns only the CameraValues base of the component, leaving its other fields, such
    // as the target pointers, untouched.
    static_cast<CameraValues&>(*configuration) = camera.values;
    return configuration;
}

/// The part of the bus at `path` below its root; none for an empty path,
/// logged when the bus has no such part.
GameObject* PartAt(GameObject& root, const std::string& path, const std::string& camera) {
    if (path.empty()) return nullptr;
    if (Transform* part = root.transform().Find(path)) return part->gameObject();
    Debug::LogError("Bus \"" + root.name + "\": camera \"" + camera + "\" names no part \"" + path +
                    "\"");
    return nullptr;
}

// Driving cameras are appended in model order, and AimCameras relies on that order to match each
// one with its model entry.
void AddCameras(GameObject& root, const BusModel& model, Vehicle& bus) {
    GameObject* cameras = Child(root, "Cameras");
    for (const BusModel::Anchor& point : model.cameraTargets)
        AnchorChild(*cameras, point);
    for (const BusModel::Camera& camera : model.cameras)
        bus.cameras.emplace_back(AddCamera(*cameras, camera));
    // The model is const, so a copy is taken to replace the authored anchor name with the fixed
    // one. The bus stop camera and the front anchor are handled the same way.
    BusModel::Camera garage = model.garageCamera;
    garage.anchor.name = "GarageCamera";
    bus.garageCamera = AddCamera(*cameras, garage);
    BusModel::Camera stop = model.busStopCamera;
    stop.anchor.name = "BusStopCamera";
    bus.busStopCamera = AddCamera(*cameras, stop);
    BusModel::Anchor front = model.cameraFront;
    front.name = "CameraFront";
    bus.cameraFrontPosition = AnchorChild(*cameras, front);
}

/// The cameras' targets, once every part of the bus exists.
void AimCameras(GameObject& root, const BusModel& model, Vehicle& bus) {
    // Two parallel lists, model cameras and built cameras, filled in the same order: driving
    // cameras, garage, bus stop. With two driving cameras, index 2 is the garage and index 3 the
    // bus stop in both.
    std::vector<const BusModel::Camera*> authored;
    for (const BusModel::Camera& camera : model.cameras)
        authored.push_back(&camera);
    authored.push_back(&model.garageCamera);
    authored.push_back(&model.busStopCamera);
    std::vector<CameraConfiguration*> built;
    for (const ObjectPtr<CameraConfiguration>& camera : bus.cameras)
        built.push_back(camera.Get());
    built.push_back(bus.garageCamera.Get());
    built.push_back(bus.busStopCamera.Get());
    // The loop runs over the model's list and indexes the built one, so bus.cameras must hold
    // exactly one entry per model camera.
    for (std::size_t i = 0; i < authored.size(); ++i) {
        const BusModel::Camera& from = *authored[i];
        CameraConfiguration& to = *built[i];
        const std::string& name = to.gameObject()->name;
        // Paths are resolved against finished object names, so a model refers to "SteeringWheel"
        // or "DriverSeat" even if its anchor was named differently.
        to.target = PartAt(root, from.target, name);
        to.targetLookAt = PartAt(root, from.targetLookAt, name);
        to.cameraHandle = PartAt(root, from.cameraHandle, name);
    }
}

// With a list in `each`, every lamp starts switched off and is recorded separately, so lamps can
// be switched one at a time. Without it they stay active and are reachable through the returned
// group.
GameObject* LampGroup(GameObject& lights, const char* name,
                      const std::vector<BusModel::Anchor>& lamps,
                      std::vector<ObjectPtr<GameObject>>* each = nullptr) {
    GameObject* group = Child(lights, name);
    for (const BusModel::Anchor& lamp : lamps) {
        GameObject* object = AnchorChild(*group, lamp);
        if (!each) continue;
        object->SetActive(false);
        each->emplace_back(object);
    }
    return group;
}

void AddLights(GameObject& root, const BusModel& model, Vehicle& bus) {
    GameObject* lights = Child(root, "Lights");
    LampGroup(*lights, "Head", model.lamps.head);
    LampGroup(*lights, "Rear", model.lamps.rear);
    LampGroup(*lights, "Brake", model.lamps.brake);
    GameObject* reverse = LampGroup(*lights, "Reverse", model.lamps.reverse);
    // The reversing lamps are switched as a whole: the group object is turned off and stored,
    // while the lamps inside keep their own active state.
    reverse->SetActive(false);
    bus.revLights = reverse;
    LampGroup(*lights, "IndicatorsLeft", model.lamps.indicatorsLeft, &bus.leftTurnLights);
    LampGroup(*lights, "IndicatorsRight", model.lamps.indicatorsRight, &bus.rightTurnLights);
}

// Takes the input controller as well, because the steering wheel in the cab is tied to it. Anchors
// are created under their authored names and then renamed to the fixed ones.
void AddCab(GameObject& root, const BusModel& model, Vehicle& bus, MobileCarController& input) {
    GameObject* cab = Child(root, "Cab");
    GameObject* wheelObject = AnchorChild(*cab, model.steeringWheel);
    wheelObject->name = "SteeringWheel";
    auto* cabWheel = wheelObject->AddComponent<SteeringWheelKZ>();
    cabWheel->carController = &input;
    bus.wheel = cabWheel;
    GameObject* seat = AnchorChild(*cab, model.driverSeat);
    seat->name = "DriverSeat";
    GameObject* arms = Child(*seat, "DriverArms");
    // Arms and full driver model are separate objects with an Animator each, both loading the same
    // "driver" controller.
    AddAnimator(*arms, "driver");
    bus.driverArms = arms;
    GameObject* driver = Child(*seat, "DriverModel");
    AddAnimator(*driver, "driver");
    bus.driverModel = driver;
}

void AddBodyParts(GameObject& root, const BusModel& model, Vehicle& bus) {
    GameObject* windshield = AnchorChild(root, model.windshield);
    windshield->name = "Windshield";
    bus.windshield = windshield;
    GameObject* wipers = AnchorChild(root, model.wipers);
    wipers->name = "Wipers";
    bus.wipers = AddAnimator(*wipers, "wipers");
    GameObject* mirror = AnchorChild(root, model.mirror);
    mirror->name = "Mirror";
    // The script's mirror field points to the very object it sits on.
    mirror->AddComponent<MirrorScript>()->mirror = mirror;
    bus.mirror = mirror;
    // These three markers hang at fixed heights of 6, 4 and 4.5 above the root's origin, the same
    // for every model whatever its size.
    bus.mapIcon = Child(root, "MapIcon", glm::vec3(0.0f, 6.0f, 0.0f));
    bus.shadowProjector = Child(root, "ShadowProjector", glm::vec3(0.0f, 4.0f, 0.0f));
    bus.arrow = Child(root, "Arrow", glm::vec3(0.0f, 4.5f, 0.0f));
}

// Picks out wheels the factory has already built, so it adds no objects. A bus that cannot be
// lowered keeps an empty list.
void AddKneelingWheels(GameObject& root, const BusModel& model, Vehicle& bus) {
    Transform* wheels = root.transform().Find("Wheels");
    if (!wheels || !model.canBeLowered) return;
    for (const std::string& name : model.tuning.kneelingWheels) {
        Transform* wheelObject = wheels->Find(name);
        // A name with no matching object, or an object without a Wheel, gives null and is skipped
        // silently.
        if (Wheel* movable =
                wheelObject ? wheelObject->gameObject()->GetComponent<Wheel>() : nullptr)
            bus.movableWheels.emplace_back(movable);
    }
}

}  // namespace

// Returns null when no scene is active or when the factory cannot build the vehicle; nothing has
// been added to a parent by then.
GameObject* BusPrefab::Build(const BusModel& model, Transform* parent) {
    Scene* scene = SceneManager::GetActiveScene();
    if (!scene) {
        Debug::LogError("Bus \"" + model.name + "\" not built: no scene is loaded");
        return nullptr;
    }
    // Must come before the factory call and last to the end: components are added first and wired
    // later, with camera targets set in the final step.
    AwakeDeferral deferral;
    GameObject* root = VehicleFactory::Build(model.tuning, *scene);
    if (!root) return nullptr;
    root->name = model.name;
    if (parent) root->transform().SetParent(parent, false);
    MarkBody(*root);
    auto* input = root->AddComponent<MobileCarController>();
    input->maxSpeed = model.maxSpeedKmh;
    // The controller starts disabled, so a newly built bus does not respond to driving input until
    // other code enables it.
    input->SetEnabled(false);
    auto* bus = root->AddComponent<Vehicle>();
    root->AddComponent<KerbDrag>();
    bus->canBeLowered = model.canBeLowered;
    bus->engine = root;
    bus->vehicleCtrl = input;
    bus->truckObject = SingleTruck::Load(model.catalogue);
    Interior interior;
    AddDoors(*root, model, *bus, interior);
    AddSeatsAndPaths(*root, model, interior);
    AddSensors(*root, model);
    AddCameras(*root, model, *bus);
    AddLights(*root, model, *bus);
    AddCab(*root, model, *bus, *input);
    AddBodyParts(*root, model, *bus);
    AddKneelingWheels(*root, model, *bus);
    // Kept last, since a camera may look at a part made by any of the steps above.
    AimCameras(*root, model, *bus);
    return root;
}

std::optional<AnimatorController> BusPrefab::LoadAnimator(std::string_view name) {
    const nlohmann::json* all = Resources::LoadJson(kAnimatorsPath);
    const std::string key(name);
    // The key is tested before it is read, because [] on a const JSON object requires the key to
    // exist. The earlier checks guard that test in turn.
    if (!all || !all->is_object() || !all->contains(key)) {
        Debug::LogError("Bus animation \"" + key + "\" is missing from content/" + kAnimatorsPath +
                        ".json");
        return std::nullopt;
    }
    std::string error;
    std::optional<AnimatorController> controller = AnimatorController::FromJson((*all)[key], error);
    // Missing and malformed controllers are both logged here, so callers need only check for an
    // empty result.
    if (!controller) Debug::LogError("Bus animation \"" + key + "\": " + error);
    return controller;
}

// One bad entry does not stop the rest: with three buses listed and one failing to load, two are
// registered and 2 is returned. A missing or misshapen index gives 0.
int BusPrefab::RegisterAll() {
    const nlohmann::json* index = Resources::LoadJson(kIndexPath);
    if (!index || !index->is_object() || !index->contains("buses") ||
        !(*index)["buses"].is_array()) {
        Debug::LogError(std::string("No buses: content/") + kIndexPath +
                        ".json lacks a \"buses\" list");
        return 0;
    }
    int registered = 0;
    for (const nlohmann::json& entry : (*index)["buses"]) {
        // Declared inside the loop so that each entry starts with an empty message. An entry that
        // is not a string never reaches Load, and the empty text then selects "not a content
        // path".
        std::string error;
        std::optional<BusModel> model =
            entry.is_string() ? BusModel::Load(entry.get<std::string>(), error) : std::nullopt;
        if (!model) {
            Debug::LogError("Bus model skipped: " + (error.empty() ? "not a content path" : error));
            continue;
        }
        // The path uses the model's own name, not its index entry: a model named "bus1" becomes
        // "TrucksPrefabs/bus1". It is built before the model is moved into the closure below.
        const std::string path = kPrefabFolder + model->name;
        Resources::RegisterPrefab(path,
                                  [bus = std::move(*model)](std::string_view, Transform* parent) {
                                      // The closure keeps its model and passes it by reference, so
                                      // the same prefab can be instantiated repeatedly; the
                                      // requested path is ignored.
                                      return Build(bus, parent);
                                  });
        ++registered;
    }
    return registered;
}
