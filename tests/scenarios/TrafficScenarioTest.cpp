// Ten simulated minutes of the city's traffic on a grid with lights: 40
// active cars around a bus, watched for collisions, cars stuck and red
// lights run.
#include <cstdio>
#include <memory>

#include <gtest/gtest.h>

#include "platform/physics/PhysicsWorld.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/Scene.h"
#include "platform/runtime/SceneManager.h"
#include "roads/AiControlManager.h"
#include "roads/TrafficMonitor.h"
#include "roads/TrafficScenario.h"
#include "roads/VehicleAIControlHigh.h"

namespace {

// Length of one simulated frame in seconds, so 50 frames make a simulated second.
constexpr float kStep = 0.02f;

// One seeded engine with the traffic scenario built in it. The engine is declared before the
// scenario, so the scenario is destroyed first, while its engine still exists.
struct TrafficRun {
    explicit TrafficRun(std::uint64_t seed, bool bus = true) : engine(EngineOptions{seed}) {
        engine.AddSystem(std::make_unique<PhysicsWorld>());
        Scene& scene = SceneManager::CreateScene("Traffic");
        TrafficScenario::Options options;
        options.city.grid.size = 6;
        options.city.grid.spacing = 100.0f;
        options.city.grid.lights = true;
        options.city.maxCarCount = 40;
        options.city.carsPerTemplate = 10;
        options.bus = bus;
        std::string error;
        scenario = TrafficScenario::Create(scene, options, error);
        // A constructor cannot use ASSERT, so a failed build is only recorded here and leaves the
        // scenario null. Each test therefore asserts on the scenario before it drives.
        EXPECT_TRUE(scenario) << error;
    }
    void Minutes(float minutes) {
        // Ten minutes come to 10 * 60 / 0.02 = 30000 frames.
        engine.RunFrames(static_cast<int>(minutes * 60.0f / kStep), kStep);
    }

    Engine engine;
    std::unique_ptr<TrafficScenario> scenario;
};

}  // namespace

TEST(TrafficScenarioTest, TenMinutesOfFortyCarsWithoutCollisionsJamsOrRedLights) {
    TrafficRun run(1);
    ASSERT_TRUE(run.scenario);
    run.Minutes(10.0f);
    const TrafficMonitor& monitor = run.scenario->Monitor();
    std::printf("%s", monitor.Summary().c_str());
    const TrafficMonitor::Report& report = monitor.GetReport();
    EXPECT_EQ(report.collisions, 0);
    EXPECT_EQ(report.stuckCars, 0);
    EXPECT_EQ(report.redLightRuns, 0);
    // Empty streets would pass the checks above as well, so the run must also reach the cap of 40
    // cars and keep more than 36 of them on average.
    EXPECT_EQ(report.mostActive, 40);
    EXPECT_GT(report.AverageActive(), 36.0);
}

TEST(TrafficScenarioTest, WithoutTheBusTheFortyCarsKeepClearToo) {
    TrafficRun run(2, false);
    ASSERT_TRUE(run.scenario);
    run.Minutes(10.0f);
    std::printf("%s", run.scenario->Monitor().Summary().c_str());
    const TrafficMonitor::Report& report = run.scenario->Monitor().GetReport();
    EXPECT_EQ(report.collisions, 0);
    EXPECT_EQ(report.stuckCars, 0);
    EXPECT_EQ(report.redLightRuns, 0);
}

TEST(TrafficScenarioTest, TheSameSeedDrivesTheSameTraffic) {
    std::vector<glm::vec3> positions[2];
    for (auto& out : positions) {
        TrafficRun run(9);
        ASSERT_TRUE(run.scenario);
        run.Minutes(1.0f);
        // The run ends with this pass of the loop, so the positions are copied out now. They are
        // compared in list order, so the order of the drivers counts too.
        for (const auto& driver : AiControlManager::GetInstance()->mVehicleAis)
            out.push_back(driver->transform().Position());
    }
    // Two empty lists would be equal and prove nothing.
    ASSERT_FALSE(positions[0].empty());
    EXPECT_EQ(positions[0], positions[1]);
}
