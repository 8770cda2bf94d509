// A level entered as the window enters it (`FreeDrive` with a level): the
// level's referee and course, the bus's check points, its status overlay and
// the rain of the weather mode are all there, and a level asked for that
// does not exist is refused with what exists.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "busline/LevelCheckpoint.h"
#include "busline/LevelFinish.h"
#include "busline/LevelPlay.h"
#include "busline/view/LevelOverlay.h"
#include "core/Levels.h"
#include "core/Modes.h"
#include "core/SingleLevel.h"
#include "platform/audio/AudioSystem.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/MaterialLibrary.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Shader.h"
#include "platform/render/UISprites.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/FindObjects.h"
#include "platform/runtime/SceneManager.h"
#include "platform/services/MachineServices.h"
#include "platform/storage/StorageTestSupport.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIEventSystem.h"
#include "scenes/FreeDrive.h"
#include "vehicle/BusTestSupport.h"
#include "vehicle/RainFollower.h"

namespace {

// Gives each test its own engine and data directory, and resets the static game state both before
// and after, since modes, levels and render settings are not owned by the engine.
class LevelSceneTest : public TempDataDirTest {
protected:
    void SetUp() override {
        TempDataDirTest::SetUp();
        ResetBusGameState();
        Modes::Reset();
        Levels::Reset();
        MachineServices::UseHeadless();
        engine = std::make_unique<Engine>();
        engine->AddSystem(AudioSystem::CreateHeadless());
        engine->AddSystem(std::make_unique<PhysicsWorld>());
        engine->AddSystem(RenderSystem::CreateHeadless());
        // AddSystem hands back the system it has just taken over, so the flag can be set on it
        // without keeping a pointer.
        engine->AddSystem(std::make_unique<UIEventSystem>())->readsInput = false;
        engine->AddSystem(std::make_unique<TweenSystem>());
    }
    // The order matters: scenes are unloaded while the engine and its systems still exist, then
    // the engine goes, then the static state is reset. The base class began SetUp, so it ends
    // TearDown.
    void TearDown() override {
        SceneManager::UnloadEverything();
        engine.reset();
        RenderSettings::Reset();
        Shader::ResetGlobals();
        MaterialLibrary::Clear();
        UISprites::Clear();
        Modes::Reset();
        Levels::Reset();
        ResetBusGameState();
        TempDataDirTest::TearDown();
    }

    std::unique_ptr<Engine> engine;
};

TEST_F(LevelSceneTest, ALevelEntersWithItsCourseCheckPointsStatusAndRain) {
    FreeDrive::Options options;
    // The form is MODE:N, with N counted from 1 within the mode. The level's own number is a
    // different count: position 2 here is level number 18.
    options.level = "rain_course:2";
    FreeDrive::Parts drive;
    std::string error;
    ASSERT_TRUE(FreeDrive::Build(*engine, options, drive, error)) << error;
    // Three frames of 0.02 s make 0.06 s of game time. The status is still START afterwards, so
    // time passing does not start the level by itself.
    engine->RunFrames(3, 0.02f);

    ASSERT_NE(drive.level.play, nullptr);
    ASSERT_NE(drive.level.play->level, nullptr);
    EXPECT_EQ(drive.level.play->level->number, 18) << "the rain course's second level";
    EXPECT_EQ(Modes::currentLevel, drive.level.play->level);
    EXPECT_EQ(GameController::GetInstance()->getStatus(), GameController::status::START);
    EXPECT_EQ(FindObjectsOfType<LevelCheckpoint>().size(), 4u);
    // The static counter must agree with the four checkpoint objects found in the scene above.
    EXPECT_EQ(Levels::levelCheckCheckpoints, 4);
    EXPECT_NE(FindObjectOfType<LevelFinish>(), nullptr);
    const Transform* points = drive.city.bus->transform().Find("CheckPoints");
    ASSERT_NE(points, nullptr);
    // CompareTag adds 1 for a child with the tag and 0 otherwise, so untagged children do not
    // disturb the count.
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
    // No frame runs between the press and this check, so the status has to change within the
    // PedalPressed call itself.
    EXPECT_EQ(GameController::GetInstance()->getStatus(), GameController::status::RUNNING);
}

TEST_F(LevelSceneTest, ALevelThatDoesNotExistIsRefusedNamingWhatDoes) {
    struct Case {
        const char* level;
        const char* says;
    };
    // For a mode with levels 1 to 8, 9 and 0 are the nearest numbers outside each end. The last
    // two cases give no usable number, so the message must show the expected form.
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
        // Declared anew for each case, so a message left by the previous one cannot satisfy the
        // search below.
        std::string error;
        EXPECT_FALSE(FreeDrive::Build(*engine, options, drive, error));
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
        // All cases share one engine, so anything a refused build has loaded is removed before the
        // next.
        SceneManager::UnloadEverything();
    }
}

}  // namespace
