#pragma once
// Shared by the game-controller, bus and driving-input tests: a fresh data
// folder and settings store, an Engine with its physics world and the event
// hubs, a flat test road, every process-wide piece of game state back to
// its start, and the player's bus built from its model.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "busline/BusLine.h"
#include "core/GameController.h"
#include "core/Levels.h"
#include "core/Modes.h"
#include "core/ProjectSettings.h"
#include "hubs/GameEvents.h"
#include "hubs/HudEvents.h"
#include "hubs/TruckEvents.h"
#include "persistence/GameSettings.h"
#include "persistence/Inapp.h"
#include "persistence/OrvPaymentSystem.h"
#include "persistence/SingleTruck.h"
#include "persistence/Trucks.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Resources.h"
#include "platform/runtime/SceneManager.h"
#include "platform/storage/StorageTestSupport.h"
#include "scenes/BusPrefab.h"
#include "scenes/GameScenes.h"
#include "vehicle/BusModel.h"
#include "vehicle/Controllers.h"
#include "vehicle/Vehicle.h"

/// Every process-wide piece of game state the bus and the controller touch,
/// back to its start.
inline void ResetBusGameState() {
    GameSettings::ResetInstance();
    GameSettings::OnGameSettingsChanged.Clear();
    OrvPaymentSystem::ResetInstance();
    OrvPaymentSystem::OnCoinChange.Clear();
    OrvPaymentSystem::OnCoinFailed.Clear();
    Trucks::Reset();
    SingleTruck::ClearLoaded();
    Inapp::ClearLoaded();
    Resources::ClearCache();
    Resources::ClearPrefabs();
    GameController::OnResetLevel.Clear();
    GameController::OnNextLevel.Clear();
    Modes::Reset();
    Levels::Reset();
    Controllers::activeController = Controllers::controllerTypes::LEFT;
    Input::Reset();
}

/// A flat road 4 km square with its top at y = 0.
inline GameObject* BuildTestRoad() {
    GameObject* ground = GameObject::Create("Ground");
    ground->tag = "Ground";
    ground->layer = Layers::NameToLayer("Ground");
    ground->transform().SetPosition(glm::vec3(0.0f, -0.5f, 0.0f));
    ground->AddComponent<BoxCollider>()->SetSize(glm::vec3(4000.0f, 1.0f, 4000.0f));
    return ground;
}

/// A fresh store, an Engine with physics, the event hubs, a flat road 4 km
/// square with its top at y = 0, and a game controller.
class BusGameTest : public TempDataDirTest {
protected:
    static constexpr float kStep = 0.02f;

    void SetUp() override {
        TempDataDirTest::SetUp();
        ResetBusGameState();
        engine = std::make_unique<Engine>();
        engine->AddSystem(std::make_unique<PhysicsWorld>());
        ProjectSettings::Apply();
        SceneManager::CreateScene("Road");
        GameScenes::BuildEventHubs();
        BuildTestRoad();
        controller = GameObject::Create("GameController")->AddComponent<GameController>();
    }

    void TearDown() override {
        engine.reset();
        ResetBusGameState();
        TempDataDirTest::TearDown();
    }

    /// The bus of content/buses/<file>.json, standing on the road.
    Vehicle* SpawnBus(const std::string& file = "bus3", glm::vec3 position = glm::vec3(0.0f)) {
        std::string error;
        std::optional<BusModel> model = BusModel::Load("buses/" + file, error);
        EXPECT_TRUE(model) << error;
        if (!model) return nullptr;
        GameObject* root = BusPrefab::Build(*model);
        if (!root) return nullptr;
        root->transform().SetPosition(position);
        Frames(25);
        return root->GetComponent<Vehicle>();
    }

    /// Selects `bus` and a line, as the garage and the lines panel do.
    void SelectBusAndLine(Vehicle* bus, BusLine* line) {
        GameEvents::GetInstance()->VehicleSelected(bus);
        GameEvents::GetInstance()->BusLineSelected(line);
    }

    BusLine* MakeLine() { return GameObject::Create("Line")->AddComponent<BusLine>(); }

    void Frames(int count) { engine->RunFrames(count, kStep); }

    std::unique_ptr<Engine> engine;
    GameController* controller = nullptr;
};

/// Counts the events of the hubs that a test watches, in order.
class BusEventLog {
public:
    BusEventLog() {
        Listen(GameEvents::OnVehicleEnterBusStop, "EnterBusStop");
        Listen(GameEvents::OnVehicleExitBusStop, "ExitBusStop");
        Listen(GameEvents::OnVehicleSelected, "VehicleSelected");
        Listen(GameEvents::OnVehicleDoorOpen, "DoorOpen");
        Listen(GameEvents::OnVehicleDoorClose, "DoorClose");
        Listen(GameEvents::OnPassengersEnterStart, "PassengersEnterStart");
        Listen(GameEvents::OnPassengersEnterEnd, "PassengersEnterEnd");
        Listen(GameEvents::OnPassengersExitEnd, "PassengersExitEnd");
        Listen(GameEvents::OnGameRestart, "GameRestart");
        Listen(GameEvents::OnVehicleCollision, "Collision");
        Listen(GameEvents::OnVehicleLightTicket, "LightTicket");
        Listen(TruckEvents::OnAccidentAction, "Accident");
        tokens_.push_back(
            [token = GameEvents::OnBusStopDone.AddListener([this](float margin, int coins) {
                entries.push_back("BusStopDone");
                stops.push_back({margin, coins});
            })] { GameEvents::OnBusStopDone.RemoveListener(token); });
    }
    ~BusEventLog() {
        for (auto& remove : tokens_)
            remove();
    }
    BusEventLog(const BusEventLog&) = delete;
    BusEventLog& operator=(const BusEventLog&) = delete;

    int Count(const std::string& name) const {
        int count = 0;
        for (const std::string& entry : entries)
            count += entry == name ? 1 : 0;
        return count;
    }

    struct Stop {
        float margin;
        int coins;
    };
    std::vector<std::string> entries;
    std::vector<Stop> stops;

private:
    template <class... Args>
    void Listen(Event<Args...>& event, const char* name) {
        auto token = event.AddListener([this, name](Args...) { entries.push_back(name); });
        tokens_.push_back([&event, token] { event.RemoveListener(token); });
    }
    std::vector<std::function<void()>> tokens_;
};
