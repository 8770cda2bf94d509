/*
 * Raises events through the hub objects and checks which handlers run, in what order and with what
 * payload. The fixture gives each test a fresh Engine and an empty scene; the hubs exist once a
 * test calls GameScenes::BuildEventHubs. Raising goes through GetInstance, while handlers
 * subscribe to static event members of the hub classes. LineWatcher handlers write their names
 * through gHandled into the fixture's list, so its contents show both the order and the number of
 * calls.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "hubs/GameEvents.h"
#include "hubs/HudEvents.h"
#include "hubs/TruckEvents.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/EventConnections.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/SceneManager.h"
#include "scenes/GameScenes.h"
#include "vehicle/CollisionTrigger.h"
#include "vehicle/GearShift.h"
#include "vehicle/Pedal.h"
#include "vehicle/TurnLight.h"
#include "vehicle/UIButtonFunction.h"
#include "vehicle/Vehicle.h"

using ::testing::ElementsAre;

namespace {

// Points at the running test's list from SetUp to TearDown. The LineWatcher handler dereferences
// it unchecked, so a line event may reach a watcher only within that span.
std::vector<std::string>* gHandled = nullptr;

/// Subscribes in OnEnable and drops its subscriptions in OnDisable, as every
/// handler of the game does.
class LineWatcher : public Component {
public:
    explicit LineWatcher(std::string name) : name_(std::move(name)) {}
    void OnEnable() override {
        connections_.Connect(GameEvents::OnBusLineSelected, this,
                             &LineWatcher::HandleOnBusLineSelected);
    }
    void OnDisable() override { connections_.DisconnectAll(); }
    // Ignores the bus line, which lets the tests raise the event with nullptr.
    void HandleOnBusLineSelected(BusLine*) { gHandled->push_back(name_); }

private:
    std::string name_;
    EventConnections connections_;
};

class EventHubsTest : public ::testing::Test {
protected:
    void SetUp() override {
        gHandled = &handled;
        SceneManager::CreateScene("Test");
    }
    void TearDown() override { gHandled = nullptr; }
    std::vector<std::string> handled;
    // Declared after handled, so it is destroyed first; by then TearDown has already cleared
    // gHandled.
    Engine engine;
};

TEST_F(EventHubsTest, GetInstanceFindsTheHubOnceItExists) {
    EXPECT_EQ(GameEvents::GetInstance(), nullptr);
    EXPECT_EQ(HudEvents::GetInstance(), nullptr);
    GameScenes::BuildEventHubs();
    GameEvents* events = GameEvents::GetInstance();
    ASSERT_NE(events, nullptr);
    EXPECT_EQ(events->gameObject()->name, "GameEvents");
    EXPECT_NE(HudEvents::GetInstance(), nullptr);
    EXPECT_NE(TruckEvents::GetInstance(), nullptr);
    EXPECT_EQ(GameEvents::GetInstance(), events);
}

TEST_F(EventHubsTest, HubsSurviveSceneLoads) {
    // The builder adds nothing, so hubs found after the load must come from before it.
    SceneManager::RegisterBuilder("Other", [](Scene&) {});
    GameScenes::BuildEventHubs();
    SceneManager::LoadSceneNow("Other");
    EXPECT_NE(GameEvents::GetInstance(), nullptr);
    EXPECT_NE(GameObject::Find("TruckEvents"), nullptr);
}

TEST_F(EventHubsTest, RaisingWithoutHandlersDoesNothing) {
    GameScenes::BuildEventHubs();
    GameEvents::GetInstance()->BusStopDone(1.0f, 10);
    HudEvents::GetInstance()->SellComplete();
    TruckEvents::GetInstance()->Accident();
    EXPECT_TRUE(handled.empty());
}

TEST_F(EventHubsTest, HandlersRunInTheOrderTheyWereEnabled) {
    GameScenes::BuildEventHubs();
    GameObject* second = GameObject::Create("Second");
    // Deactivated before the component is added, so that its OnEnable waits for SetActive(true)
    // below. "Second" is thus created first but subscribes last, which tells enabling order from
    // creation order.
    second->SetActive(false);
    second->AddComponent<LineWatcher>("second");
    GameObject::Create("First")->AddComponent<LineWatcher>("first");
    second->SetActive(true);
    GameEvents::GetInstance()->BusLineSelected(nullptr);
    EXPECT_THAT(handled, ElementsAre("first", "second"));
}

TEST_F(EventHubsTest, DisabledComponentsReceiveNothing) {
    GameScenes::BuildEventHubs();
    auto* watcher = GameObject::Create("W")->AddComponent<LineWatcher>("w");
    watcher->SetEnabled(false);
    GameEvents::GetInstance()->BusLineSelected(nullptr);
    EXPECT_TRUE(handled.empty());
    watcher->SetEnabled(true);
    GameEvents::GetInstance()->BusLineSelected(nullptr);
    EXPECT_THAT(handled, ElementsAre("w"));
}

TEST_F(EventHubsTest, DoubleSubscriptionReceivesTwiceAndOneRemovalLeavesOne) {
    GameScenes::BuildEventHubs();
    auto* watcher = GameObject::Create("W")->AddComponent<LineWatcher>("w");
    // Adds the handler again on top of the subscription made in OnEnable, so one raise calls it
    // twice. The Remove below takes away one of the two, and the next raise gives one entry.
    GameEvents::OnBusLineSelected.Add(watcher, &LineWatcher::HandleOnBusLineSelected);
    GameEvents::GetInstance()->BusLineSelected(nullptr);
    EXPECT_EQ(handled.size(), 2u);
    GameEvents::OnBusLineSelected.Remove(watcher, &LineWatcher::HandleOnBusLineSelected);
    handled.clear();
    GameEvents::GetInstance()->BusLineSelected(nullptr);
    EXPECT_EQ(handled.size(), 1u);
}

TEST_F(EventHubsTest, PayloadsArriveIntact) {
    GameScenes::BuildEventHubs();
    float margin = 0;
    int coins = 0;
    // The lambda captures locals by reference, so the listener has to be removed before the test
    // returns.
    auto token = GameEvents::OnBusStopDone.AddListener([&](float m, int c) {
        margin = m;
        coins = c;
    });
    GameEvents::GetInstance()->BusStopDone(-25.0f, 60);
    GameEvents::OnBusStopDone.RemoveListener(token);
    EXPECT_FLOAT_EQ(margin, -25.0f);
    EXPECT_EQ(coins, 60);

    // Both start values differ from the raised ones, so a listener that never ran would fail the
    // checks.
    UIButtonFunction::BusAction action = UIButtonFunction::BusAction::NONE;
    int door = -1;
    auto busToken =
        HudEvents::OnUIBusButtonAction.AddListener([&](UIButtonFunction::BusAction a, int d) {
            action = a;
            door = d;
        });
    HudEvents::GetInstance()->BusButtonPressed(UIButtonFunction::BusAction::DOOROPEN, 1);
    HudEvents::OnUIBusButtonAction.RemoveListener(busToken);
    EXPECT_EQ(action, UIButtonFunction::BusAction::DOOROPEN);
    EXPECT_EQ(door, 1);
}

// Pins one number in each enumeration. A new enumerator placed ahead of it would shift an
// implicitly numbered value and fail here.
TEST_F(EventHubsTest, EnumerationValuesAreFixed) {
    EXPECT_EQ(static_cast<int>(TruckEvents::EngineEventTypes::STOPPED), 3);
    EXPECT_EQ(static_cast<int>(Vehicle::LightsTypes::HIGH_BEAM), 2);
    EXPECT_EQ(static_cast<int>(Pedal::PedalTypes::RIGHT), 3);
    EXPECT_EQ(static_cast<int>(GearShift::GearStates::REVERS), 1);
    EXPECT_EQ(static_cast<int>(TurnLight::TurnDirections::NONE), 2);
    EXPECT_EQ(static_cast<int>(UIButtonFunction::BusAction::NONE), 7);
    EXPECT_EQ(static_cast<int>(CollisionTrigger::CollisionTypes::TRAILER), 1);
}

}  // namespace
