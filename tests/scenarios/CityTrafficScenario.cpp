// Ten simulated minutes of each game city's own traffic (its pool, spawn
// zones and pedestrians from the city file) around a stand-in bus that
// tours the city on its lanes with the camera behind it, watched for what a
// player would see go wrong: cars colliding, jams (cars stuck) and red
// lights run.
#include <cstdio>
#include <memory>

#include <gtest/gtest.h>

#include "platform/physics/PhysicsWorld.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/Resources.h"
#include "platform/runtime/Scene.h"
#include "platform/runtime/SceneManager.h"
#include "roads/TrafficMonitor.h"
#include "roads/TrafficScenario.h"

namespace {

constexpr float kStep = 0.02f;

class CityTrafficScenario : public ::testing::TestWithParam<const char*> {};

TEST_P(CityTrafficScenario, TenMinutesWithoutCollisionsJamsOrRedLightsRun) {
    Engine engine(EngineOptions{3});
    engine.AddSystem(std::make_unique<PhysicsWorld>());
    Scene& scene = SceneManager::CreateScene("City");
    std::string error;
    const std::unique_ptr<TrafficScenario> run = TrafficScenario::CreateForCity(
        scene, Resources::PathOf(std::string("cities/") + GetParam() + ".json"), true, error);
    ASSERT_TRUE(run) << error;
    const TrafficSceneBuilder::Report& built = run->Built();
    EXPECT_GE(built.cars, 30);
    EXPECT_LE(built.cars, 60);
    EXPECT_GT(built.pedestrians, 0);
    engine.RunFrames(static_cast<int>(10.0f * 60.0f / kStep), kStep);
    const TrafficMonitor::Report& report = run->Monitor().GetReport();
    std::printf("%s: %d cars, %d zones, %d pedestrians\n%s", GetParam(), built.cars, built.zones,
                built.pedestrians, run->Monitor().Summary().c_str());
    EXPECT_EQ(report.collisions, 0);
    EXPECT_EQ(report.stuckCars, 0);
    EXPECT_EQ(report.redLightRuns, 0);
    EXPECT_GT(report.AverageActive(), 5.0) << "traffic around the bus";
}

INSTANTIATE_TEST_SUITE_P(Cities, CityTrafficScenario, ::testing::Values("maplewood", "harborcity"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return std::string(info.param);
                         });

}  // namespace
