/*
 * Checks the settings widgets against the settings and the stored preferences behind them. Each
 * test builds its scene objects by hand, lets the components read the current settings on the
 * first frame or on activation, then calls the handlers the interface would call. Results are read
 * from GameSettings and often from OrvPlayerPrefs too, so a value that changed only in memory
 * would be noticed. The controller chooser and the device report work on process-wide state of
 * their own instead.
 */
#include "menus/ControlsPanel.h"
#include "persistence/GameSettings.h"
#include "persistence/GameSettingsCameraRotation.h"
#include "persistence/GameSettingsGraphicsQuality.h"
#include "persistence/GameSettingsMetrics.h"
#include "persistence/GameSettingsVibration.h"
#include "persistence/OrvDevice.h"
#include "persistence/OrvPlayerPrefs.h"
#include "persistence/PersistenceTestSupport.h"
#include "persistence/SettingsPopup.h"
#include "platform/input/Input.h"
#include "platform/runtime/EventConnections.h"
#include "platform/runtime/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "vehicle/Controllers.h"

namespace {

class SettingsComponentsTest : public PersistenceTest {
protected:
    // Puts a Toggle and the component under test on one new object. Nothing passes the toggle to
    // the component; sharing the object is their only link. The toggle is handed back through the
    // pointer so the test can read its state.
    template <class T>
    T* OnToggle(const char* name, Toggle** toggle) {
        GameObject* object = GameObject::Create(name);
        *toggle = object->AddComponent<Toggle>();
        return object->AddComponent<T>();
    }
    GameSettings& settings() { return GameSettings::GetInstance(); }
    PointerEventData pointer;
};

TEST_F(SettingsComponentsTest, TogglesShowTheCurrentChoiceAndStoreTheirOwnOnClick) {
    settings().SetMetrics(1);
    Toggle* metricToggle = nullptr;
    Toggle* imperialToggle = nullptr;
    OnToggle<GameSettingsMetrics>("Metric", &metricToggle)->metric =
        GameSettingsMetrics::MetricTypes::METRIC;
    auto* imperial = OnToggle<GameSettingsMetrics>("Imperial", &imperialToggle);
    imperial->metric = GameSettingsMetrics::MetricTypes::IMPERIAL;
    Toggle* vibrationOff = nullptr;
    auto* vibration = OnToggle<GameSettingsVibration>("VibrationOff", &vibrationOff);
    vibration->state = GameSettingsVibration::VibrationState::OFF;
    Toggle* rotationOn = nullptr;
    // The state is left at its default, and the toggle is expected to come up on, so that default
    // has to match the default camera setting.
    auto* rotation = OnToggle<GameSettingsCameraRotation>("RotationOn", &rotationOn);
    // The choices above must be assigned before this frame, after which each toggle shows whether
    // its own choice is the current one.
    engine.Frame(0.02f);

    EXPECT_FALSE(metricToggle->isOn());
    EXPECT_TRUE(imperialToggle->isOn());
    EXPECT_FALSE(vibrationOff->isOn());
    EXPECT_TRUE(rotationOn->isOn());

    // Called directly, without touching the Toggle: what gets stored is the component's own
    // choice, not the toggle's position.
    vibration->OnPointerClick(pointer);
    EXPECT_EQ(settings().GetVibrationValue(), 0);
    EXPECT_EQ(OrvPlayerPrefs::GetInt("Vibration"), 0);
    // Changing the choice after the first frame still counts, because it is read at the click.
    rotation->state = GameSettingsCameraRotation::CameraRotation::OFF;
    rotation->OnPointerClick(pointer);
    EXPECT_EQ(settings().GetCameraRotation(), 0);
    imperial->metric = GameSettingsMetrics::MetricTypes::METRIC;
    imperial->OnPointerClick(pointer);
    EXPECT_EQ(settings().GetUnits(), "km");
}

TEST_F(SettingsComponentsTest, AQualityChoiceTakesEffectHalfASecondAfterTheRelease) {
    Toggle* toggle = nullptr;
    auto* high = OnToggle<GameSettingsGraphicsQuality>("High", &toggle);
    high->quality = GameSettingsGraphicsQuality::QualityTypes::HIGH;
    engine.Frame(0.02f);
    EXPECT_FALSE(toggle->isOn());
    high->OnPointerUp(pointer);
    Time::SetTimeScale(0.0f);  // real time, not game time
    // 0.4 s is short of the half second, so the quality is still medium; the next 0.2 s bring the
    // total to 0.6 s and past it.
    engine.RunFor(0.4f);
    EXPECT_EQ(settings().GetGraphicsQuality(), GameSettings::kQualityMedium);
    engine.RunFor(0.2f);
    EXPECT_EQ(settings().GetGraphicsQuality(), GameSettings::kQualityHigh);
}

TEST_F(SettingsComponentsTest, ThePopupShowsTheValuesAndStepsTheSteeringMode) {
    OrvPlayerPrefs::SetFloat("SoundVolume", 0.3f);
    // Only modes 0 to 2 have names below, so 7 is out of range and must fall back to 0.
    OrvPlayerPrefs::SetInt("SteeringValue", 7);
    GameObject* object = GameObject::Create("Popup");
    // Kept inactive while the sliders, text and names are filled in, so the popup finds them all
    // in place when it is activated.
    object->SetActive(false);
    auto* popup = object->AddComponent<SettingsPopup>();
    popup->soundSlider = GameObject::Create("Sound")->AddComponent<Slider>();
    popup->musicSlider = GameObject::Create("Music")->AddComponent<Slider>();
    popup->steering = GameObject::Create("Steering")->AddComponent<Text>();
    popup->steeringName = {"Tilt", "Buttons", "Wheel"};
    object->SetActive(true);

    EXPECT_FLOAT_EQ(popup->soundSlider->value(), 0.3f);
    // No music volume was stored, so the slider shows the default of full volume.
    EXPECT_FLOAT_EQ(popup->musicSlider->value(), 1.0f);
    EXPECT_EQ(settings().GetSteeringValue(), 0) << "an unknown mode is reset";
    EXPECT_EQ(popup->steering->text(), "TILT");

    // Steps wrap at both ends: 0 - 1 gives 2, the last name, and 2 + 1 gives 0 again. The label
    // shows the name in capitals.
    popup->SteeringChanged(-1);
    EXPECT_EQ(settings().GetSteeringValue(), 2);
    EXPECT_EQ(popup->steering->text(), "WHEEL");
    popup->SteeringChanged(+1);
    EXPECT_EQ(settings().GetSteeringValue(), 0);
    EXPECT_EQ(OrvPlayerPrefs::GetInt("SteeringValue"), 0);

    // Moves the slider without raising its change event, so the explicit MusicChanged call is what
    // stores 0.6.
    popup->musicSlider->SetValueWithoutNotify(0.6f);
    popup->MusicChanged();
    EXPECT_FLOAT_EQ(OrvPlayerPrefs::GetFloat("MusicVolume"), 0.6f);
}

TEST_F(SettingsComponentsTest, ThePopupKeepsTheRadiosMusicFolder) {
    OrvPlayerPrefs::SetString("RadioMusicFolder", "/home/driver/Music");
    GameObject* object = GameObject::Create("Popup");
    object->SetActive(false);
    auto* popup = object->AddComponent<SettingsPopup>();
    popup->musicFolder = GameObject::Create("Folder")->AddComponent<InputField>();
    object->SetActive(true);
    EXPECT_EQ(popup->musicFolder->text(), "/home/driver/Music");

    int changes = 0;
    EventConnections heard;
    // Listening starts after the popup is active, so only the edits below are counted.
    heard.Listen(GameSettings::OnGameSettingsChanged, [&changes] { ++changes; });
    // Spaces around the path are trimmed before it is compared and stored. The first entry is
    // therefore a change, the second equals what is kept and is none, and the third trims to
    // nothing and clears the folder, which makes two changes.
    const std::pair<const char*, const char*> typed[] = {
        {"  /media/usb/songs ", "/media/usb/songs"},
        {"/media/usb/songs", "/media/usb/songs"},
        {"   ", ""},
    };
    for (const auto& [text, kept] : typed) {
        popup->musicFolder->SetText(text);
        popup->MusicFolderChanged();
        EXPECT_EQ(settings().GetMusicFolder(), kept) << text;
        EXPECT_EQ(OrvPlayerPrefs::GetString("RadioMusicFolder"), kept) << text;
    }
    EXPECT_EQ(changes, 2) << "the same folder again is no change";
}

TEST_F(SettingsComponentsTest, TheControllerChooserShowsAndStepsTheActiveScheme) {
    Controllers::setController(Controllers::controllerTypes::WHEEL);
    const auto active = [] { return static_cast<int>(Controllers::getActiveController()); };
    GameObject* strip = GameObject::Create("Strip");
    GameObject* object = GameObject::Create("Next");
    // The button and the strip must be in place before activation, when the panel reads the active
    // scheme and positions the strip.
    object->SetActive(false);
    Button* button = object->AddComponent<Button>();
    auto* next = object->AddComponent<ControlsPanel>();
    next->controlPanel = &strip->transform();
    object->SetActive(true);

    EXPECT_EQ(ControlsPanel::controllerCounter, 2);
    EXPECT_EQ(strip->transform().LocalPosition(), glm::vec3(-600, 0, 0));
    // The test never wires the button to the panel, so this passes only if the panel has
    // registered its own click handler. The click changes the scheme but leaves the strip where it
    // was.
    button->onClick.Invoke();
    EXPECT_EQ(active(), ControlsPanel::kLeft);
    EXPECT_EQ(strip->transform().LocalPosition(), glm::vec3(-600, 0, 0)) << "placed on enable";
    // The direction is read at each click, so the same component now steps back.
    next->buttonType = ControlsPanel::ButtonType::PREV;
    next->OnClick();
    EXPECT_EQ(active(), ControlsPanel::kTile);
}

TEST_F(SettingsComponentsTest, TheDeviceReportsTheScreen) {
    Input::SetScreen({1920, 1080}, 144.0f);
    EXPECT_EQ(OrvDevice::ppi(), 144.0f);
    EXPECT_EQ(OrvDevice::res(), glm::vec2(1920, 1080));
    EXPECT_EQ(OrvDevice::graphicsApi(), "Null");
    // The screen size is process-wide and ResetGameState does not touch it, so it is put back here
    // for later tests.
    Input::Reset();
}

}  // namespace
