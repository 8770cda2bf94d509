// A whole line of the fixture city "lines", served as a player serves it: the
// lines panel starts line 3, the bus is moved into each stop's bay, the
// stop's buttons kneel the bus and open its doors, the passengers walk out
// and in, the tickets they order are sold at the cash desk with the right
// change, the doors close, the result screen pays the run into the wallet
// and stores the tasks met, and the bus returns to the depot.
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>

#include "busline/BusLine.h"
#include "busline/BusManager.h"
#include "busline/BusNPC.h"
#include "busline/BusNPCManager.h"
#include "busline/BusStop.h"
#include "busline/BusStopMark.h"
#include "busline/CashDeskPrefab.h"
#include "busline/HudPanel.h"
#include "busline/LinePanels.h"
#include "busline/LineSceneBuilder.h"
#include "busline/LinesManager.h"
#include "busline/LinesPanel.h"
#include "busline/MissionPanel.h"
#include "busline/PassengerPrefabs.h"
#include "busline/TerminalStopMark.h"
#include "busline/TruckCheckpoint.h"
#include "busline/UIBusPanel.h"
#include "busline/UICash.h"
#include "busline/UITask.h"
#include "persistence/OrvPlayerPrefs.h"
#include "platform/animation/Animator.h"
#include "platform/physics/Rigidbody.h"
#include "platform/runtime/AwakeDeferral.h"
#include "platform/runtime/Debug.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UIEventSystem.h"
#include "roads/RoadSceneBuilder.h"
#include "vehicle/BusDoorPoint.h"
#include "vehicle/BusTestSupport.h"
#include "vehicle/UIButtonFunction.h"

namespace {

using BusAction = UIButtonFunction::BusAction;

class LineServiceScenario : public BusGameTest {
protected:
    /// The pace the bus is moved at between stops, m/s.
    static constexpr float kDrivingSpeed = 10.0f;

    void SetUp() override {
        BusGameTest::SetUp();
        Debug::SetConsoleEnabled(false);
        engine->AddSystem(std::make_unique<TweenSystem>());
        Input::SetScreen(Canvas::kReferenceResolution, 96.0f);
        ui = engine->AddSystem(std::make_unique<UIEventSystem>());
        ui->readsInput = false;
        profile = std::make_shared<GameProfiles::GameProfile>();
        controller->SetSlot(profile, false);
        OrvPaymentSystem::getInstance().addCoins(1000);
        BuildCity();
        BuildPassengers();
        BuildBus();
        BuildHud();
        Frames(2);
    }
    void TearDown() override {
        Debug::SetConsoleEnabled(true);
        BusGameTest::TearDown();
    }

    void BuildCity() {
        CityFile::City city;
        std::string error, text;
        ASSERT_TRUE(CityFile::Load(std::string(CITYBUS_TEST_FIXTURES_DIR) + "/cities/lines.json",
                                   city, error))
            << error;
        ASSERT_TRUE(BusManager::GamePipeline().Run(city, text, error)) << error;
        const std::string baked = (root_ / "lines.baked.json").string();
        std::ofstream(baked, std::ios::binary) << text;
        Scene& scene = *SceneManager::GetActiveScene();
        OrvRoadManager* roads =
            RoadSceneBuilder::CreateRoadManagerForPlay(scene, city, baked, error);
        ASSERT_NE(roads, nullptr) << error;
        lines = LineSceneBuilder::CreateLinesForPlay(scene, city, baked, *roads, error);
        ASSERT_NE(lines, nullptr) << error;
        line = lines->lines[0].Get();
    }

    void BuildPassengers() {
        std::string error;
        std::optional<PassengerPrefabs::Pools> pools =
            PassengerPrefabs::LoadPools(PassengerPrefabs::kPoolsPath, error);
        ASSERT_TRUE(pools) << error;
        PassengerPrefabs::BuildManager(*pools);
    }

    /// The midi bus (kneels, two doors, no platform) with its two stop
    /// sensors counting bays.
    void BuildBus() {
        bus = SpawnBus("bus1", {-20.0f, 0.0f, 0.0f});
        ASSERT_NE(bus, nullptr);
        for (const char* sensor : {"Sensors/TruckCheckpointFront", "Sensors/TruckCheckpointBack"}) {
            Transform* found = bus->transform().Find(sensor);
            ASSERT_NE(found, nullptr) << sensor;
            ASSERT_NE(found->gameObject()->GetComponent<TruckCheckpoint>(), nullptr) << sensor;
        }
    }

    GameObject* StopToggle(const char* name, glm::vec2 center, BusAction on, BusAction off,
                           int door) {
        GameObject* object = GameObject::Create(name, hudCanvas->transform());
        object->AddComponent<RectTransform>()->Set({0, 0}, {0, 0}, center, {110, 110});
        object->AddComponent<Image>();
        object->AddComponent<Toggle>();
        auto* function = object->AddComponent<UIButtonFunction>();
        function->action = on;
        function->revaction = off;
        function->doorIndex = door;
        return object;
    }

    void BuildHud() {
        AwakeDeferral deferral;
        hudCanvas = GameObject::Create("GameHUD")->AddComponent<Canvas>();
        hud = LinePanels::BuildHud(hudCanvas->transform());
        kneel = StopToggle("Kneel", {100, 300}, BusAction::SUSPENSION, BusAction::SUSPENSION, -1);
        frontDoor =
            StopToggle("FrontDoor", {250, 300}, BusAction::DOOROPEN, BusAction::DOORCLOSE, 0);
        middleDoor =
            StopToggle("MiddleDoor", {400, 300}, BusAction::DOOROPEN, BusAction::DOORCLOSE, 1);
        CashDeskPrefab::Register();
        desk = Resources::Instantiate(CashDeskPrefab::kPrefabPath, &hudCanvas->transform());
        ASSERT_NE(desk, nullptr);
        cash = desk->GetComponent<UICash>();
    }

    /// Runs frames until `done` holds; false after `seconds` of game time.
    bool RunUntil(const std::function<bool()>& done, float seconds) {
        for (int i = 0; i * kStep < seconds; ++i) {
            if (done()) return true;
            Frames(1);
        }
        return done();
    }

    void Click(GameObject* object) {
        ASSERT_NE(object, nullptr);
        EXPECT_TRUE(ui->Click(*object)) << object->name;
        Frames(1);
    }

    /// Moves the bus (held, kinematic) along the traffic into `stop`'s bay
    /// until its two sensors are inside, after the time the leg takes at
    /// 36 km/h (passengers who got off walk away meanwhile).
    void DriveInto(const BusStop& stop, float legMetres) {
        Frames(static_cast<int>(legMetres / kDrivingSpeed / kStep));
        const Transform* marker = stop.collider->transform().Find("Trigger");
        ASSERT_NE(marker, nullptr);
        glm::vec3 target = marker->Position();
        auto* body = bus->GetComponent<Rigidbody>();
        target.y = bus->transform().Position().y;
        const glm::vec3 forward = stop.transform().Forward();
        body->SetKinematic(true);
        bus->transform().SetPositionAndRotation(target - forward * 15.0f,
                                                stop.transform().Rotation());
        Frames(2);
        for (int i = 0; i < 150; ++i) {
            bus->transform().SetPosition(target -
                                         forward * (15.0f - 0.1f * static_cast<float>(i + 1)));
            Frames(1);
        }
        Frames(2);
    }

    /// Lays out the order, counts out the change and prints; true once the
    /// bus is released.
    bool SellTheTickets() {
        const int normal = cash->mNormalTicketsOrdered;
        const int half = cash->mHalfPricesTicketsOrdered;
        for (int i = 0; i < normal; ++i)
            Click(desk->transform().Find("Content/NormalTicketButton")->gameObject());
        for (int i = 0; i < half; ++i)
            Click(desk->transform().Find("Content/HalfTicketButton")->gameObject());
        const float price = static_cast<float>(line->ticketPrice);
        const float due =
            price * static_cast<float>(normal) + price * 0.5f * static_cast<float>(half);
        EXPECT_GT(cash->mPassengerMoney, due) << "change is always due";
        float change = cash->mPassengerMoney - due;
        for (float value : {20.0f, 10.0f, 5.0f, 2.0f, 1.0f, 0.5f}) {
            while (change >= value - 0.01f) {
                Click(CashDeskPrefab::ChangeButton(*desk, value));
                change -= value;
            }
        }
        EXPECT_NEAR(cash->_changeMoney, cash->mPassengerMoney - due, 0.01f);
        const int soldBefore = sales;
        Click(desk->transform().Find("Content/PrintButton")->gameObject());
        return RunUntil([&] { return sales > soldBefore; }, 30.0f);
    }

    /// One stop, as the player serves it.
    void ServeStop(int index, bool expectSale) {
        BusStop& stop = *line->busStops[static_cast<std::size_t>(index)];
        const int stopsDone = stopsEnded;
        DriveInto(stop, line->busLineRoutes[static_cast<std::size_t>(index)].distance);
        ASSERT_EQ(controller->currentBusStop.Get(), &stop);
        ASSERT_TRUE(bus->onBusStop()) << stop.busStopName << ": both sensors in the bay";
        ASSERT_TRUE(hud.busPanel->IsOpen());
        Click(kneel);
        Frames(50);
        Click(frontDoor);
        Click(middleDoor);
        const int boardedBefore = bus->totalPassangers;
        const bool boarded = RunUntil([&] { return boardingEnded > boardedAt; }, 90.0f);
        ASSERT_TRUE(boarded) << stop.busStopName << ": boarding never ended";
        boardedAt = boardingEnded;
        boardedPerStop.push_back(bus->totalPassangers - boardedBefore);
        if (expectSale) {
            ASSERT_TRUE(RunUntil([&] { return cash->content->activeSelf(); }, 5.0f));
            ASSERT_TRUE(SellTheTickets()) << stop.busStopName << ": the sale never completed";
        } else {
            Frames(10);
            EXPECT_FALSE(cash->content->activeSelf()) << "no sale at the last stop";
        }
        // A careful driver closes up once those who got on are seated (a rider
        // still walking to its seat when the stop ends may get off only from
        // the stop after next) and those who got off are out.
        ASSERT_TRUE(RunUntil(
            [&] {
                for (const BusNPC* rider : bus->GetComponentsInChildren<BusNPC>())
                    if (rider->IsEntering) return false;
                return bus->_currentPassangersExiting == 0;
            },
            60.0f));
        Click(frontDoor);
        Click(middleDoor);
        Click(kneel);
        Frames(60);
        ASSERT_EQ(stopsEnded, stopsDone + 1)
            << stop.busStopName << ": the stop did not end; doors " << bus->_doorsOpen
            << ", exiting " << bus->_currentPassangersExiting << ", entering "
            << bus->_currentPassangersEntering << ", pressed " << bus->buttonPressed
            << ", in the bay " << bus->_onBusStop << ", riders " << bus->_currentPassangers;
    }

    UIEventSystem* ui = nullptr;
    std::shared_ptr<GameProfiles::GameProfile> profile;
    LinesManager* lines = nullptr;
    BusLine* line = nullptr;
    Vehicle* bus = nullptr;
    Canvas* hudCanvas = nullptr;
    LinePanels::Hud hud;
    GameObject* kneel = nullptr;
    GameObject* frontDoor = nullptr;
    GameObject* middleDoor = nullptr;
    GameObject* desk = nullptr;
    UICash* cash = nullptr;
    int sales = 0;
    int stopsEnded = 0;
    int boardingEnded = 0;
    int boardedAt = 0;
    std::vector<int> boardedPerStop;
    std::vector<std::pair<float, int>> stopResults;
};

TEST_F(LineServiceScenario, AThreeStopLineServedFromTheHudPaysIntoTheWalletAndStoresTheTasks) {
    EventConnections listen;
    listen.Listen(HudEvents::OnSellComplete, [&] { ++sales; });
    listen.Listen(GameEvents::OnBusStopDone, [&](float margin, int coins) {
        ++stopsEnded;
        stopResults.emplace_back(margin, coins);
    });
    listen.Listen(GameEvents::OnPassengersEnterEnd, [&](BusLine*) { ++boardingEnded; });
    std::vector<BusLine*> finished;
    listen.Listen(GameEvents::OnBusLineFinish, [&](BusLine* l) { finished.push_back(l); });

    // The garage hands the bus over; the lines panel opens and the player
    // starts the first line.
    GameEvents::GetInstance()->VehicleSelected(bus);
    Frames(10);
    ASSERT_EQ(hud.lines->currentBusLine.Get(), line);
    Click(hud.lines->selectLineButton->gameObject());
    ASSERT_EQ(controller->currentLine.Get(), line);
    EXPECT_FALSE(hud.lines->content->activeSelf());
    EXPECT_EQ(hud.hud->lineNumber->text(), "3");
    EXPECT_EQ(hud.hud->lastBusStop->text(), "Pine Street");

    ServeStop(0, true);
    EXPECT_EQ(line->currentBusStop, 1);
    ServeStop(1, true);
    ServeStop(2, false);
    ASSERT_EQ(finished, std::vector<BusLine*>{line});
    EXPECT_EQ(sales, 2);
    EXPECT_GT(boardedPerStop[0], 0) << "passengers boarded at the first stop";
    EXPECT_EQ(boardedPerStop[2], 0) << "nobody boards at the last stop";
    EXPECT_EQ(bus->_currentPassangers, 0) << "everyone got off at the last stop";
    EXPECT_EQ(bus->totalPassangers, controller->lineMaxPassangers - 2)
        << "everyone placed boarded but the wheelchair users (no platform)";
    ASSERT_EQ(stopResults.size(), 3u);
    int coins = 0;
    for (const auto& [margin, earned] : stopResults)
        coins += earned;
    EXPECT_EQ(lines->coins, coins);

    // The result screen: the coins page pays at once, the tasks page awards
    // the experience when its count-up ends.
    const int balanceBefore = 1000;
    MissionPanel& result = *hud.mission;
    EXPECT_TRUE(result.missions->activeSelf());
    Frames(300);
    const int total = std::stoi(result.totalText->text());
    EXPECT_EQ(total,
              MissionPanel::TotalCoins(static_cast<int>(std::lround(controller->satisfaction)),
                                       bus->totalPassangers, lines->early, lines->late,
                                       lines->fares, lines->lights));
    EXPECT_EQ(OrvPaymentSystem::getInstance().getCoins(), balanceBefore + total);
    Click(result.tasksButton->gameObject());
    Frames(450);
    EXPECT_GE(result.exp, MissionPanel::kLineBonusExp);
    EXPECT_EQ(profile->experience(), result.exp);
    EXPECT_TRUE(OrvPlayerPrefs::HasKey(
        LineTasks::KeyFor(profile->profileNumber, "3", LineTasks::TaskType::CRASH)));
    EXPECT_TRUE(OrvPlayerPrefs::HasKey(
        LineTasks::KeyFor(profile->profileNumber, "3", LineTasks::TaskType::TICKET)));
    Click(result.closeButton->gameObject());
    EXPECT_FALSE(result.tasks->activeSelf());

    // Back to the depot: the line is cleared and the lines panel opens again
    // on the finished line, with the end buttons.
    BusStop& depot = *line->busStops.back();
    ASSERT_TRUE(depot.collider->activeSelf());
    int restarts = 0;
    listen.Listen(GameEvents::OnGameRestart, [&] { ++restarts; });
    DriveInto(depot, line->busLineRoutes.back().distance);
    EXPECT_EQ(restarts, 1);
    EXPECT_EQ(line->currentBusStop, 0);
    EXPECT_FALSE(depot.collider->activeSelf());
    EXPECT_TRUE(hud.lines->content->activeSelf());
    Frames(10);
    EXPECT_EQ(hud.lines->currentBusLine.Get(), line);
    EXPECT_TRUE(hud.lines->endButtons->activeSelf());
}

}  // namespace
