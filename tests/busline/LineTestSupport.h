#pragma once
// Shared by the bus-line tests: an engine with the event hubs, a throw-away
// settings store, the game controller and a bare bus, and the passenger pool.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "busline/BakedBusStops.h"
#include "busline/BusLine.h"
#include "busline/BusManager.h"
#include "busline/BusNPC.h"
#include "busline/BusNPCManager.h"
#include "busline/BusStop.h"
#include "busline/CityLines.h"
#include "busline/LinePanels.h"
#include "busline/LineSceneBuilder.h"
#include "busline/LinesManager.h"
#include "busline/PassengerPrefabs.h"
#include "core/GameController.h"
#include "core/ProjectSettings.h"
#include "hubs/GameEvents.h"
#include "hubs/HudEvents.h"
#include "persistence/GameCity.h"
#include "persistence/GameProfiles.h"
#include "persistence/OrvPaymentSystem.h"
#include "persistence/SingleTruck.h"
#include "platform/input/Input.h"
#include "platform/runtime/Debug.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/EventConnections.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Scene.h"
#include "platform/runtime/SceneManager.h"
#include "platform/services/HeadlessMachine.h"
#include "platform/storage/StorageTestSupport.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIEventSystem.h"
#include "roads/CityFile.h"
#include "roads/OrvRoadManager.h"
#include "roads/RoadSceneBuilder.h"
#include "vehicle/Vehicle.h"

/// The game as the lines play it: the real game controller and the player's
/// bus, bare (no physics parts: a test moves its stop sensors by hand), with
/// its catalogue entry and the city being played (it asks for no level of
/// its own unless a test says so). The passengers are the real
/// pool (`BusNPCManager`). Counts what the lines' tests watch.
struct LineGame {
    GameController* controller = nullptr;
    Vehicle* bus = nullptr;
    SingleTruck truck;
    GameCity city;
    /// Stops the bus announced, lines cleared at the terminal, tutorial popups.
    int enteredStops = 0;
    int linesCleared = 0;
    std::vector<std::string> tutorials;
    EventConnections connections;

    void Build() {
        controller = GameObject::Create("GameController")->AddComponent<GameController>();
        city.levelReq = 0;
        controller->currentCity = &city;
        bus = GameObject::Create("Bus")->AddComponent<Vehicle>();
        bus->truckObject = &truck;
        controller->currentVehicle = bus;
        connections.Listen(GameEvents::OnVehicleEnterBusStop, [this](Vehicle*) { ++enteredStops; });
        connections.Listen(GameEvents::OnGameRestart, [this] { ++linesCleared; });
        connections.Listen(HudEvents::OnShowTutorialAction,
                           [this](const std::string& id) { tutorials.push_back(id); });
    }
};

/// A test with its own engine (tweens included), the event hubs in a scene,
/// a fresh settings store and the game the lines are played in.
class LineTest : public TempDataDirTest {
protected:
    void SetUp() override {
        TempDataDirTest::SetUp();
        Debug::SetConsoleEnabled(false);
        engine = std::make_unique<Engine>();
        ProjectSettings::Apply();
        engine->AddSystem(std::make_unique<TweenSystem>());
        scene = &SceneManager::CreateScene("Lines test");
        GameObject::Create("GameEvents")->AddComponent<GameEvents>();
        GameObject::Create("HudEvents")->AddComponent<HudEvents>();
        game.truck.num = 1;
        game.truck.passengersNumber = 40;
        game.truck.maxSatisfaction = 100;
        game.truck.vehicletName = "City 12";
        game.Build();
        OrvPaymentSystem::ResetInstance();
        if (HeadlessMachine::Requests* machine = HeadlessMachine::Last()) *machine = {};
    }
    void TearDown() override {
        game.connections.DisconnectAll();
        SceneManager::UnloadEverything();
        engine.reset();
        OrvPaymentSystem::ResetInstance();
        Debug::SetConsoleEnabled(true);
        TempDataDirTest::TearDown();
    }

    /// The passenger pool with `count` ordinary passengers (and `elderly`
    /// and `wheelchair` ones), as the city scene has it.
    void FillPool(int count, int elderly = 0, int wheelchair = 0) {
        PassengerPrefabs::Pools pools;
        pools.normal = count;
        pools.elderly = elderly;
        pools.wheelchair = wheelchair;
        GameObject* manager = PassengerPrefabs::BuildManager(pools);
        for (const ObjectPtr<BusNPC>& npc : manager->GetComponent<BusNPCManager>()->normalPool)
            pool.push_back(npc.Get());
    }

    /// A stop (or terminal) named `name` with a bay and, for a stop, five
    /// waiting positions and a map mark, built as the city builder does.
    void AddStop(const std::string& name, bool terminal, const glm::vec3& position = {}) {
        CityLines::Stop stop;
        stop.name = name;
        stop.terminal = terminal;
        stop.position = position;
        if (!terminal) {
            for (int i = 0; i < CityLines::kMaxWaitingPassengers; ++i)
                stop.spawnPoints.emplace_back(3.0f, 0.0f, 2.0f * static_cast<float>(i));
            stop.leavePoints.emplace_back(8.0f, 0.0f, 0.0f);
        }
        stops.stops.push_back(stop);
    }

    /// Builds the stops added so far and one line over them: `legs` gives
    /// the distance of each leg (terminal → first stop … last → terminal).
    BusLine& BuildLine(const std::vector<float>& legDistances, const std::string& name = "12") {
        CityLines::Line line;
        line.name = name;
        for (std::size_t i = 0; i < stops.stops.size(); ++i) {
            if (stops.stops[i].terminal) {
                line.terminal = static_cast<int>(i);
            } else {
                line.stops.push_back(static_cast<int>(i));
            }
        }
        stops.lines.push_back(line);
        BakedBusStops legs;
        for (const CityLines::Stop& stop : stops.stops)
            legs.stops.push_back({stop.name, 0, {}});
        int from = line.terminal;
        const std::vector<int> order = line.BusStops();
        for (std::size_t k = 0; k < order.size(); ++k) {
            BakedBusStops::Leg leg;
            leg.to = order[k];
            leg.distance = k < legDistances.size() ? legDistances[k] : 0.0f;
            leg.points = {0};
            legs.stops[static_cast<std::size_t>(from)].legs.push_back(leg);
            from = order[k];
        }
        BuildLines(legs);
        return *manager->lines.back();
    }

    /// Builds `stops` with their lines and the given legs (each leg's path a
    /// single navigation point of a one-point network).
    void BuildLines(const BakedBusStops& legs) {
        OrvRoadManager::BakedNetwork network;
        network.points.emplace_back();
        roadsObject = scene->CreateGameObject("RoadManager");
        OrvRoadManager* roads = roadsObject->AddComponent<OrvRoadManager>();
        roads->SetNetwork(network);
        manager = &LineSceneBuilder::CreateLines(*scene, stops, legs, *roads);
    }

    /// The stop of the line at `index` of its `busStops`.
    static BusStop& StopOf(BusLine& line, int index) {
        return *line.busStops[static_cast<std::size_t>(index)];
    }

    /// Selects `line` as the lines panel does.
    void Select(BusLine& line) {
        line.InitLine();
        GameEvents::GetInstance()->BusLineSelected(&line);
    }

    std::unique_ptr<Engine> engine;
    Scene* scene = nullptr;
    LineGame game;
    CityLines stops;
    std::vector<BusNPC*> pool;
    GameObject* roadsObject = nullptr;
    LinesManager* manager = nullptr;
};

/// A line test with a UI: an event system fed by the test and a 1280×720
/// canvas, and a current profile.
class LineUITest : public LineTest {
protected:
    void SetUp() override {
        LineTest::SetUp();
        Input::Reset();
        Input::SetScreen(Canvas::kReferenceResolution, 96.0f);
        ui = engine->AddSystem(std::make_unique<UIEventSystem>());
        ui->readsInput = false;
        canvas = GameObject::Create("Canvas")->AddComponent<Canvas>();
        profile.profileNumber = 0;
        game.controller->currentProfile =
            std::shared_ptr<GameProfiles::GameProfile>(&profile, [](GameProfiles::GameProfile*) {});
    }
    void TearDown() override {
        LineTest::TearDown();
        Input::Reset();
    }
    /// Presses `button`'s object; the test fails when something covers it.
    void Press(const ObjectPtr<Button>& button) {
        ASSERT_TRUE(button);
        EXPECT_TRUE(ui->Click(*button->gameObject())) << button->gameObject()->name;
    }
    void Press(const ObjectPtr<GameObject>& object) {
        ASSERT_TRUE(object);
        EXPECT_TRUE(ui->Click(*object.Get())) << object->name;
    }

    UIEventSystem* ui = nullptr;
    Canvas* canvas = nullptr;
    GameProfiles::GameProfile profile;
};

/// The path of a fixture city under tests/fixtures/cities/.
inline std::string LinesFixture(const std::string& name) {
    return std::string(CITYBUS_TEST_FIXTURES_DIR) + "/cities/" + name;
}
