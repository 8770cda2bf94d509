#pragma once
// Small worlds for the traffic tests: an Engine with its physics world and
// project layers, flat ground, a road network built by hand, the scheduler,
// a pool and cars of the content's templates.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/math/Rotations.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Scene.h"
#include "platform/runtime/SceneManager.h"
#include "roads/AiControlManager.h"
#include "roads/OrvAIPoolManager.h"
#include "roads/OrvRoadManager.h"
#include "roads/RoadTestSupport.h"
#include "roads/TrafficCarFactory.h"
#include "roads/VehicleAIControlHigh.h"
#include "roads/detail/TrafficHooks.h"

class TrafficTest : public ::testing::Test {
protected:
    static constexpr float kStep = 0.02f;

    TrafficTest() {
        engine.AddSystem(std::make_unique<PhysicsWorld>());
        TrafficDetail::EnsureProjectLayers();
        TrafficDetail::ForgetCachedLookups();
        scene = &SceneManager::CreateScene("Traffic");
        GameObject* ground = GameObject::Create("Ground");
        ground->layer = Layers::NameToLayer("Ground");
        ground->transform().SetPosition(glm::vec3(0.0f, -0.5f, 0.0f));
        ground->AddComponent<BoxCollider>()->SetSize(glm::vec3(2000.0f, 1.0f, 2000.0f));
    }
    ~TrafficTest() override { TrafficDetail::ForgetCachedLookups(); }

    /// The scheduler, made on first use.
    AiControlManager& Scheduler() {
        if (!scheduler)
            scheduler = GameObject::Create("AiControlManager")->AddComponent<AiControlManager>();
        return *scheduler;
    }

    /// A pool holding `count` cars of the compact template.
    OrvAIPoolManager& Pool(int count, const std::string& model = "vehicles/traffic/compact") {
        GameObject* object = GameObject::Create("AIPool");
        for (int i = 0; i < count; ++i) {
            TrafficCarFactory::BuildFromContent(model, *scene, &object->transform(), i,
                                                "Car" + std::to_string(i));
        }
        pool = object->AddComponent<OrvAIPoolManager>();
        return *pool;
    }

    /// A car of `model` standing at `position` facing `forward`, not yet driving.
    GameObject* ParkedCar(const glm::vec3& position, const glm::vec3& forward = {0, 0, 1},
                          const std::string& model = "vehicles/traffic/compact") {
        GameObject* car = TrafficCarFactory::BuildFromContent(model, *scene, nullptr, carCount,
                                                              "Car" + std::to_string(carCount));
        ++carCount;
        car->transform().SetPositionAndRotation(position, Rotations::LookRotation(forward));
        car->SetActive(true);
        return car;
    }

    /// A car at `position` facing `forward`, driving (its driver activated).
    VehicleAIControlHigh& DrivingCar(const glm::vec3& position,
                                     const glm::vec3& forward = {0, 0, 1},
                                     const std::string& model = "vehicles/traffic/compact") {
        Scheduler();
        GameObject* car = TrafficCarFactory::BuildFromContent(model, *scene, nullptr, carCount,
                                                              "Car" + std::to_string(carCount));
        ++carCount;
        car->transform().SetPositionAndRotation(position, Rotations::LookRotation(forward));
        auto* driver = car->GetComponent<VehicleAIControlHigh>();
        driver->SetActive(true);
        return *driver;
    }

    /// The main camera at `position` looking along `forward`.
    GameObject* Camera(const glm::vec3& position, const glm::vec3& forward = {0, 0, 1}) {
        GameObject* camera = GameObject::Create("MainCamera");
        camera->tag = "MainCamera";
        camera->transform().SetPositionAndRotation(position, Rotations::LookRotation(forward));
        return camera;
    }

    void Steps(int steps) { engine.RunFrames(steps, kStep); }
    void Seconds(float seconds) { Steps(static_cast<int>(seconds / kStep + 0.5f)); }

    Engine engine;
    Scene* scene = nullptr;
    AiControlManager* scheduler = nullptr;
    OrvAIPoolManager* pool = nullptr;
    int carCount = 0;
};

/// A straight one-lane road along +z: an OUT point at `start` with a route
/// to an IN point `length` metres on, whose routes continue as given.
struct StraightRoad {
    int out = -1;
    int in = -1;
};
inline StraightRoad AddStraightRoad(NetworkBuilder& network, const glm::vec3& start, float length) {
    StraightRoad road;
    road.out = network.Point(start, OrvNode::NodeType::OUT);
    road.in = network.Point(start + glm::vec3(0.0f, 0.0f, length), OrvNode::NodeType::IN);
    network.Route(road.out, road.in, true, OrvRoadManager::NavigationType::STREIGHT);
    return road;
}
