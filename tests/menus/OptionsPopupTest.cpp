// The options popup as a player uses it: opened from any screen, every
// choice stored and applied the moment it is made, the world held still
// while it is open, a key refused when another action holds it, and all of
// it there again, on screen and in the game, on the next start.
#include <gtest/gtest.h>

#include "hubs/HudEvents.h"
#include "menus/KeyBindingsPanel.h"
#include "menus/OptionsPopup.h"
#include "menus/OptionsScreen.h"
#include "persistence/GameSettings.h"
#include "persistence/OrvPlayerPrefs.h"
#include "persistence/PersistenceTestSupport.h"
#include "persistence/SettingsPopup.h"
#include "platform/input/Input.h"
#include "platform/runtime/Time.h"
#include "platform/ui/Localization.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UIEventSystem.h"
#include "platform/ui/UINavigation.h"
#include "vehicle/DesktopBindings.h"

namespace {

using A = DesktopBindings::Action;
// Seconds of time that one engine frame advances in these tests.
constexpr float kFrame = 0.05f;

// Runs the popup without a window. Clicks go straight to the event system, while keys and pad
// buttons are set on Input and take effect in the next frame.
class OptionsPopupTest : public PersistenceTest {
protected:
    void SetUp() override {
        PersistenceTest::SetUp();
        Input::Reset();
        Input::SetScreen({1280.0f, 720.0f}, 96.0f);
        events = engine.AddSystem(std::make_unique<UIEventSystem>());
        events->readsInput = false;
        engine.AddSystem(std::make_unique<UINavigation>());
        StartGame();
    }
    // The scene goes first, so no popup object is left to use the language, bindings or input
    // while they are reset. The time scale is set back because a test that stops with the popup
    // open would leave it at 0.
    void TearDown() override {
        SceneManager::UnloadEverything();
        Time::SetTimeScale(1.0f);
        Localization::Reset();
        DesktopBindings::Reload();
        Input::Reset();
        PersistenceTest::TearDown();
    }

    /// What a start of the game does: the settings and keys read from the
    /// store, the popup built closed in a fresh scene.
    void StartGame() {
        GameSettings::GetInstance();
        OptionsPopup::Create();
        screen = OptionsScreen::Find();
        // A failed ASSERT returns from this helper alone, not from the test that called it.
        ASSERT_NE(screen, nullptr);
        Frames(1);
    }
    /// The next start: the store closed (whatever was not written is lost),
    /// every process-wide piece of state forgotten, the popup built again.
    void Restart() {
        SceneManager::UnloadEverything();
        SettingsStore::Close();
        ResetGameState();
        Localization::Reset();
        // Without this the bindings in memory would survive the restart, and a changed key would
        // look stored even if it had never been written.
        DesktopBindings::Reload();
        SceneManager::CreateScene("Again");
        StartGame();
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            engine.Frame(kFrame);
    }
    // Finds an object by its path below the popup's frame; an empty path gives the frame itself. A
    // wrong path is reported as a failure and the screen's own object is returned, so the caller
    // still gets a valid reference.
    GameObject& At(const std::string& path) {
        Transform* found = screen->gameObject()->transform().Find(
            path.empty() ? std::string("Window/Frame") : "Window/Frame/" + path);
        EXPECT_NE(found, nullptr) << path;
        return found ? *found->gameObject() : *screen->gameObject();
    }
    // Fails when nothing takes the click, then runs one frame so that the popup can react before
    // the test looks at it.
    void Click(const std::string& path) {
        EXPECT_TRUE(events->Click(At(path))) << path;
        Frames(1);
    }
    bool IsOn(const std::string& path) { return At(path).GetComponent<Toggle>()->isOn(); }
    // Press and release each get a frame of their own. Without the second frame, another tap of
    // the same key could not be told from a key held down.
    void Tap(KeyCode key) {
        Input::SetKey(key, true);
        Frames(1);
        Input::SetKey(key, false);
        Frames(1);
    }
    // The slider component sits on the frame itself, hence the empty path.
    SettingsPopup& Sliders() { return *At("").GetComponent<SettingsPopup>(); }
    KeyBindingsPanel& Keys() {
        return *At("Pages/Keys").GetComponentInChildren<KeyBindingsPanel>();
    }
    // Finds the button that starts waiting for a new key for this action. With no such row it
    // reports a failure and falls back to the first row, so the list must not be empty.
    Button& CapOf(A action) {
        for (const KeyBindingsPanel::Row& row : Keys().rows) {
            if (row.action == action) return *row.cap;
        }
        ADD_FAILURE() << DesktopBindings::Name(action) << " has no row";
        return *Keys().rows.front().cap;
    }
    // Gives an empty text when the action has no row, which then fails the caller's comparison.
    std::string CapText(A action) {
        for (const KeyBindingsPanel::Row& row : Keys().rows) {
            if (row.action == action) return row.keyText->text();
        }
        return {};
    }

    // Neither pointer owns its object: the engine holds the event system and the scene holds the
    // screen. StartGame looks the screen up again because a restart unloads the old one with its
    // scene.
    UIEventSystem* events = nullptr;
    OptionsScreen* screen = nullptr;
};

// Makes a choice on each page, checks it in the settings at once, closes the popup and restarts,
// then checks the settings and the controls again.
TEST_F(OptionsPopupTest, ChoicesAreStoredAtOnceAndAreBackOnTheNextStart) {
    HudEvents::OnShowOptionsAction.Invoke();
    Frames(1);
    ASSERT_TRUE(screen->IsOpen()) << "any screen opens the popup through the HUD's request";
    EXPECT_EQ(Time::TimeScale(), 0.0f) << "the world holds still behind the popup";

    Click("Pages/Game/Units/Imperial");
    Click("Pages/Game/Vibration/Off");
    Click("Pages/Game/CameraRotation/Off");
    // A value set from code has to reach the settings just as a drag would, since no pointer is
    // moved here.
    Sliders().soundSlider->SetValue(0.4f);
    Sliders().musicSlider->SetValue(0.2f);
    Click("Pages/Game/Languages/Language_de");
    GameSettings& settings = GameSettings::GetInstance();
    EXPECT_EQ(settings.GetUnits(), "miles");
    EXPECT_EQ(settings.GetVibrationValue(), 0);
    EXPECT_EQ(settings.GetCameraRotation(), 0);
    EXPECT_FLOAT_EQ(settings.GetSoundValue(), 0.4f);
    EXPECT_FLOAT_EQ(settings.GetMusicValue(), 0.2f);
    EXPECT_EQ(At("Title").GetComponent<Text>()->text(), "Optionen")
        << "the popup's own texts change with the language at once";

    screen->Open("Controls");
    Click("Pages/Controls/Steering/Next");
    Sliders().sensitivitySlider->SetValue(1.5f);
    EXPECT_EQ(settings.GetSteeringValue(), 1);
    EXPECT_FLOAT_EQ(settings.GetSensitvityValue(), 1.5f);

    screen->Open("Graphics");
    // Emptied so that the exact comparison with {1} below proves the quality was applied once, and
    // only after this click.
    HeadlessMachine::Last()->qualityLevels.clear();
    Click("Pages/Graphics/Quality/Low");
    // Twelve frames of 0.05 s make 0.6 s, just past the half second. The time scale is 0
    // throughout, so a wait counted in game time would never end.
    Frames(12);
    EXPECT_EQ(settings.GetGraphicsQuality(), GameSettings::kQualityLow)
        << "the choice applies after its half second of real time, paused or not";
    EXPECT_EQ(HeadlessMachine::Last()->qualityLevels, (std::vector<int>{1}));

    screen->Open("Keys");
    Frames(1);
    // The click makes the row wait for a key; the next key tapped becomes the binding.
    events->Click(*CapOf(A::Horn).gameObject());
    Frames(1);
    Tap(KeyCode::J);
    EXPECT_EQ(DesktopBindings::Key(A::Horn), KeyCode::J);
    EXPECT_EQ(CapText(A::Horn), "J");

    Click("Close");
    EXPECT_FALSE(screen->IsOpen());
    EXPECT_EQ(Time::TimeScale(), 1.0f) << "closing gives the world its time back";
    // Restart drops whatever is still pending, so the checks after it rest on this count being 0.
    EXPECT_EQ(SettingsStore::PendingChangeCount(), 0u) << "closing writes the choices to disk";

    Restart();
    // No page has been opened since the restart, so these values must come from the start itself
    // and not from the popup's controls.
    GameSettings& again = GameSettings::GetInstance();
    EXPECT_EQ(again.GetUnits(), "miles");
    EXPECT_EQ(again.GetVibrationValue(), 0);
    EXPECT_EQ(again.GetCameraRotation(), 0);
    EXPECT_FLOAT_EQ(again.GetSoundValue(), 0.4f);
    EXPECT_FLOAT_EQ(again.GetMusicValue(), 0.2f);
    EXPECT_EQ(again.GetSteeringValue(), 1);
    EXPECT_FLOAT_EQ(again.GetSensitvityValue(), 1.5f);
    EXPECT_EQ(again.GetGraphicsQuality(), GameSettings::kQualityLow);
    EXPECT_EQ(HeadlessMachine::Last()->qualityLevels, (std::vector<int>{1}))
        << "the renderer starts at the stored quality";
    EXPECT_EQ(Localization::Current(), "de");
    EXPECT_EQ(DesktopBindings::Key(A::Horn), KeyCode::J);

    // Now the controls: each page has to show the stored choice, with the other unit switched off.
    screen->Open("Game");
    Frames(1);
    EXPECT_TRUE(IsOn("Pages/Game/Units/Imperial"));
    EXPECT_FALSE(IsOn("Pages/Game/Units/Metric"));
    EXPECT_TRUE(IsOn("Pages/Game/Vibration/Off"));
    EXPECT_TRUE(IsOn("Pages/Game/Languages/Language_de"));
    EXPECT_FLOAT_EQ(Sliders().soundSlider->value(), 0.4f);
    EXPECT_EQ(At("Title").GetComponent<Text>()->text(), "Optionen");
    screen->Open("Graphics");
    Frames(1);
    EXPECT_TRUE(IsOn("Pages/Graphics/Quality/Low"));
    screen->Open("Keys");
    Frames(1);
    EXPECT_EQ(CapText(A::Horn), "J");
}

// Horn starts on H and Kneel on K. The test offers Horn a key in use, a reserved key and the
// cancel key, and H must survive each of them.
TEST_F(OptionsPopupTest, AKeyAnotherActionHoldsIsRefusedWithAWordWhy) {
    screen->Open("Keys");
    Frames(1);
    // Looks the text up on each call, so it gives the message of the latest attempt.
    const auto message = [this] { return Keys().message->text(); };

    events->Click(*CapOf(A::Horn).gameObject());
    Frames(1);
    ASSERT_TRUE(Keys().Capturing());
    Tap(KeyCode::K);
    EXPECT_EQ(DesktopBindings::Key(A::Horn), KeyCode::H) << "nothing changes";
    EXPECT_EQ(DesktopBindings::Key(A::Kneel), KeyCode::K);
    EXPECT_EQ(message(), "K is already used for Kneel. Give that one another key first.");
    // A refused key must leave nothing in the store, or it would come back as the binding on the
    // next start.
    EXPECT_FALSE(OrvPlayerPrefs::HasKey("Binding_Horn"));

    events->Click(*CapOf(A::Horn).gameObject());
    Frames(1);
    Tap(KeyCode::Escape);
    EXPECT_TRUE(screen->IsOpen()) << "Esc while a key is awaited is that key, not a close";
    EXPECT_EQ(DesktopBindings::Key(A::Horn), KeyCode::H);
    // The refusal has to name the action that holds Esc; the rest of the wording is left open.
    EXPECT_NE(message().find("Pause"), std::string::npos) << message();

    events->Click(*CapOf(A::Horn).gameObject());
    Frames(1);
    Tap(KeyCode::Space);
    EXPECT_EQ(message(), "Space is kept for the game itself. Choose another key.");

    events->Click(*CapOf(A::Horn).gameObject());
    Frames(1);
    Tap(KeyCode::Backspace);
    EXPECT_FALSE(Keys().Capturing());
    EXPECT_EQ(DesktopBindings::Key(A::Horn), KeyCode::H) << "Backspace stops waiting";

    // J is free, so Kneel takes it, which gives the reset below something to undo.
    events->Click(*CapOf(A::Kneel).gameObject());
    Frames(1);
    Tap(KeyCode::J);
    EXPECT_EQ(DesktopBindings::Key(A::Kneel), KeyCode::J);
    Click("Pages/Keys/Reset");
    EXPECT_EQ(DesktopBindings::Key(A::Kneel), KeyCode::K);
    EXPECT_EQ(CapText(A::Kneel), "K");
    // Reset removes the stored entry instead of storing K, so the default applies because nothing
    // is saved.
    EXPECT_FALSE(OrvPlayerPrefs::HasKey("Binding_Kneel"));

    Tap(KeyCode::Escape);
    EXPECT_FALSE(screen->IsOpen()) << "Esc closes the popup when no key is awaited";
}

TEST_F(OptionsPopupTest, TheOptionsKeyOpensAndClosesItAndPadBGoesBack) {
    Tap(KeyCode::F10);
    EXPECT_TRUE(screen->IsOpen());
    Tap(KeyCode::F10);
    EXPECT_FALSE(screen->IsOpen());
    // Two taps opened and closed the popup; this third one leaves it open for the pad.
    Tap(KeyCode::F10);
    Input::SetButton("PadDpadRight", true);
    Frames(1);
    // The release gets its own frame, so the button is up again before the next one is pressed.
    Input::SetButton("PadDpadRight", false);
    Frames(1);
    EXPECT_TRUE(screen->IsOpen()) << "on the popup the d-pad moves the focus";
    Input::SetButton("PadB", true);
    Frames(1);
    Input::SetButton("PadB", false);
    Frames(1);
    EXPECT_FALSE(screen->IsOpen()) << "pad B goes back";
}

}  // namespace
