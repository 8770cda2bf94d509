/*
 * Assembles a pooled traffic car as one inactive object tree. BuildFromContent loads a template
 * and hands it to Build, which has VehicleFactory make the physical vehicle from the tuning and
 * then adds the controller, driver, marker, look and lamps. The driver kind decides the branch: a
 * city car takes its ray geometry from the template, while a route map car gets blinkers and the
 * other driver. Layer and tag are applied near the end, once the whole tree exists.
 */
#include "roads/TrafficCarFactory.h"

#include "platform/runtime/Debug.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Layers.h"
#include "platform/runtime/Scene.h"
#include "platform/vehicle/AiCarController.h"
#include "platform/vehicle/VehicleFactory.h"
#include "roads/AILights.h"
#include "roads/AITrafficCar.h"
#include "roads/LightLamp.h"
#include "roads/TrafficCarLook.h"
#include "roads/TrafficCarTemplate.h"
#include "roads/VehicleAIControl.h"
#include "roads/VehicleAIControlHigh.h"
#include "roads/detail/TrafficHooks.h"

namespace {

// Walks the object and its children recursively. A negative layer, the result of a failed name
// lookup, leaves the layers as they are but still sets the tag.
void SetLayerAndTag(GameObject& object, int layer) {
    if (layer >= 0) object.layer = layer;
    object.tag = "NPC";
    for (int i = 0; i < object.ChildCount(); ++i)
        SetLayerAndTag(*object.Child(i), layer);
}

void AddLamps(Transform& lamps, const std::vector<glm::vec3>& at, const char* kind) {
    // The index becomes part of the name, so two head lamps are "Head0" and "Head1". An empty list
    // adds nothing.
    for (std::size_t i = 0; i < at.size(); ++i) {
        GameObject* lamp = GameObject::Create(kind + std::to_string(i), lamps);
        lamp->transform().SetLocalPosition(at[i]);
        lamp->AddComponent<LightLamp>();
    }
}

void SetUpDriver(VehicleAIControlHigh& driver, const TrafficCarTemplate::Driver& d) {
    driver.raycastArcCenter = d.raycastArcCenter;
    driver.raycastArcRadius = d.raycastArcRadius;
    driver.minRaycastAngle = d.minRaycastAngle;
    driver.maxRaycastAngle = d.maxRaycastAngle;
    driver.maxRaycastOffset = d.maxRaycastOffset;
    driver.raycastCount = d.raycastCount;
    driver.laneChangeRaycastPoints = d.laneChangeRaycastPoints;
    driver.breakDistance = d.breakDistance;
    driver.slowDownDistance = d.slowDownDistance;
    driver.physicsActivationDistance = d.physicsActivationDistance;
    driver.yPosition = d.yPosition;
    driver.checkpointMaxDistance = d.checkpointMaxDistance;
    driver.collisionDetectionMask = d.collisionDetectionMask;
    driver.mMinTurnRadius = d.mMinTurnRadius;
    driver.mMaxTurnRadius = d.mMaxTurnRadius;
}

/// The lamp of `at` farthest to the side `sign` (−1 left, +1 right), or
/// the car's corner when it has no lamps.
glm::vec3 Corner(const std::vector<glm::vec3>& at, float sign, const glm::vec3& otherwise) {
    if (at.empty()) return otherwise;
    glm::vec3 best = at.front();
    // Multiplying by `sign` turns "farthest left" into "largest". With lamps at x -0.6 and 0.6 and
    // sign -1 the products are 0.6 and -0.6, so the left lamp wins; on a tie the earlier lamp
    // stays.
    for (const glm::vec3& lamp : at)
        if (lamp.x * sign > best.x * sign) best = lamp;
    // Moves the blinker 0.1 m further outwards so it does not sit on the lamp it was derived from:
    // -0.6 becomes -0.7.
    return best + glm::vec3(0.1f * sign, 0.0f, 0.0f);
}

void AddBlinkers(GameObject& car, Transform& lamps, const TrafficCarTemplate& t) {
    auto* lights = car.AddComponent<AILights>();
    auto blinker = [&lamps](const char* name, const glm::vec3& at) {
        GameObject* lamp = GameObject::Create(name, lamps);
        lamp->transform().SetLocalPosition(at);
        lamp->AddComponent<LightLamp>();
        // Blinkers start inactive, unlike the head and tail lamps; AILights keeps the four
        // objects.
        lamp->SetActive(false);
        return lamp;
    };
    lights->yellowFL = blinker("BlinkerFL", Corner(t.headLamps, -1.0f, {-0.75f, 0.7f, 2.0f}));
    lights->yellowFR = blinker("BlinkerFR", Corner(t.headLamps, 1.0f, {0.75f, 0.7f, 2.0f}));
    lights->yellowRL = blinker("BlinkerRL", Corner(t.tailLamps, -1.0f, {-0.75f, 0.8f, -2.0f}));
    lights->yellowRR = blinker("BlinkerRR", Corner(t.tailLamps, 1.0f, {0.75f, 0.8f, -2.0f}));
}

}  // namespace

GameObject* TrafficCarFactory::Build(const TrafficCarTemplate& t, Scene& scene, Transform* parent,
                                     int variant, std::string name, DriverKind driver) {
    // Comes before the lookup of "NPC" further down, which depends on the project's layers.
    TrafficDetail::EnsureProjectLayers();
    GameObject* car = VehicleFactory::BuildFromContent(t.tuning, scene);
    if (!car) {
        Debug::LogError("Traffic car \"" + t.name + "\" not built: its tuning \"" + t.tuning +
                        "\" is missing or malformed");
        return nullptr;
    }
    car->name = std::move(name);
    car->AddComponent<AiCarController>()->topSpeed = t.topSpeed;
    // Only the city driver receives `t.driver`; for a route map car those template values have no
    // effect.
    if (driver == DriverKind::City)
        SetUpDriver(*car->AddComponent<VehicleAIControlHigh>(), t.driver);
    car->AddComponent<AITrafficCar>();
    auto* look = car->AddComponent<TrafficCarLook>();
    look->model = t.name;
    if (!t.colours.empty()) {
        const std::size_t count = t.colours.size();
        // Wraps the variant round the list: with three colours, variant 7 gives index 1. The check
        // for an empty list prevents a modulo by zero and leaves the look's default colour.
        look->bodyColour = t.colours[static_cast<std::size_t>(variant) % count];
    }
    Transform& lamps = GameObject::Create("Lamps", car->transform())->transform();
    AddLamps(lamps, t.headLamps, "Head");
    AddLamps(lamps, t.tailLamps, "Tail");
    if (driver == DriverKind::RouteMap) {
        AddBlinkers(*car, lamps, t);
        car->AddComponent<VehicleAIControl>();
    }
    // Has to follow the creation of lamps and blinkers, because it reaches only children that
    // exist at this moment.
    SetLayerAndTag(*car, Layers::NameToLayer("NPC"));
    car->SetActive(false);
    if (parent) {
        car->transform().SetParent(parent, false);
        car->transform().SetLocalPosition(glm::vec3(0.0f));
    }
    return car;
}

GameObject* TrafficCarFactory::BuildFromContent(std::string_view templatePath, Scene& scene,
                                                Transform* parent, int variant, std::string name,
                                                DriverKind driver) {
    std::string error;
    const std::optional<TrafficCarTemplate> t = TrafficCarTemplate::Load(templatePath, error);
    if (!t) {
        Debug::LogError("Traffic car not built: " + error);
        return nullptr;
    }
    return Build(*t, scene, parent, variant, std::move(name), driver);
}
