// What people do at a stop, played as inputs into the first bay of the
// fixture city's line 3 (the low-floor bus: it kneels, has three doors and
// a wheelchair platform): braking late and standing past the bay, stopping
// short, coming in askew, nudging the bus once it stands, a sensor out and
// back in, stop keys on the road or while still rolling, kneeling after
// the doors, R with the doors open, closing before boarding ends, a door
// key again after closing up. Each time the stop is still served, with
// every waiting passenger aboard and coins paid, it is never given up, and
// the bus drives on to the next stop.
#include <gtest/gtest.h>

#include "busline/BusLine.h"
#include "busline/BusNPC.h"
#include "busline/BusStop.h"
#include "hubs/GameEvents.h"
#include "platform/runtime/Debug.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/Time.h"
#include "scenarios/DriveSceneTest.h"
#include "services/autopilot/Autopilot.h"
#include "services/autopilot/DriveScene.h"

namespace {

struct HandCase {
    const char* name;
    HumanHabits::Stop stop;
    /// A refusal the game must have given on the way (NONE: any or none).
    StopRules::Refusal refusal = StopRules::Refusal::NONE;
};

/// The case by its name in test listings.
void PrintTo(const HandCase& hand, std::ostream* out) {
    *out << hand.name;
}

HumanHabits::Stop With(void (*set)(HumanHabits::Stop&)) {
    HumanHabits::Stop stop;
    stop.reactionSeconds = 0.3f;
    set(stop);
    return stop;
}

const HandCase kCases[] = {
    {"BrakesLateAndStandsPastTheBay", With([](auto& s) { s.standOffsetMetres = 4.0f; })},
    {"BrakesEarlyAndStandsShort", With([](auto& s) { s.standOffsetMetres = -2.0f; })},
    {"ComesInAskewOffTheKerb", With([](auto& s) { s.sideMetres = 1.4f; })},
    {"BacksUpALittleInTheBay", With([](auto& s) { s.nudgeMetres = -0.74f; })},
    {"CreepsOnInTheBay", With([](auto& s) { s.nudgeMetres = 0.5f; })},
    {"RollsASensorOutAndComesBack", With([](auto& s) { s.nudgeMetres = 1.4f; })},
    {"PressesTheStopKeysOnTheRoad", With([](auto& s) { s.keysBeforeBay = true; }),
     StopRules::Refusal::NO_STOP},
    {"OpensADoorWhileRollingIn", With([](auto& s) {
         s.doorWhileRolling = true;
         s.standOffsetMetres = 1.0f;
     })},
    {"KneelsAfterOpeningTheDoors", With([](auto& s) { s.kneelAfterDoors = true; })},
    {"PressesReverseWithTheDoorsOpen", With([](auto& s) { s.reverseWithDoorsOpen = true; })},
    {"ClosesTheDoorsBeforeBoardingEnds", With([](auto& s) { s.closeBeforeBoardingEnds = true; })},
    {"OpensADoorAgainAfterClosingUp", With([](auto& s) { s.reopenAfterSale = true; })},
};

class HandServedStopScenario : public DriveSceneTest,
                               public ::testing::WithParamInterface<HandCase> {
protected:
    static constexpr float kMostGameSeconds = 400.0f;
    /// The bus has driven on once this far from the bay it served, metres.
    static constexpr float kDrivenOnMetres = 25.0f;
};

TEST_P(HandServedStopScenario, TheStopIsServedAndTheBusDrivesOn) {
    const HandCase& hand = GetParam();
    Engine engine(EngineOptions{4});
    std::string error;
    std::unique_ptr<DriveScene> scene = DriveScene::Build(Fixture("lines.json", "3", "3"), error);
    ASSERT_TRUE(scene) << error;
    Vehicle& bus = *scene->bus;
    BusLine& line = *scene->line;

    std::vector<ObjectPtr<BusNPC>> waiting;
    std::vector<int> coins;
    bool everyoneAboard = true;
    EventConnections listen;
    listen.Listen(GameEvents::OnBusStopDone, [&](float, int stopCoins) {
        coins.push_back(stopCoins);
        if (coins.size() != 1) return;
        for (const ObjectPtr<BusNPC>& npc : waiting)
            everyoneAboard = everyoneAboard && npc && npc->isInBus;
    });
    StopRules::Refusal refused = StopRules::Refusal::NONE;

    Autopilot pilot(*scene, HumanHabits::Always(hand.stop));
    InputFrame previous;
    glm::vec3 servedAt(0.0f);
    bool drivenOn = false;
    while (!pilot.Done() && !drivenOn && Time::GameTime() < kMostGameSeconds) {
        const InputFrame inputs = pilot.NextFrame();
        inputs.Apply(previous);
        previous = inputs;
        engine.Frame(0.02f);
        if (waiting.empty() && !line.busStops.empty() && line.busStops[0])
            waiting = line.busStops[0]->npcs;
        if (bus.lastRefusal != StopRules::Refusal::NONE) refused = bus.lastRefusal;
        if (coins.size() == 1 && servedAt == glm::vec3(0.0f)) servedAt = bus.transform().Position();
        if (!coins.empty())
            drivenOn = glm::distance(bus.transform().Position(), servedAt) > kDrivenOnMetres;
    }

    ASSERT_FALSE(waiting.empty()) << "passengers waited at the first stop";
    ASSERT_FALSE(coins.empty()) << "the first stop was never done: " << pilot.Report().failure;
    EXPECT_GT(coins[0], 0) << "the stop was served, not given up";
    EXPECT_EQ(bus.stopsGivenUp, 0);
    EXPECT_TRUE(everyoneAboard) << "nobody waiting at the stop was left behind";
    EXPECT_EQ(line.currentBusStop, 1) << "the line shows the next stop";
    EXPECT_TRUE(drivenOn) << "the bus drives on: " << pilot.DrivingState();
    EXPECT_FALSE(bus.stopHold);
    if (hand.refusal != StopRules::Refusal::NONE) {
        EXPECT_EQ(refused, hand.refusal);
    }
}

INSTANTIATE_TEST_SUITE_P(Hands, HandServedStopScenario, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<HandCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
