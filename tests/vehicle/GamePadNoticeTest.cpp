/*
 * Plays pads being plugged in and pulled out against a running bus game, then reads the bus's
 * inputs, the game status and the notice's text. The fixture builds the game once per test. A test
 * then creates a VirtualPad to plug one in and calls Unplug() to take it out, and it runs frames
 * before reading what the pad system and the notice made of the change. The pause is shared state:
 * the notice remembers whether the pad caused it, and that decides how it goes away. The last test
 * needs no driving and only counts rumbles.
 */
#include "vehicle/GamePadNotice.h"

#include "platform/input/GamePads.h"
#include "platform/ui/Canvas.h"
#include "platform/window/GamePadSystem.h"
#include "platform/window/VirtualPad.h"
#include "vehicle/BusTestSupport.h"
#include "vehicle/CollisionRumble.h"
#include "vehicle/DesktopControls.h"
#include "vehicle/KeyboardInput.h"
#include "vehicle/MobileCarController.h"

namespace {

/// The desktop game with a pad plugged in: the bus on its line, the
/// keyboard and pad controls, the pads' notice and the collision rumble.
class GamePadNoticeTest : public BusGameTest {
protected:
    void SetUp() override {
        BusGameTest::SetUp();
        pads = engine->AddSystem(std::make_unique<GamePadSystem>());
        ASSERT_TRUE(pads->Started());
        // A failed ASSERT in SetUp skips the test body, so no test runs with a pad system that did
        // not start or a null bus.
        bus = SpawnBus("bus3");
        ASSERT_NE(bus, nullptr);
        SelectBusAndLine(bus, MakeLine());
        GameObject* controls = GameObject::Create("Controlls");
        controls->AddComponent<KeyboardInput>();
        controls->AddComponent<DesktopControls>();
        controls->AddComponent<CollisionRumble>();
        GameObject* canvas = GameObject::Create("GamePadNotice");
        canvas->AddComponent<Canvas>();
        notice = canvas->AddComponent<GamePadNotice>();
        Frames(1);
    }

    /// The bus under way on the pad: throttle held, steering left.
    void DriveOn(VirtualPad& pad) {
        // SDL axes are signed 16-bit values, so these are the two ends: 32767 has to arrive as a
        // throttle of exactly 1, while the steering is only asked to pass -0.9.
        pad.SetAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
        pad.SetAxis(SDL_CONTROLLER_AXIS_LEFTX, -32768);
        Frames(2);
        controller->changeStatus(GameController::status::RUNNING);
        ASSERT_FLOAT_EQ(bus->vehicleCtrl->_throttleInput, 1.0f);
        ASSERT_LT(bus->vehicleCtrl->_steerValue, -0.9f);
    }

    // The engine owns the pad system, having taken its unique_ptr; this pointer and the two below
    // only refer to objects of the running game.
    GamePadSystem* pads = nullptr;
    Vehicle* bus = nullptr;
    GamePadNotice* notice = nullptr;
};

TEST_F(GamePadNoticeTest, PullingOutTheDrivingPadLetsGoOfTheBusAndPausesTheGame) {
    VirtualPad pad("Road Pad");
    Frames(1);
    EXPECT_TRUE(notice->Shown());
    EXPECT_EQ(notice->Title(), "Game pad connected: Road Pad");
    DriveOn(pad);

    pad.Unplug();
    Frames(1);
    EXPECT_FLOAT_EQ(bus->vehicleCtrl->_throttleInput, 0.0f) << "the throttle is let go at once";
    EXPECT_FLOAT_EQ(bus->vehicleCtrl->_steerValue, 0.0f);
    EXPECT_EQ(controller->getStatus(), GameController::status::PAUSE);
    EXPECT_TRUE(notice->PausedByPad());
    EXPECT_EQ(notice->Title(), "Game pad disconnected: Road Pad - paused");
    // Five seconds, at the 50 frames a second that the kShowSeconds waits in the other tests also
    // count with.
    Frames(5 * 50);
    EXPECT_TRUE(notice->Shown()) << "the notice stays while the game is paused";

    // Plugged in again, its Start button resumes the drive.
    VirtualPad again("Road Pad");
    Frames(1);
    EXPECT_NE(notice->Detail().find("press Start"), std::string::npos);
    // Press and release each get a frame of their own, so the game sees the button go down and
    // come up again.
    again.SetButton(SDL_CONTROLLER_BUTTON_START, true);
    Frames(1);
    again.SetButton(SDL_CONTROLLER_BUTTON_START, false);
    Frames(1);
    EXPECT_EQ(controller->getStatus(), GameController::status::RUNNING);
    EXPECT_FALSE(notice->Shown());
}

TEST_F(GamePadNoticeTest, ASparePadComesAndGoesWithoutPausingAndTheNextPadTakesOver) {
    VirtualPad first("First pad");
    VirtualPad spare("Spare pad");
    Frames(1);
    // Both pads arrive before the same frame, and the notice speaks for the spare one.
    EXPECT_EQ(notice->Detail(), "First pad drives; this one waits its turn.");
    DriveOn(first);
    spare.Unplug();
    Frames(1);
    EXPECT_EQ(controller->getStatus(), GameController::status::RUNNING);
    EXPECT_EQ(notice->Title(), "Game pad disconnected: Spare pad");
    EXPECT_FLOAT_EQ(bus->vehicleCtrl->_throttleInput, 1.0f) << "the driving pad still drives";
    // The cast drops any fraction of a frame, and the two extra frames carry the wait past the end
    // of the showing time.
    Frames(static_cast<int>(GamePadNotice::kShowSeconds * 50) + 2);
    EXPECT_FALSE(notice->Shown());

    // With two pads in, pulling out the driver hands the bus to the other.
    VirtualPad next("Next pad");
    // The new pad needs its frame before the driver is pulled, so that there is a known pad to
    // hand the bus to. The game pauses all the same.
    Frames(1);
    first.Unplug();
    Frames(1);
    EXPECT_EQ(controller->getStatus(), GameController::status::PAUSE);
    EXPECT_EQ(GamePads::Driving()->name, "Next pad");
    EXPECT_EQ(notice->Detail(), "Next pad drives now: press Start to go on.");
}

TEST_F(GamePadNoticeTest, PullingOutAPadWhileAlreadyPausedKeepsThePlayersPause) {
    VirtualPad pad("Pad");
    DriveOn(pad);
    // The pause has to come before the unplugging: the notice then finds the game already paused
    // and does not claim the pause as its own.
    controller->pauseGame();
    pad.Unplug();
    Frames(1);
    EXPECT_FALSE(notice->PausedByPad()) << "the pause is the player's own";
    EXPECT_TRUE(notice->Shown());
    controller->unpauseGame();
    Frames(static_cast<int>(GamePadNotice::kShowSeconds * 50) + 2);
    EXPECT_FALSE(notice->Shown());
}

TEST_F(GamePadNoticeTest, KnocksRumbleThePadWhileVibrationIsOn) {
    VirtualPad pad("Shaker", true);
    Frames(1);
    struct Case {
        int vibration;
        int rumbles;
    };
    const Case cases[] = {{1, 1}, {0, 0}};
    for (const Case& c : cases) {
        GameSettings::GetInstance().SetVibrationValue(c.vibration);
        // Counting from here keeps the cases independent of earlier rumbles. No frame runs between
        // the event and the check, so the rumble has to start inside the event call.
        const int before = pad.rumbles().count;
        GameEvents::GetInstance()->VehicleCollision(bus);
        EXPECT_EQ(pad.rumbles().count - before, c.rumbles) << "vibration " << c.vibration;
    }
}

}  // namespace
