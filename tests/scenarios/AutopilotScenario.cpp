// The autopilot serving a whole line of the fixture city "lines" with the
// low-floor bus, through nothing but the player's controls: the lines panel,
// the pedals and steering, the stop keys (kneel, platform, doors), the cash
// desk and the result screen. And the same seed with the same inputs ends
// in the same world.
#include <gtest/gtest.h>

#include "busline/LinesManager.h"
#include "hubs/HudEvents.h"
#include "persistence/OrvPaymentSystem.h"
#include "platform/runtime/Debug.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/Time.h"
#include "scenarios/DriveSceneTest.h"
#include "services/autopilot/Autopilot.h"
#include "services/autopilot/DriveScene.h"
#include "services/autopilot/WorldDigest.h"
#include "vehicle/BusTestSupport.h"

namespace {

class AutopilotScenario : public DriveSceneTest {
protected:
    static constexpr float kMostGameSeconds = 1200.0f;

    DriveScene::Options Fixture(const std::string& line) const {
        return DriveSceneTest::Fixture("lines.json", line, "3");
    }

    /// Runs the autopilot until it is done or `frames` have run.
    static void Run(Engine& engine, Autopilot& pilot, long frames) {
        InputFrame previous;
        for (long i = 0; i < frames && !pilot.Done() && Time::GameTime() < kMostGameSeconds; ++i) {
            const InputFrame inputs = pilot.NextFrame();
            inputs.Apply(previous);
            previous = inputs;
            engine.Frame(0.02f);
        }
    }

    /// The world after `frames` of the autopilot on a fresh game.
    std::string DigestAfter(long frames, std::uint64_t seed) {
        ResetBusGameState();
        Engine engine(EngineOptions{seed});
        std::string error;
        std::unique_ptr<DriveScene> scene = DriveScene::Build(Fixture("3"), error);
        EXPECT_TRUE(scene) << error;
        if (!scene) return "";
        Autopilot pilot(*scene);
        Run(engine, pilot, frames);
        return WorldDigest::Now().ToText();
    }
};

TEST_F(AutopilotScenario, AWholeLineIsServedThroughThePlayersControls) {
    Engine engine(EngineOptions{3});
    std::string error;
    std::unique_ptr<DriveScene> scene = DriveScene::Build(Fixture("3"), error);
    ASSERT_TRUE(scene) << error;
    std::map<UIButtonFunction::BusAction, int> stopActions;
    EventConnections listen;
    listen.Listen(HudEvents::OnUIBusButtonAction,
                  [&](UIButtonFunction::BusAction action, int) { ++stopActions[action]; });
    Autopilot pilot(*scene);
    Run(engine, pilot, 1000000);

    const AutopilotReport& report = pilot.Report();
    ASSERT_EQ(pilot.phase(), Autopilot::Phase::Finished) << report.failure;
    EXPECT_TRUE(report.finished);
    EXPECT_EQ(report.stopsServed, 3);
    EXPECT_EQ(report.sales, 2) << "no sale at the last stop";
    EXPECT_EQ(report.ticketErrors, 0);
    EXPECT_EQ(report.missedClicks, 0);
    EXPECT_GT(report.passengers, 0);
    // The stop keys went through the desktop controls to the bus: kneeling
    // for the elderly, the platform for wheelchair users, every door.
    EXPECT_GE(stopActions[UIButtonFunction::BusAction::SUSPENSION], 6);
    EXPECT_GE(stopActions[UIButtonFunction::BusAction::PLATFORMOUT], 1);
    EXPECT_EQ(stopActions[UIButtonFunction::BusAction::PLATFORMOUT],
              stopActions[UIButtonFunction::BusAction::PLATFORMIN]);
    EXPECT_EQ(stopActions[UIButtonFunction::BusAction::DOOROPEN],
              stopActions[UIButtonFunction::BusAction::DOORCLOSE]);
    EXPECT_GE(stopActions[UIButtonFunction::BusAction::DOOROPEN], 9) << "three doors, three stops";
    // The result screen was read and paid into the wallet.
    ASSERT_EQ(report.rows.size(), 5u);
    EXPECT_EQ(report.rows.back().name, "Total");
    EXPECT_EQ(std::stoi(report.rows.back().coins), OrvPaymentSystem::getInstance().getCoins());
    EXPECT_NE(std::find(report.tasksMet.begin(), report.tasksMet.end(), "TICKET"),
              report.tasksMet.end());
    EXPECT_FALSE(report.experience.empty());
}

TEST_F(AutopilotScenario, TheSameSeedDrivesTheSameWay) {
    constexpr long kFrames = 3000;
    const std::string first = DigestAfter(kFrames, 11);
    const std::string second = DigestAfter(kFrames, 11);
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first, second);
}

}  // namespace
