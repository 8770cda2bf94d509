/*
 * Assembles a traffic car in a fixed order: the vehicle from its tuning, then the driving
 * components, the look and the lamps, and after these the layer and tag for the whole tree. The
 * car is switched off and placed under its parent at the end. Building from a content path loads
 * the template first and then takes the same route, and a failure in either step is logged and
 * gives null.
 */
#include "roads/TrafficCarFactory.h"

#include "platform/runtime/Debug.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Layers.h"
#include "platform/runtime/Scene.h"
#include "platform/vehicle/AiCarController.h"
#include "platform/vehicle/VehicleFactory.h"
#include "roads/AITrafficCar.h"
#include "roads/LightLamp.h"
#include "roads/TrafficCarLook.h"
#include "roads/TrafficCarTemplate.h"
#include "roads/VehicleAIControlHigh.h"
#include "roads/detail/TrafficHooks.h"

namespace {

// Walks down through all children, so wheels, lamps or whatever else hangs below the car is
// covered. When the layer is unknown (negative) the layers stay as they are, but the tag is still
// set.
void SetLayerAndTag(GameObject& object, int layer) {
    if (layer >= 0) object.layer = layer;
    object.tag = "NPC";
    for (int i = 0; i < object.ChildCount(); ++i)
        SetLayerAndTag(*object.Child(i), layer);
}

// Numbers the lamps by their place in the list, so two positions with kind "Head" give "Head0" and
// "Head1". An empty list adds nothing.
void AddLamps(Transform& lamps, const std::vector<glm::vec3>& at, const char* kind) {
    for (std::size_t i = 0; i < at.size(); ++i) {
        GameObject* lamp = GameObject::Create(kind + std::to_string(i), lamps);
        lamp->transform().SetLocalPosition(at[i]);
        lamp->AddComponent<LightLamp>();
    }
}

// Copies the template's driver values one by one; `hasMask` stays behind, since the template has
// already settled the mask by the time it is loaded from JSON.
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

}  // namespace

GameObject* TrafficCarFactory::Build(const TrafficCarTemplate& t, Scene& scene, Transform* parent,
                                     int variant, std::string name) {
    // The project's layers have to exist before "NPC" is looked up below.
    TrafficDetail::EnsureProjectLayers();
    GameObject* car = VehicleFactory::BuildFromContent(t.tuning, scene);
    if (!car) {
        Debug::LogError("Traffic car \"" + t.name + "\" not built: its tuning \"" + t.tuning +
                        "\" is missing or malformed");
        return nullptr;
    }
    car->name = std::move(name);
    car->AddComponent<AiCarController>()->topSpeed = t.topSpeed;
    SetUpDriver(*car->AddComponent<VehicleAIControlHigh>(), t.driver);
    car->AddComponent<AITrafficCar>();
    auto* look = car->AddComponent<TrafficCarLook>();
    look->model = t.name;
    if (!t.colours.empty()) {
        const std::size_t count = t.colours.size();
        // The remainder wraps the variant round the list: with 3 colours, variant 4 takes index 1.
        // A template without colours leaves the look's default grey, and the check also avoids a
        // division by zero.
        look->bodyColour = t.colours[static_cast<std::size_t>(variant) % count];
    }
    Transform& lamps = GameObject::Create("Lamps", car->transform())->transform();
    AddLamps(lamps, t.headLamps, "Head");
    AddLamps(lamps, t.tailLamps, "Tail");
    // Comes after the lamps are created, because it reaches just the children present at this
    // moment; an object added later would keep its own layer and tag.
    SetLayerAndTag(*car, Layers::NameToLayer("NPC"));
    car->SetActive(false);
    // Without a parent the car stays where the vehicle factory put it.
    if (parent) {
        car->transform().SetParent(parent, false);
        car->transform().SetLocalPosition(glm::vec3(0.0f));
    }
    return car;
}

GameObject* TrafficCarFactory::BuildFromContent(std::string_view templatePath, Scene& scene,
                                                Transform* parent, int variant, std::string name) {
    std::string error;
    const std::optional<TrafficCarTemplate> t = TrafficCarTemplate::Load(templatePath, error);
    if (!t) {
        Debug::LogError("Traffic car not built: " + error);
        return nullptr;
    }
    return Build(*t, scene, parent, variant, std::move(name));
}
