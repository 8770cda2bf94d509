// The game built exactly as the window builds it (the start scene, the
// player's profile, the first city with its views, the controls, cameras,
// overlay and the bus lines' HUD), on an engine with the headless renderer
// and audio, and the machine's services as the window sets them. Whatever the
// game requires and the assembly did not give it is named.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "busline/GameUIController.h"
#include "busline/LevelCheckpoint.h"
#include "busline/LevelFinish.h"
#include "busline/LevelPlay.h"
#include "busline/LinesPanel.h"
#include "busline/view/LevelOverlay.h"
#include "core/GameController.h"
#include "core/Levels.h"
#include "core/Modes.h"
#include "core/SingleLevel.h"
#include "hubs/HudEvents.h"
#include "persistence/Trucks.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/MaterialLibrary.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Shader.h"
#include "platform/render/UISprites.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/FindObjects.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/SceneManager.h"
#include "platform/services/HeadlessMachine.h"
#include "platform/services/MachineServices.h"
#include "platform/storage/StorageTestSupport.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIEventSystem.h"
#include "scenes/BusButtons.h"
#include "scenes/FreeDrive.h"
#include "services/OrvServices.h"
#include "services/radio/UIRadioStations.h"
#include "services/radio/UISimpleRadio.h"
#include "vehicle/BusTestSupport.h"
#include "vehicle/RainFollower.h"
#include "vehicle/SpeedDisplay.h"

namespace {

/// Every item of `missing`, one a line, for a failure message.
std::string Listed(const std::vector<std::string>& missing) {
    std::string text;
    for (const std::string& item : missing)
        text += "\n  missing: " + item;
    return text;
}

class FreeDriveAssemblyTest : public TempDataDirTest {
protected:
    void SetUp() override {
        TempDataDirTest::SetUp();
        ResetBusGameState();
        // The window's services: the machine's (here the headless machine's,
        // as for a run without a display) and the game's own analytics,
        // rating and social services.
        MachineServices::Reset();
        const auto machine = std::make_shared<HeadlessMachine>();
        MachineServices::SetDevice(machine);
        MachineServices::SetBrowser(machine);
        MachineServices::SetScreen(machine);
        MachineServices::SetCapture(machine);
        MachineServices::SetQuality(machine);
        const auto game = std::make_shared<OrvServices>();
        MachineServices::SetTracking(game);
        MachineServices::SetRating(game);
        MachineServices::SetSocial(game);
        // The window's engine, with the headless renderer and audio.
        engine = std::make_unique<Engine>();
        engine->AddSystem(AudioSystem::CreateHeadless());
        engine->AddSystem(std::make_unique<PhysicsWorld>());
        engine->AddSystem(RenderSystem::CreateHeadless());
        engine->AddSystem(std::make_unique<UIEventSystem>())->readsInput = false;
        engine->AddSystem(std::make_unique<TweenSystem>());
    }
    void TearDown() override {
        SceneManager::UnloadEverything();
        engine.reset();
        RenderSettings::Reset();
        Shader::ResetGlobals();
        MaterialLibrary::Clear();
        UISprites::Clear();
        ResetBusGameState();
        MachineServices::Reset();
        MachineServices::UseHeadless();
        TempDataDirTest::TearDown();
    }

    std::unique_ptr<Engine> engine;
};

TEST_F(FreeDriveAssemblyTest, TheWindowsGameHasEverythingItNeedsAndNamesWhatGoesMissing) {
    FreeDrive::Parts drive;
    std::string error;
    ASSERT_TRUE(FreeDrive::Build(*engine, {}, drive, error)) << error;
    const std::vector<std::string> missing = FreeDrive::Missing();
    EXPECT_TRUE(missing.empty()) << Listed(missing);

    // The pieces are wired to one another as the player meets them: the
    // bus is the game's, a profile is played, the lines panel offers the
    // catalogue's buses, and the bus knows its way back to the garage.
    ASSERT_NE(drive.city.bus, nullptr);
    EXPECT_EQ(GameController::CurrentVehicle(), drive.city.bus);
    ASSERT_NE(GameController::GetInstance(), nullptr);
    EXPECT_NE(GameController::GetInstance()->currentProfile, nullptr);
    ASSERT_NE(drive.hud, nullptr);
    const LinesPanel* panel = drive.hud->GetComponentInChildren<LinesPanel>(true);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->garageBuses, Trucks::getObjects());
    EXPECT_TRUE(drive.city.bus->garageSpawnPoint);
    // The HUD answers the game controller and reads the bus.
    ASSERT_NE(GameUIController::getInstance(), nullptr);
    EXPECT_TRUE(HudEvents::OnShowPauseAction.HasHandlers());
    ASSERT_NE(drive.gameHud.instruments.speed, nullptr);
    EXPECT_EQ(drive.gameHud.instruments.speed->currentTruck.Get(), drive.city.bus);
    ASSERT_NE(drive.gameHud.desk, nullptr);
    // The on-screen controls show the player's scheme under the HUD's panels.
    const Controllers* controls = Controllers::getInstance();
    ASSERT_NE(controls, nullptr);
    const auto scheme = static_cast<std::size_t>(Controllers::getActiveController());
    ASSERT_LT(scheme, controls->controllersUI.size());
    EXPECT_TRUE(controls->controllersUI[scheme]->ActiveInHierarchy());
    EXPECT_EQ(controls->transform().Parent(), &drive.hud->transform());
    // The bus's own buttons (indicators, lights, wipers, horn) are on the HUD.
    const GameObject* buttons = GameObject::Find(BusButtons::kObjectName);
    ASSERT_NE(buttons, nullptr);
    EXPECT_TRUE(buttons->ActiveInHierarchy());
    EXPECT_EQ(buttons->transform().Parent(), &drive.hud->transform());
    // The bus radio is on the dashboard with the content's stations, playing.
    ASSERT_NE(drive.radio, nullptr);
    EXPECT_EQ(drive.radio->stations.size(), 4u);
    EXPECT_TRUE(drive.radio->Source()->isPlaying());
    const UISimpleRadio* display = FindObjectOfType<UISimpleRadio>();
    ASSERT_NE(display, nullptr);
    EXPECT_EQ(display->radio.Get(), drive.radio);

    // A service left unset and a required object gone are each named.
    MachineServices::SetRating(nullptr);
    GameObject::Destroy(GameObject::Find("GameUIController"));
    GameObject::Destroy(GameObject::Find("Lines"));
    GameObject::Destroy(GameObject::Find("Radio"));
    engine->Frame(0.02f);
    const std::vector<std::string> now = FreeDrive::Missing();
    EXPECT_EQ(now,
              (std::vector<std::string>{"service rating prompt", "scene object Lines",
                                        "scene object GameUIController", "scene object Radio"}))
        << Listed(now);
}

// A level entered as the window enters it (`FreeDrive` with a level): the
// level's referee and course, the bus's check points, its status overlay and
// the rain of the weather mode are all there, and a level asked for that
// does not exist is refused with what exists.
TEST_F(FreeDriveAssemblyTest, ALevelEntersWithItsCourseCheckPointsStatusAndRain) {
    FreeDrive::Options options;
    options.level = "rain_course:2";
    FreeDrive::Parts drive;
    std::string error;
    ASSERT_TRUE(FreeDrive::Build(*engine, options, drive, error)) << error;
    engine->RunFrames(3, 0.02f);

    ASSERT_NE(drive.level.play, nullptr);
    ASSERT_NE(drive.level.play->level, nullptr);
    EXPECT_EQ(drive.level.play->level->number, 18) << "the rain course's second level";
    EXPECT_EQ(Modes::currentLevel, drive.level.play->level);
    EXPECT_EQ(GameController::GetInstance()->getStatus(), GameController::status::START);
    EXPECT_EQ(FindObjectsOfType<LevelCheckpoint>().size(), 4u);
    EXPECT_EQ(Levels::levelCheckCheckpoints, 4);
    EXPECT_NE(FindObjectOfType<LevelFinish>(), nullptr);
    const Transform* points = drive.city.bus->transform().Find("CheckPoints");
    ASSERT_NE(points, nullptr);
    int checkPoints = 0;
    for (int i = 0; i < points->ChildCount(); ++i)
        checkPoints += points->GetChild(i)->gameObject()->CompareTag(LevelFinish::kCheckTag);
    EXPECT_EQ(checkPoints, 6) << "the bay counts six points of the bus";
    EXPECT_EQ(drive.city.trafficCars, 0) << "a closed course";
    const RainFollower* rain = FindObjectOfType<RainFollower>();
    ASSERT_NE(rain, nullptr);
    EXPECT_TRUE(rain->activateRain) << "the weather mode rains";
    ASSERT_NE(drive.level.overlay, nullptr);
    EXPECT_NE(drive.level.overlay->bannerText()->text().find("throttle"), std::string::npos);

    // The player's throttle starts the level.
    HudEvents::GetInstance()->PedalPressed(PedalTypes::THROTTLE);
    EXPECT_EQ(GameController::GetInstance()->getStatus(), GameController::status::RUNNING);
}

TEST_F(FreeDriveAssemblyTest, ALevelThatDoesNotExistIsRefusedNamingWhatDoes) {
    struct Case {
        const char* level;
        const char* says;
    };
    const Case cases[] = {
        {"nowhere:1", "the modes: driving_exam, parking_school, rain_course"},
        {"parking_school:9", "has levels 1 to 8, not 9"},
        {"parking_school:0", "not 0"},
        {"parking_school", "MODE:N"},
        {"parking_school:two", "MODE:N"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        FreeDrive::Options options;
        options.level = c.level;
        FreeDrive::Parts drive;
        std::string error;
        EXPECT_FALSE(FreeDrive::Build(*engine, options, drive, error));
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
        SceneManager::UnloadEverything();
    }
}

}  // namespace
