/*
 * Walks the options popup through its tabs and languages in a running game, has a PanelShooter
 * photograph and check each state, then pictures the city at two graphics qualities. Changes go
 * through GameSettings or through clicks and key moves on the popup's own controls, and frames run
 * between a change and its picture. Language and quality are read before they are touched and put
 * back afterwards. The shooter's failure count decides the result.
 */
#include "OptionsShots.h"

#include <cstdio>
#include <filesystem>

#include "PanelShooter.h"
#include "menus/KeyBindingsPanel.h"
#include "menus/OptionsScreen.h"
#include "menus/ui/PopupTabs.h"
#include "persistence/GameSettings.h"
#include "persistence/GameSettingsGraphicsQuality.h"
#include "platform/render/Camera.h"
#include "platform/render/QualitySettings.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/GameObject.h"
#include "platform/ui/Localization.h"
#include "platform/ui/UIEventSystem.h"
#include "platform/ui/UINavigation.h"
#include "vehicle/VehicleCameraController.h"

namespace {

constexpr float kFrameSeconds = 0.02f;
// Four frames of 0.02 s move the game on by 0.08 s; Shot then runs two more of its own.
constexpr int kSettleFrames = 4;
const std::vector<std::string> kCheckedRoots = {"OptionsPopup/"};

void Frames(Engine& engine, int count) {
    for (int i = 0; i < count; ++i)
        engine.Frame(kFrameSeconds);
}

/// Every tab of the popup, in the current language.
void EveryTab(Engine& engine, OptionsScreen& screen, PanelShooter& shots, const std::string& code) {
    for (const TabControlEntry& entry : screen.tabs->entries) {
        // The name serves both Open and the file name: tab "Game" with a language code "en" gives
        // options_Game_en.png. The code in it keeps one language's pictures from overwriting
        // another's.
        const std::string tab = entry.Panel()->name;
        screen.Open(tab);
        Frames(engine, kSettleFrames);
        shots.Shot(("options_" + tab + "_" + code).c_str(), true);
    }
}

/// Picks the graphics page's choice `name` as a player does (a click);
/// closing the popup applies it without its half second's wait.
void ChooseQuality(Engine& engine, OptionsScreen& screen, const char* name) {
    screen.Open("Graphics");
    Frames(engine, kSettleFrames);
    // Choices are matched by object name, so `name` must be spelled as in the popup; without a
    // match nothing is clicked.
    for (GameSettingsGraphicsQuality* choice :
         screen.window->GetComponentsInChildren<GameSettingsGraphicsQuality>()) {
        if (choice->gameObject()->name == name)
            UIEventSystem::Current()->Click(*choice->gameObject());
    }
    screen.Close();
    Frames(engine, kSettleFrames);
}

}  // namespace

int RunOptionsShots(Engine& engine, FreeDrive::Parts& d, RenderSystem& render, UIView& ui,
                    const std::string& folder, bool panelsOnly) {
    std::error_code made;
    std::filesystem::create_directories(folder, made);
    OptionsScreen* screen = OptionsScreen::Find();
    // `made` holds an error only when the folder could not be created; one that already exists
    // passes. Nothing has been changed yet, so this return has nothing to put back.
    if (made || !screen || !screen->tabs) {
        std::fprintf(stderr, "citybus options: %s\n",
                     made ? ("cannot make " + folder).c_str() : "the game has no options popup");
        return 1;
    }
    PanelShooter shots(engine, render, ui, folder, kCheckedRoots);
    d.hud->SetActive(false);
    Camera* camera = d.main->GetComponent<Camera>();
    // A mask of 0 leaves the camera no layer to draw. The old mask is kept because the quality
    // pictures need the city again.
    const std::uint32_t drawn = camera->cullingMask;
    if (panelsOnly) camera->cullingMask = 0;
    Frames(engine, kSettleFrames);
    const std::string before = GameSettings::GetInstance().GetLanguage();
    for (const Localization::Language& language : Localization::Languages()) {
        GameSettings::GetInstance().SetLanguage(language.code);
        EveryTab(engine, *screen, shots, language.code);
    }
    // Put back before the focus and key pictures, which are therefore in the language the run
    // started with.
    GameSettings::GetInstance().SetLanguage(before);
    // The keys on the Game page: down twice from the first control.
    screen->Open("Game");
    Frames(engine, kSettleFrames);
    UINavigation* keys = UINavigation::Current();
    if (keys) {
        keys->Navigate(MoveDirection::Down);
        keys->Navigate(MoveDirection::Right);
    }
    Frames(engine, kSettleFrames);
    shots.Shot("options_focus", true);
    // A key another action holds, refused with a word why.
    screen->Open("Keys");
    if (KeyBindingsPanel* panel = screen->window->GetComponentInChildren<KeyBindingsPanel>()) {
        panel->BeginCapture(DesktopBindings::Action::Horn);
        panel->Assign(DesktopBindings::Key(DesktopBindings::Action::Kneel));
    }
    Frames(engine, kSettleFrames);
    shots.Shot("options_keys_refused", true);
    screen->Close();
    camera->cullingMask = drawn;
    // The city at the lowest and highest quality the options offer.
    d.cameras->ShowCamera(VehicleCameraController::kChaseCamera);
    d.cameras->Snap();
    // Read before the first ChooseQuality, which changes the stored setting, so the end of the run
    // can return to it.
    const int quality = GameSettings::GetInstance().GetGraphicsQuality();
    ChooseQuality(engine, *screen, "Low");
    // The popup is closed, hence `false`: missing pictures still count as failures, but the text
    // checks are left out.
    shots.Shot("quality_low", false);
    std::printf("citybus options: low quality: %s\n", QualitySettings::Current().name.c_str());
    ChooseQuality(engine, *screen, "High");
    shots.Shot("quality_high", false);
    std::printf("citybus options: high quality: %s\n", QualitySettings::Current().name.c_str());
    GameSettings::GetInstance().SetGraphicsQuality(quality);
    d.hud->SetActive(true);
    return shots.failures() == 0 ? 0 : 1;
}
