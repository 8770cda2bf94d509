#include "CameraShots.h"

#include <cstdio>
#include <filesystem>

#include "busline/BusLine.h"
#include "busline/LinesManager.h"
#include "busline/LinesPanel.h"
#include "busline/MapCameraControl.h"
#include "busline/MapScreen.h"
#include "core/GameController.h"
#include "hubs/GameEvents.h"
#include "menus/UITutorialPopup.h"
#include "persistence/GameSettings.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/RenderStats.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/ScreenCapture.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/FindObjects.h"
#include "platform/runtime/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/UIEventSystem.h"
#include "scenes/FreeDrive.h"
#include "vehicle/CameraConfiguration.h"
#include "vehicle/Vehicle.h"
#include "vehicle/VehicleCameraController.h"

namespace {

constexpr float kFrameSeconds = 0.02f;
constexpr int kTrafficWarmUpFrames = 600;
/// Undrawn frames for a view to settle, and the drawn ones before a picture.
constexpr int kSettleFrames = 150;
constexpr int kDrawnFrames = 1;
/// Driving out of the garage with the throttle held, frames.
constexpr int kDriveFrames = 300;
constexpr int kHighQuality = 2;

void Frames(Engine& engine, int count) {
    for (int i = 0; i < count; ++i)
        engine.Frame(kFrameSeconds);
}

class Shooter {
public:
    Shooter(Engine& engine, RenderSystem& render, std::string folder)
        : engine_(engine), render_(render), folder_(std::move(folder)) {
        token_ = ScreenCapture::screenshotTaken.AddListener([this](const std::string& path,
                                                                   bool ok) {
            std::printf("citybus cameras: %s %s\n", ok ? "wrote" : "FAILED to write", path.c_str());
            if (!ok) ++failures_;
        });
    }
    ~Shooter() { ScreenCapture::screenshotTaken.RemoveListener(token_); }

    /// Lets the view settle undrawn, then draws it and writes the picture.
    /// A hint the game shows meanwhile is put away (it would hold the game).
    void Shot(const std::string& name, int settle = kSettleFrames) {
        HideHints();
        // Nothing is drawn meanwhile, the map's and the mirror's pictures
        // neither (each drawn frame is slow on a software renderer).
        render_.SetDrawing(false);
        Frames(engine_, settle);
        render_.SetDrawing(true);
        Frames(engine_, kDrawnFrames);
        ScreenCapture::CaptureScreenshot((std::filesystem::path(folder_) / name).string() + ".png");
        Frames(engine_, 1);
        const RenderStats& s = render_.LastFrameStats();
        std::printf("citybus cameras: %-24s draw calls %d over %d cameras\n", name.c_str(),
                    s.drawCalls, s.cameras);
        std::fflush(stdout);
    }
    int failures() const { return failures_; }

    static void HideHints() {
        UITutorialPopup* popup = FindObjectOfType<UITutorialPopup>();
        if (popup && popup->gameObject()->activeSelf()) popup->Hide();
    }

private:
    Engine& engine_;
    RenderSystem& render_;
    std::string folder_;
    int failures_ = 0;
    Event<const std::string&, bool>::ListenerToken token_ = 0;
};

std::string CameraName(const Vehicle& bus, int index) {
    const CameraConfiguration* camera = bus.cameras[static_cast<std::size_t>(index)].Get();
    return camera ? camera->gameObject()->name : std::to_string(index);
}

/// The lines panel's first line chosen with its Start button.
void StartFirstLine(Engine& engine, FreeDrive::Parts& d) {
    LinesPanel* panel = d.lines.lines;
    UIEventSystem* ui = UIEventSystem::Current();
    if (panel && ui && panel->selectLineButton) ui->Click(*panel->selectLineButton->gameObject());
    Frames(engine, 2);
    if (GameController* game = GameController::GetInstance(); game && game->currentLine) return;
    // No line could be started with the button (a locked line): the first one.
    if (d.city.lines && !d.city.lines->lines.empty())
        GameEvents::GetInstance()->BusLineSelected(d.city.lines->lines.front().Get());
}

}  // namespace

int RunCameraShots(Engine& engine, FreeDrive::Parts& d, RenderSystem& render,
                   const std::string& folder) {
    std::filesystem::create_directories(folder);
    Shooter shots(engine, render, folder);
    Vehicle& bus = *d.city.bus;
    VehicleCameraController& cameras = *d.cameras;
    GameEvents& events = *GameEvents::GetInstance();
    // The live mirror is the game's high quality; the picture keeps the
    // renderer's level it was asked for (high's multisampling is slow on a
    // software renderer).
    const int level = QualitySettings::GetQualityLevel();
    GameSettings::GetInstance().SetGraphicsQuality(kHighQuality);
    QualitySettings::SetQualityLevel(level);

    // In the garage, choosing the bus.
    events.VehicleSelectStart(&bus);
    shots.Shot("camera_garage", kTrafficWarmUpFrames);
    events.VehicleSelected(&bus);
    // The lines panel with the focused line's map.
    shots.Shot("line_preview", kSettleFrames);

    render.SetDrawing(false);
    StartFirstLine(engine, d);
    // Out of the yard with the throttle held (the first line's hint put away).
    Input::SetKey(KeyCode::W, true);
    for (int i = 0; i < kDriveFrames; ++i) {
        Shooter::HideHints();
        Frames(engine, 1);
    }
    Input::SetKey(KeyCode::W, false);
    cameras.isInGarage = false;

    for (int i = 0; i < static_cast<int>(bus.cameras.size()); ++i) {
        cameras.ShowCamera(i);
        shots.Shot("camera_" + CameraName(bus, i));
    }
    cameras.ShowCamera(VehicleCameraController::kChaseCamera);
    shots.Shot("minimap");
    if (MapScreen* big = FindObjectOfType<MapScreen>()) {
        big->Open(true);
        shots.Shot("big_map", kDrawnFrames);
        big->Open(false);
    }
    cameras.ShowCamera(VehicleCameraController::kInsideCamera);
    shots.Shot("cab_map");
    // Last, the stop camera as a stop would bring it in (the stop's panel
    // comes in with it).
    events.VehicleEnterBusStop(&bus);
    shots.Shot("camera_bus_stop");
    events.BusStopCameraChange();
    return shots.failures() == 0 ? 0 : 1;
}
