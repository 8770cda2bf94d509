#include "MenuShots.h"

#include <cstdio>
#include <filesystem>
#include <set>
#include <string>

#include "QuitSignals.h"
#include "core/PauseOverlay.h"
#include "core/PreGame.h"
#include "menus/Profiles.h"
#include "menus/SelectMap.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/ScreenCapture.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/FindObjects.h"
#include "platform/runtime/GameObject.h"
#include "platform/ui/InputField.h"
#include "services/autopilot/MenuPilot.h"

namespace {

constexpr float kFrameSeconds = 1.0f / 50.0f;
/// Frames the screen stays as it is for a picture (the capture is read
/// back at the end of the frame after it is asked for).
constexpr int kPictureFrames = 3;
/// Frames drawn before a picture is asked for.
constexpr int kDrawnBeforePicture = 2;
/// Frames the player looks at the first screen before playing (its picture is taken then).
constexpr int kSettleFrames = 25;
/// The loading screen's picture once its bar is this far.
constexpr float kLoadingPictureAt = 0.3f;
/// The longest run, frames.
constexpr long kMostFrames = 50L * 600L;

bool Shown(const GameObject* object) {
    return object && object->ActiveInHierarchy();
}

/// The screen the player sees now, by the name of its picture; "" between screens.
std::string ScreenNow(const MenuPilot& pilot, long frame) {
    if (pilot.phase() == MenuPilot::Phase::AtMenu) return "flow_menu_again";
    if (const PauseOverlay* pause = FindObjectOfType<PauseOverlay>();
        pause && Shown(pause->pauseOverlay.Get()))
        return "flow_pause";
    if (pilot.phase() == MenuPilot::Phase::InCity) return "flow_city";
    if (const PreGame* loading = FindObjectOfType<PreGame>();
        loading && loading->Progress() >= kLoadingPictureAt && loading->Progress() < 1.0f)
        return "flow_loading";
    if (const SelectMap* map = FindObjectOfType<SelectMap>(); map && Shown(map->gameObject()))
        return "flow_map";
    if (const Profiles* profiles = FindObjectOfType<Profiles>()) {
        const InputField* name = profiles->profileName.Get();
        if (Shown(profiles->formPanel.Get()) && name && !name->text().empty())
            return "flow_new_profile";
        if (Shown(profiles->listPanel.Get()) && frame >= kSettleFrames) return "flow_profiles";
    }
    return "";
}

}  // namespace

int MenuShots::Play(Engine& engine, RenderSystem& render, const std::string& city,
                    const std::string& folder) {
    if (!folder.empty()) {
        std::error_code made;
        std::filesystem::create_directories(folder, made);
        if (made || !std::filesystem::is_directory(folder, made)) {
            std::fprintf(stderr, "citybus: cannot make the screenshot folder %s\n", folder.c_str());
            return 1;
        }
    }
    const std::set<std::string> wanted{"flow_profiles",  "flow_new_profile", "flow_map",
                                       "flow_loading",   "flow_city",        "flow_pause",
                                       "flow_menu_again"};
    std::set<std::string> taken;
    int failures = 0;
    auto token =
        ScreenCapture::screenshotTaken.AddListener([&failures](const std::string& path, bool ok) {
            std::printf("citybus: %s %s\n", ok ? "wrote" : "FAILED to write", path.c_str());
            if (!ok) ++failures;
        });
    MenuPilot pilot(city);
    InputFrame previous;
    int holding = 0;
    std::string pending;
    long frame = 0;
    bool left = false;
    while (!engine.QuitRequested() && !QuitSignals::Requested() && frame < kMostFrames &&
           pilot.phase() != MenuPilot::Phase::Failed) {
        const std::string screen = folder.empty() ? "" : ScreenNow(pilot, frame);
        if (!screen.empty() && !taken.count(screen)) {
            taken.insert(screen);
            pending = screen;
            holding = kDrawnBeforePicture + kPictureFrames;
        }
        // Drawn a few frames before the picture is asked for (the views
        // settle), then held still until it is written.
        if (!pending.empty() && holding == kPictureFrames) {
            ScreenCapture::CaptureScreenshot(
                (std::filesystem::path(folder) / (pending + ".png")).string());
            pending.clear();
        }
        // The player waits while a picture is taken; then plays on.
        InputFrame inputs = previous;
        if (holding > 0 || frame < kSettleFrames) {
            if (holding > 0) --holding;
            inputs.keys.clear();
            inputs.mouseDown = false;
            inputs.text.clear();
        } else {
            if (pilot.phase() == MenuPilot::Phase::InCity && !left && taken.count("flow_city")) {
                pilot.Leave();
                left = true;
            }
            if (pilot.phase() == MenuPilot::Phase::AtMenu &&
                (folder.empty() || taken.count("flow_menu_again")))
                break;
            inputs = pilot.NextFrame();
        }
        inputs.Apply(previous);
        previous = inputs;
        render.SetDrawing(folder.empty() || holding > 0 || !pending.empty());
        engine.Frame(kFrameSeconds);
        ++frame;
        const std::string news = pilot.TakeNews();
        if (!news.empty()) std::printf("%s", news.c_str());
        std::fflush(stdout);
    }
    // The last picture is written by the frame after it was asked for.
    render.SetDrawing(true);
    engine.Frame(kFrameSeconds);
    ScreenCapture::screenshotTaken.RemoveListener(token);
    if (pilot.phase() == MenuPilot::Phase::Failed) {
        std::fprintf(stderr, "citybus: %s\n", pilot.Failure().c_str());
        return 1;
    }
    if (pilot.phase() != MenuPilot::Phase::AtMenu) {
        std::fprintf(stderr, "citybus: the watched run did not get back to the menu\n");
        return 1;
    }
    for (const std::string& screen : wanted) {
        if (!folder.empty() && !taken.count(screen)) {
            std::fprintf(stderr, "citybus: no picture of %s\n", screen.c_str());
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}
