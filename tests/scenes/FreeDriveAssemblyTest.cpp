// The game built exactly as the window builds it (the start scene, the
// player's profile, the first city with its views, the controls, cameras,
// overlay and the bus lines' HUD), on an engine with the headless renderer
// and audio, and the machine's services as the window sets them. Whatever the
// game requires and the assembly did not give it is named.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "busline/LinesPanel.h"
#include "core/GameController.h"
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
#include "platform/ui/UIEventSystem.h"
#include "scenes/FreeDrive.h"
#include "services/OrvServices.h"
#include "services/radio/UIRadioStations.h"
#include "services/radio/UISimpleRadio.h"
#include "vehicle/BusTestSupport.h"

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
    // The bus radio is on the dashboard with the content's stations, playing.
    ASSERT_NE(drive.radio, nullptr);
    EXPECT_EQ(drive.radio->stations.size(), 4u);
    EXPECT_TRUE(drive.radio->Source()->isPlaying());
    const UISimpleRadio* display = FindObjectOfType<UISimpleRadio>();
    ASSERT_NE(display, nullptr);
    EXPECT_EQ(display->radio.Get(), drive.radio);

    // A service left unset and a required object gone are each named.
    MachineServices::SetRating(nullptr);
    GameObject::Destroy(GameObject::Find("GameHUD"));
    GameObject::Destroy(GameObject::Find("Lines"));
    GameObject::Destroy(GameObject::Find("Radio"));
    engine->Frame(0.02f);
    const std::vector<std::string> now = FreeDrive::Missing();
    EXPECT_EQ(now, (std::vector<std::string>{"service rating prompt", "scene object Lines",
                                             "scene object GameHUD", "scene object Radio"}))
        << Listed(now);
}

}  // namespace
