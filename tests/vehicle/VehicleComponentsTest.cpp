/*
 * Tests small scene components that talk to the game through static events: a collision sensor,
 * the engine button, the stop button and the map icon. Each test builds its objects by hand,
 * raises an input such as a hit, a click or a game event, and reads back what a listener recorded
 * or which child object is active. The listeners capture locals by reference while the events are
 * static, so each one is removed by its token before the test body ends.
 */
#include "platform/physics/Collision.h"
#include "platform/ui/Button.h"
#include "vehicle/BusTestSupport.h"
#include "vehicle/CollisionTrigger.h"
#include "vehicle/Doors.h"
#include "vehicle/Ignition.h"
#include "vehicle/PlayerIcon.h"
#include "vehicle/VehiclesManager.h"

namespace {

using VehicleComponentsTest = BusGameTest;

TEST_F(VehicleComponentsTest, ACollisionSensorReportsAtMostOncePerSecond) {
    std::vector<CollisionTrigger::CollisionTypes> reported;
    auto token = TruckEvents::OnCollisionOccurAction.AddListener(
        [&](CollisionTrigger::CollisionTypes type) { reported.push_back(type); });
    int accidents = 0;
    auto accidentToken = TruckEvents::OnAccidentAction.AddListener([&] { ++accidents; });
    auto* sensor = GameObject::Create("Trailer")->AddComponent<CollisionTrigger>();
    sensor->type = CollisionTrigger::CollisionTypes::TRAILER;
    GameObject* colliders = GameObject::Create("Colliders");
    GameObject* body = GameObject::Create("Body0", colliders->transform());
    GameObject* wing = GameObject::Create("Body1", colliders->transform());
    body->tag = "Player";
    Collision hit;
    hit.gameObject = body;
    // Both hits land without a frame between them, so the second falls inside the one-second pause
    // and adds neither a report nor an accident.
    sensor->OnCollisionEnter(hit);
    sensor->OnCollisionEnter(hit);
    EXPECT_EQ(reported.size(), 1u);
    EXPECT_EQ(accidents, 1);
    // Body1 was not hit itself. It shares only the parent with the hit Body0, so the mark reaches
    // the siblings of the hit object.
    EXPECT_EQ(wing->tag, "NPC") << "the other car's colliders are marked";
    // The 55 frames must outlast one second, so a frame has to last at least about 0.018 s.
    Frames(55);
    sensor->OnCollisionEnter(hit);
    EXPECT_EQ(reported.size(), 2u) << "again after a second";
    TruckEvents::OnCollisionOccurAction.RemoveListener(token);
    TruckEvents::OnAccidentAction.RemoveListener(accidentToken);
}

TEST_F(VehicleComponentsTest, TheEngineButtonAsksForTheOppositeOfTheEngineState) {
    Vehicle* bus = SpawnBus("bus1");
    GameObject* records = GameObject::Create("VehiclesManager");
    // Ignition is given no bus of its own; the engine state it turns round belongs to the
    // manager's current truck.
    records->AddComponent<VehiclesManager>()->currentTruck = bus;
    GameObject* buttonObject = GameObject::Create("Engine");
    buttonObject->AddComponent<Button>();
    auto* ignition = buttonObject->AddComponent<Ignition>();
    ignition->on = GameObject::Create("On");
    ignition->off = GameObject::Create("Off");
    Frames(1);
    std::vector<TruckEvents::EngineEventTypes> asked;
    auto token = TruckEvents::OnEngineAction.AddListener(
        [&](TruckEvents::EngineEventTypes type) { asked.push_back(type); });
    buttonObject->GetComponent<Button>()->onClick.Invoke();
    buttonObject->GetComponent<Button>()->onClick.Invoke();
    EXPECT_EQ(asked,
              (std::vector<TruckEvents::EngineEventTypes>{TruckEvents::EngineEventTypes::STOP}))
        << "the second click is within the 1.5 s";
    EXPECT_TRUE(ignition->on->activeSelf());
    EXPECT_FALSE(ignition->off->activeSelf());
    // Eighty frames outlast the 1.5 s in which a further click is dropped.
    Frames(80);
    // The state is set by hand so that the next click has to ask for START.
    bus->engineStarted = false;
    buttonObject->GetComponent<Button>()->onClick.Invoke();
    EXPECT_EQ(asked.back(), TruckEvents::EngineEventTypes::START);
    EXPECT_FALSE(ignition->on->activeSelf());
    TruckEvents::OnEngineAction.RemoveListener(token);
}

TEST_F(VehicleComponentsTest, TheStopButtonAndTheMapIconFollowTheStop) {
    auto* doors = GameObject::Create("StopButton")->AddComponent<Doors>();
    doors->button = GameObject::Create("Button");
    auto* icon = GameObject::Create("PlayerIcon")->AddComponent<PlayerIcon>();
    icon->icon = GameObject::Create("Icon");
    // The button is assigned after AddComponent, so the component is switched off and on to run
    // its enabling again with the field set, which hides the button.
    doors->SetEnabled(false);
    doors->SetEnabled(true);
    EXPECT_FALSE(doors->button->activeSelf());
    GameEvents::GetInstance()->VehicleEnterBusStop(nullptr);
    EXPECT_TRUE(doors->button->activeSelf());
    int boarding = 0;
    auto token = GameEvents::OnPassengersEnterStart.AddListener([&] { ++boarding; });
    // Opening the doors raises the boarding event once and hides the button again, so one arrival
    // gives one use.
    doors->OpenDoors();
    GameEvents::OnPassengersEnterStart.RemoveListener(token);
    EXPECT_EQ(boarding, 1);
    EXPECT_FALSE(doors->button->activeSelf());
    GameEvents::GetInstance()->BusLineSelected(nullptr);
    EXPECT_TRUE(icon->icon->activeSelf());
    GameEvents::GetInstance()->VehicleSelectStart(nullptr);
    EXPECT_FALSE(icon->icon->activeSelf());
}

}  // namespace
