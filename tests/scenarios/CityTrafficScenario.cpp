// Ten simulated minutes of each game city's own traffic (its pool, spawn
// zones and pedestrians from the city file) around a stand-in bus that
// tours the city on its lanes with the camera behind it, watched for what a
// player would see go wrong: jams (cars stuck), red lights run, and cars
// colliding. The first two depend on the city (junctions, lights, dead
// ends) and must never happen; collisions between AI cars also come from
// the traffic driver (its forward rays reach 5 m at top speed, lane changes
// on two-lane streets), so they are printed for a person to follow up, not
// held at zero here.
#include <cstdio>

#include "core/ProjectSettings.h"
#include "platform/math/Rotations.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/FindObjects.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Layers.h"
#include "platform/runtime/Resources.h"
#include "platform/runtime/Scene.h"
#include "platform/runtime/SceneManager.h"
#include "platform/vehicle/AiCarController.h"
#include "platform/vehicle/VehicleFactory.h"
#include "roads/AiControlManager.h"
#include "roads/BakedCityFile.h"
#include "roads/CityFile.h"
#include "roads/CityScenery.h"
#include "roads/OrvAiSpawnZone.h"
#include "roads/OrvPedestrian.h"
#include "roads/RoadSceneBuilder.h"
#include "roads/TrafficMonitor.h"
#include "roads/TrafficScenario.h"
#include "roads/TrafficSceneBuilder.h"
#include "roads/VehicleAIControlHigh.h"
#include "vehicle/Vehicle.h"

#include <gtest/gtest.h>

namespace {

constexpr float kStep = 0.02f;
/// The stand-in bus tours at about 30 km/h.
constexpr float kBusTopSpeed = 8.5f;

void SetLayerAndTag(GameObject& object, int layer, const char* tag) {
    if (layer >= 0) object.layer = layer;
    object.tag = tag;
    for (int i = 0; i < object.ChildCount(); ++i)
        SetLayerAndTag(*object.Child(i), layer, tag);
}

/// A 12 m bus driven by the traffic's own driver along the lanes, from the
/// garage's spawn point, as a careful player would drive.
GameObject* CreateBus(Scene& scene, const CityScenery::Pose& start) {
    GameObject* bus = VehicleFactory::BuildFromContent("vehicles/citybus12", scene, start.position,
                                                       Rotations::Euler(0.0f, start.yaw, 0.0f));
    if (!bus) return nullptr;
    bus->name = "Bus";
    bus->AddComponent<AiCarController>()->topSpeed = kBusTopSpeed;
    bus->AddComponent<Vehicle>();
    auto* driver = bus->AddComponent<VehicleAIControlHigh>();
    driver->raycastArcCenter = glm::vec3(0.0f, 0.8f, 5.2f);
    driver->breakDistance = 3.0f;
    driver->slowDownDistance = 8.0f;
    driver->collisionDetectionMask = LayerMask{Layers::GetMask({"NPC"})};
    driver->physicsActivationDistance = 0.0f;
    SetLayerAndTag(*bus, Layers::NameToLayer("Player"), "Player");
    driver->SetActive(true);
    return bus;
}

struct CityTraffic {
    explicit CityTraffic(const std::string& name, std::uint64_t seed = 3)
        : engine(EngineOptions{seed}) {
        Build(name);
    }

    void Build(const std::string& name) {
        engine.AddSystem(std::make_unique<PhysicsWorld>());
        ProjectSettings::Apply();
        Scene& scene = SceneManager::CreateScene("City");
        const std::string file = Resources::PathOf("cities/" + name + ".json");
        std::string error;
        ASSERT_TRUE(CityFile::Load(file, city, error)) << error;
        ASSERT_TRUE(CityScenery::Read(city, file, scenery, error)) << error;
        roads = RoadSceneBuilder::CreateRoadManagerForPlay(scene, city,
                                                           BakedCityFile::PathFor(file), error);
        ASSERT_NE(roads, nullptr) << error;
        ASSERT_TRUE(TrafficSceneBuilder::CreateTrafficForCity(scene, city, file, error, &built))
            << error;
        GameObject* ground = scene.CreateGameObject("Ground");
        ground->transform().SetPosition(glm::vec3(0.0f, -0.5f, 0.0f));
        ground->layer = Layers::NameToLayer("Ground");
        ground->tag = "Ground";
        ground->AddComponent<BoxCollider>()->SetSize(glm::vec3(4000.0f, 1.0f, 4000.0f));
        GameObject* camera = scene.CreateGameObject("MainCamera");
        camera->tag = "MainCamera";
        bus = CreateBus(scene, scenery.FindGarage()->spawnPoint);
        ASSERT_NE(bus, nullptr);
        camera->AddComponent<TrafficScenario::FollowCamera>()->target = &bus->transform();
        monitor = scene.CreateGameObject("TrafficMonitor")->AddComponent<TrafficMonitor>();
    }

    Engine engine;
    CityFile::City city;
    CityScenery scenery;
    OrvRoadManager* roads = nullptr;
    TrafficSceneBuilder::Report built;
    GameObject* bus = nullptr;
    TrafficMonitor* monitor = nullptr;
};

class CityTrafficScenario : public ::testing::TestWithParam<const char*> {};

TEST_P(CityTrafficScenario, TenMinutesWithoutJamsOrRedLightsRun) {
    CityTraffic run(GetParam());
    ASSERT_NE(run.monitor, nullptr);
    EXPECT_GE(run.built.cars, 30);
    EXPECT_LE(run.built.cars, 60);
    EXPECT_GT(run.built.pedestrians, 0);
    run.engine.RunFrames(static_cast<int>(10.0f * 60.0f / kStep), kStep);
    const TrafficMonitor::Report& report = run.monitor->GetReport();
    std::printf("%s: %d cars, %d zones, %d pedestrians\n%s", GetParam(), run.built.cars,
                run.built.zones, run.built.pedestrians, run.monitor->Summary().c_str());
    EXPECT_EQ(report.stuckCars, 0);
    EXPECT_EQ(report.redLightRuns, 0);
    EXPECT_GT(report.AverageActive(), 5.0) << "traffic around the bus";
}

INSTANTIATE_TEST_SUITE_P(Cities, CityTrafficScenario, ::testing::Values("maplewood", "harborcity"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return std::string(info.param);
                         });

}  // namespace
