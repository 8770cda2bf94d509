#pragma once
// Shared by the bus-line tests: an engine with the event hubs, a throw-away
// settings store, and a stand-in for the game controller, the bus and the
// passenger pool, wired to the lines through BusLineLinks.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "busline/BakedBusStops.h"
#include "busline/BusLine.h"
#include "busline/BusLineLinks.h"
#include "busline/BusManager.h"
#include "busline/BusNPC.h"
#include "busline/BusNPCManager.h"
#include "busline/BusStop.h"
#include "busline/CityLines.h"
#include "busline/LinePanels.h"
#include "busline/LineSceneBuilder.h"
#include "busline/LinesManager.h"
#include "busline/PassengerPrefabs.h"
#include "busline/detail/BusServiceLinks.h"
#include "core/GameEvents.h"
#include "core/HudEvents.h"
#include "core/LineLinks.h"
#include "core/ProjectSettings.h"
#include "menus/OrvPaymentSystem.h"
#include "persistence/GameLinks.h"
#include "persistence/GameProfiles.h"
#include "persistence/SingleTruck.h"
#include "platform/input/Input.h"
#include "platform/runtime/Debug.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Scene.h"
#include "platform/runtime/SceneManager.h"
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

/// What the game controller and the bus hold, as the lines see it. The bus
/// counts its stop sensors as the real one does: the second sensor inside a
/// stop's bay announces the stop, inside a terminal's bay it clears the line;
/// a sensor leaving while passengers wait to board ends the stop with no coins.
/// The passengers are the real pool (`BusNPCManager`).
struct FakeGame {
    ObjectPtr<BusStop> currentBusStop;
    ObjectPtr<BusLine> currentLine;
    ObjectPtr<Vehicle> vehicle;
    float time = 0.0f;
    float satisfaction = 100.0f;
    int lineMaxPassangers = 0;
    bool returning = false;
    bool hasController = true;
    int cityLevelReq = 0;
    SingleTruck truck;
    int totalPassangers = 0;
    int triggers = 0;
    /// Passengers still to board at this stop.
    int entering = 0;
    int doors = 2;
    bool kneels = true;
    bool platform = true;
    int enteredStops = 0;
    int linesCleared = 0;
    std::vector<std::string> tutorials;
    int ratePrompts = 0;
    std::vector<SingleTruck*> garage;

    void ActivateTrigger() {
        if (triggers >= 2) return;
        if (++triggers < 2) return;
        BusStop* stop = currentBusStop.Get();
        if (stop && stop->isTerminal) {
            ++linesCleared;
            if (BusLine* line = currentLine.Get()) line->Clear();
            currentLine.Reset();
            returning = false;
            GameEvents::GetInstance()->GameRestart();
            return;
        }
        ++enteredStops;
        GameEvents::GetInstance()->VehicleEnterBusStop(vehicle.Get());
    }

    void DeactivateTrigger() {
        if (triggers <= 0) return;
        --triggers;
        const BusStop* stop = currentBusStop.Get();
        if (stop && stop->isTerminal) return;
        GameEvents::GetInstance()->VehicleExitBusStop(vehicle.Get());
        // The bus gives a stop up only once it has left the bay (here: both
        // sensors out) with passengers still waiting.
        if (triggers > 0 || entering <= 0 || !currentLine) return;
        entering = 0;
        GameEvents::GetInstance()->BusStopDone(currentLine->GetTime() - time, 0);
    }

    void Wire() {
        BusLineLinks::hasGameController = [this] { return hasController; };
        BusLineLinks::currentBusStop = [this] { return currentBusStop.Get(); };
        BusLineLinks::setCurrentBusStop = [this](BusStop* stop) { currentBusStop = stop; };
        BusLineLinks::currentLine = [this] { return currentLine.Get(); };
        BusLineLinks::currentVehicle = [this] { return vehicle.Get(); };
        BusLineLinks::lineTime = [this] { return time; };
        BusLineLinks::satisfaction = [this] { return satisfaction; };
        BusLineLinks::lineMaxPassangers = [this] { return lineMaxPassangers; };
        BusLineLinks::addLineMaxPassanger = [this] { ++lineMaxPassangers; };
        BusLineLinks::isReturningToTerminal = [this] { return returning; };
        BusLineLinks::cityLevelReq = [this] { return cityLevelReq; };
        BusLineLinks::activateTrigger = [this](Vehicle&) { ActivateTrigger(); };
        BusLineLinks::deactivateTrigger = [this](Vehicle&) { DeactivateTrigger(); };
        BusLineLinks::totalPassangers = [this](const Vehicle&) { return totalPassangers; };
        BusLineLinks::truck = [this](const Vehicle&) { return &truck; };
        BusLineLinks::canKneel = [this](const Vehicle&) { return kneels; };
        BusLineLinks::hasPlatform = [this](const Vehicle&) { return platform; };
        BusLineLinks::doorCount = [this](const Vehicle&) { return doors; };
        BusLineLinks::garageBuses = [this] { return garage; };
        BusLineLinks::sprite = [](const std::string& atlas, const std::string& name) {
            return atlas + "/" + name;
        };
        BusLineLinks::showTutorial = [this](const std::string& id) { tutorials.push_back(id); };
        BusLineLinks::checkRate = [this] { ++ratePrompts; };
    }
};

/// A test with its own engine (tweens included), the event hubs in a scene,
/// a fresh settings store and the stand-in game wired to the lines.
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
        game.vehicle = GameObject::Create("Bus")->AddComponent<Vehicle>();
        game.Wire();
        OrvPaymentSystem::ResetInstance();
    }
    void TearDown() override {
        SceneManager::UnloadEverything();
        engine.reset();
        BusLineLinks::Reset();
        LineLinks::Reset();
        citybus::busline::BusServiceLinks::Reset();
        GameLinks::Reset();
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
        game.currentLine = &line;
        GameEvents::GetInstance()->BusLineSelected(&line);
    }

    std::unique_ptr<Engine> engine;
    Scene* scene = nullptr;
    FakeGame game;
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
        GameLinks::currentProfile = [this] { return &profile; };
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
