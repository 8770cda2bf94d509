/*
 * Runs a GamePadSystem against virtual SDL pads and checks what reaches the game through the
 * static Input and GamePads. The tests create the system first, then plug in pads, change their
 * state and call BeginFrame, which carries the changes over; values are read only after that call.
 * The first pad found drives, and others wait as spares until it goes. Mapping files are
 * different: they are read while the system is constructed, so the environment and the data folder
 * must be prepared before it.
 */
#include "platform/window/GamePadSystem.h"

#include <cstdlib>
#include <fstream>
#include <optional>

#include "platform/input/GamePads.h"
#include "platform/input/Input.h"
#include "platform/storage/StorageTestSupport.h"
#include "platform/window/VirtualPad.h"

namespace {

// A signed 16-bit axis reaches one unit further on the negative side, so the two ends have
// different magnitudes, yet both must read as a full 1.
constexpr Sint16 kFull = 32767;
constexpr Sint16 kFullUp = -32768;

/// Every pad coming and going, as the game hears of it.
struct PadEvents {
    // Both listeners capture this object, so the destructor has to remove them before the log goes
    // away.
    PadEvents() {
        connected =
            GamePads::padConnected.AddListener([this](const GamePads::Pad& pad, bool drives) {
                // A star marks the driving pad, here and on removal, so a single string records
                // the order of events as well as who drove.
                log += "+" + pad.name + (drives ? "*" : "") + " ";
            });
        removed = GamePads::padRemoved.AddListener([this](const GamePads::Pad& pad, bool drove) {
            log += "-" + pad.name + (drove ? "*" : "") + " ";
        });
    }
    ~PadEvents() {
        GamePads::padConnected.RemoveListener(connected);
        GamePads::padRemoved.RemoveListener(removed);
    }
    std::string log;
    Event<const GamePads::Pad&, bool>::ListenerToken connected = 0;
    Event<const GamePads::Pad&, bool>::ListenerToken removed = 0;
};

// Uses the temporary data folder because the system looks there for a mapping file, and resets
// Input around each test because its axes and buttons are static and would carry over.
class GamePadSystemTest : public TempDataDirTest {
protected:
    void SetUp() override {
        TempDataDirTest::SetUp();
        Input::Reset();
    }
    void TearDown() override {
        Input::Reset();
        TempDataDirTest::TearDown();
    }
};

TEST_F(GamePadSystemTest, TheFirstPadDrivesAndWhatItHeldIsReleasedTheFrameItGoes) {
    GamePadSystem pads;
    ASSERT_TRUE(pads.Started());
    PadEvents events;
    VirtualPad first("First pad");
    ASSERT_TRUE(first.Plugged());
    // Lets the system meet the first pad alone, so that it is settled as the driving one before
    // the second is plugged in.
    pads.BeginFrame();
    first.SetAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, kFull);
    first.SetAxis(SDL_CONTROLLER_AXIS_LEFTX, kFullUp);
    first.SetAxis(SDL_CONTROLLER_AXIS_LEFTY, kFullUp);
    first.SetButton(SDL_CONTROLLER_BUTTON_A, true);
    VirtualPad second("Second pad");
    second.SetAxis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, kFull);
    second.SetButton(SDL_CONTROLLER_BUTTON_B, true);
    pads.BeginFrame();
    ASSERT_EQ(GamePads::Connected().size(), 2u);
    EXPECT_EQ(GamePads::Driving()->name, "First pad");
    EXPECT_FLOAT_EQ(Input::GetAxis("PadTriggerRight"), 1.0f);
    EXPECT_FLOAT_EQ(Input::GetAxis("PadLeftX"), -1.0f);
    // SDL's vertical axis grows downwards, so the raw -32768 of a stick pushed up has to be turned
    // round to +1.
    EXPECT_FLOAT_EQ(Input::GetAxis("PadLeftY"), 1.0f) << "stick up reads up";
    EXPECT_TRUE(Input::GetButton("PadA"));
    EXPECT_FLOAT_EQ(Input::GetAxis("PadTriggerLeft"), 0.0f) << "the spare pad does not drive";
    EXPECT_FALSE(Input::GetButton("PadB"));

    // The pad goes while its trigger, stick and button are still held. No release will come from
    // it, so the system itself has to clear them, or the throttle would stay at 1.
    first.Unplug();
    pads.BeginFrame();
    EXPECT_EQ(GamePads::Driving()->name, "Second pad");
    EXPECT_FLOAT_EQ(Input::GetAxis("PadTriggerRight"), 0.0f);
    EXPECT_FLOAT_EQ(Input::GetAxis("PadLeftX"), 0.0f);
    EXPECT_FLOAT_EQ(Input::GetAxis("PadLeftY"), 0.0f);
    EXPECT_FALSE(Input::GetButton("PadA"));
    // The second pad's trigger was pressed while it was a spare and is not moved again, so its
    // held state has to be taken over at the change and not only on its next movement.
    EXPECT_FLOAT_EQ(Input::GetAxis("PadTriggerLeft"), 1.0f)
        << "the next pad drives with what it holds";
    EXPECT_TRUE(Input::GetButton("PadB"));

    second.Unplug();
    pads.BeginFrame();
    EXPECT_EQ(GamePads::Driving(), nullptr);
    for (const std::string& axis : GamePadSystem::AxisNames())
        EXPECT_FLOAT_EQ(Input::GetAxis(axis), 0.0f) << axis;
    for (const std::string& button : GamePadSystem::ButtonNames())
        EXPECT_FALSE(Input::GetButton(button)) << button;
    // The second pad is announced once, without a star, since taking over raises no new connected
    // event. Its removal does carry the star, because it was driving by then.
    EXPECT_EQ(events.log, "+First pad* +Second pad -First pad* -Second pad* ");
}

TEST_F(GamePadSystemTest, SticksHaveADeadZoneAndTriggersReadFromRest) {
    GamePadSystem pads;
    VirtualPad pad("Pad");
    pads.BeginFrame();
    struct Case {
        SDL_GameControllerAxis axis;
        Sint16 raw;
        const char* name;
        float value;
    };
    // 19661 is 0.6 of full travel. Rescaling what lies beyond the dead zone of 0.15 makes the
    // value start from 0 at its edge instead of jumping to 0.15. A trigger covers the whole signed
    // range, so raw 0 is half way and not at rest.
    const Case cases[] = {
        {SDL_CONTROLLER_AXIS_LEFTX, 3277, "PadLeftX", 0.0f},           // 0.1: inside the dead zone
        {SDL_CONTROLLER_AXIS_LEFTX, 19661, "PadLeftX", 0.5294f},       // (0.6 − 0.15) / 0.85
        {SDL_CONTROLLER_AXIS_RIGHTY, 19661, "PadRightY", -0.5294f},    // down reads negative
        {SDL_CONTROLLER_AXIS_TRIGGERLEFT, 0, "PadTriggerLeft", 0.5f},  // half way down
        {SDL_CONTROLLER_AXIS_TRIGGERLEFT, VirtualPad::kTriggerAtRest, "PadTriggerLeft", 0.0f},
    };
    for (const Case& c : cases) {
        pad.SetAxis(c.axis, c.raw);
        pads.BeginFrame();
        EXPECT_NEAR(Input::GetAxis(c.name), c.value, 1e-3f) << c.name << " " << c.raw;
    }
}

TEST_F(GamePadSystemTest, MappingFilesComeFromTheEnvironmentAndTheDataFolder) {
    // The first field is the GUID that the test later asks SDL for, so it must stay the same as
    // the one in that lookup.
    const std::string wheel =
        "03000000aaaa0000bbbb000001000000,Test Wheel,a:b0,b:b1,leftx:a0,platform:Linux,";
    const std::string stick =
        "03000000cccc0000dddd000001000000,Test Stick,a:b0,lefty:a1,platform:Linux,";
    const std::string junk = "this line maps nothing";
    struct Case {
        std::optional<std::string> environmentFile;  // contents; "missing" names no file
        std::optional<std::string> dataFolderFile;
        int loaded;
        bool wheelKnown;
        bool warned;
    };
    // An unreadable line is skipped without losing those after it, so the third row still loads 2.
    // The fourth row adds one mapping from each source. A file named by the environment but absent
    // gives a warning, while an absent one in the data folder, as in the first row, is normal and
    // gives none.
    const Case cases[] = {
        {std::nullopt, std::nullopt, 0, false, false},
        {wheel + "\n", std::nullopt, 1, true, false},
        {std::nullopt, junk + "\n" + wheel + "\n" + stick + "\n", 2, true, false},
        {stick + "\n", wheel + "\n", 2, true, false},
        {std::string("missing"), std::nullopt, 0, false, true},
    };
    for (const Case& c : cases) {
        const std::string envFile = (root_ / "pads.txt").string();
        if (c.environmentFile) {
            if (*c.environmentFile != "missing") std::ofstream(envFile) << *c.environmentFile;
            // setenv copies the string, so it may point into a temporary path. For "missing" the
            // path is one that no case writes.
            setenv(
                "SDL_GAMECONTROLLERCONFIG_FILE",
                *c.environmentFile == "missing" ? (root_ / "nowhere.txt").c_str() : envFile.c_str(),
                1);
        }
        // The fixture only names the data folder, so it has to be created before a file can be
        // written there.
        std::filesystem::create_directories(dataDir_);
        if (c.dataFolderFile)
            std::ofstream(dataDir_ / GamePadSystem::kMappingFileName) << *c.dataFolderFile;
        // Must exist before the system, as the warning about an unreadable file comes during its
        // construction.
        LogRecorder log;
        {
            // The inner block ends the system before the next case. The last row expects the wheel
            // to be unknown although the row before loaded it, so mappings must not outlive the
            // system.
            GamePadSystem pads;
            EXPECT_EQ(pads.MappingsLoaded(), c.loaded) << c.loaded;
            SDL_JoystickGUID guid =
                SDL_JoystickGetGUIDFromString("03000000aaaa0000bbbb000001000000");
            // SDL returns a string that the caller has to free, or null when it knows no mapping;
            // SDL_free accepts both.
            char* mapping = SDL_GameControllerMappingForGUID(guid);
            EXPECT_EQ(mapping != nullptr, c.wheelKnown) << c.loaded;
            SDL_free(mapping);
        }
        EXPECT_EQ(log.Has(LogType::Warning, "cannot be read"), c.warned);
        // Clears both sources so that no file reaches the next case; removing a file that was not
        // written does no harm.
        unsetenv("SDL_GAMECONTROLLERCONFIG_FILE");
        std::filesystem::remove(envFile);
        std::filesystem::remove(dataDir_ / GamePadSystem::kMappingFileName);
    }
}

TEST_F(GamePadSystemTest, RumbleGoesToTheDrivingPadWhenItHasMotors) {
    GamePadSystem pads;
    // Plugged in first, so the pad without motors is the one that drives.
    VirtualPad plain("Plain pad");
    VirtualPad shaker("Shaker", true);
    pads.BeginFrame();
    EXPECT_FALSE(GamePads::Driving()->hasRumble);
    EXPECT_FALSE(GamePads::Rumble(1.0f, 1.0f, 0.2f)) << "the driving pad has no motors";
    EXPECT_EQ(shaker.rumbles().count, 0) << "and the spare pad is not shaken instead";
    plain.Unplug();
    pads.BeginFrame();
    EXPECT_TRUE(GamePads::Rumble(0.5f, 2.0f, 0.2f));
    EXPECT_EQ(shaker.rumbles().count, 1);
    // 0.5 of the 16-bit maximum 65535 is 32767.5, which is rounded up to 32768.
    EXPECT_EQ(shaker.rumbles().low, 32768);
    EXPECT_EQ(shaker.rumbles().high, 65535) << "strength is capped at 1";
    EXPECT_FALSE(GamePads::Rumble(0.5f, 0.5f, 0.0f)) << "no time, no rumble";
}

}  // namespace
