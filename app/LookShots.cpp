#include "LookShots.h"

#include <cstdio>
#include <filesystem>

#include "busline/BusLine.h"
#include "busline/BusStop.h"
#include "busline/LinesManager.h"
#include "busline/LinesPanel.h"
#include "busline/MissionPanel.h"
#include "busline/UICash.h"
#include "hubs/GameEvents.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderStats.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/ScreenCapture.h"
#include "platform/render/UIView.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/GameObject.h"
#include "roads/view/CityLighting.h"
#include "vehicle/Vehicle.h"
#include "vehicle/VehicleCameraController.h"

namespace {

constexpr float kFrameSeconds = 0.02f;
constexpr int kTrafficWarmUpFrames = 600;
constexpr int kViewFrames = 10;
/// Long enough for the result page's count-ups and the desk's money.
constexpr int kResultFrames = 330;
constexpr int kDeskFrames = 60;
constexpr int kWaitStride = 5;
/// The canvases whose texts the checks hold to each other: the lines' HUD
/// and the driving overlay.
constexpr const char* kCheckedRoots[] = {"GameHUD/", "FreeDriveOverlay/"};

bool Checked(const std::string& object) {
    for (const char* root : kCheckedRoots)
        if (object.rfind(root, 0) == 0) return true;
    return false;
}

void Frames(Engine& engine, int count) {
    for (int i = 0; i < count; ++i)
        engine.Frame(kFrameSeconds);
}

/// Waits out the panels' animations with the 3D view off (the software
/// renderer's frames are what a screenshot run costs), then draws a few
/// frames with it on.
void Wait(Engine& engine, Camera& camera, int count) {
    camera.SetEnabled(false);
    // Long frames: the game steps its physics and tweens as usual, the
    // window draws a fifth as often.
    for (int i = 0; i < count / kWaitStride; ++i)
        engine.Frame(kFrameSeconds * kWaitStride);
    camera.SetEnabled(true);
    Frames(engine, kViewFrames);
}

class Shooter {
public:
    Shooter(Engine& engine, RenderSystem& render, UIView& ui, std::string folder)
        : engine_(engine), render_(render), ui_(ui), folder_(std::move(folder)) {
        token_ = ScreenCapture::screenshotTaken.AddListener([this](const std::string& path,
                                                                   bool ok) {
            std::printf("citybus look: %s %s\n", ok ? "wrote" : "FAILED to write", path.c_str());
            if (!ok) ++failures_;
        });
    }
    ~Shooter() { ScreenCapture::screenshotTaken.RemoveListener(token_); }

    /// Writes the picture; a panel's is checked too.
    void Shot(const char* name, bool panel) {
        ScreenCapture::CaptureScreenshot((std::filesystem::path(folder_) / name).string() + ".png");
        Frames(engine_, 2);
        const RenderStats& s = render_.LastFrameStats();
        std::printf("citybus look: %-22s draw calls %d (shadows %d), triangles %d\n", name,
                    s.drawCalls, s.shadowDrawCalls, s.triangles);
        Check(name, panel);
    }
    int failures() const { return failures_; }

private:
    void Check(const char* name, bool panel) {
        const UIFrameReport& report = ui_.LastFrameReport();
        int drawn = 0;
        for (const UIFrameReport::Picture& p : report.pictures) {
            if (p.found && !p.sprite.empty()) ++drawn;
        }
        for (const std::string& missing : report.MissingSprites())
            Fail(name, "no picture for " + missing);
        if (!panel) return;
        if (drawn == 0) Fail(name, "the panel drew no picture");
        UIFrameReport hud;
        hud.pictures = report.pictures;
        for (const UIFrameReport::TextBox& text : report.texts) {
            if (!Checked(text.object)) continue;
            hud.texts.push_back(text);
            if (text.spilled) Fail(name, "\"" + text.text + "\" does not fit " + text.object);
        }
        for (const auto& [a, b] : hud.OverlappingTexts())
            Fail(name, "\"" + hud.texts[a].text + "\" (" + hud.texts[a].object + ") overlaps \"" +
                           hud.texts[b].text + "\" (" + hud.texts[b].object + ")");
        std::printf("citybus look: %-22s %d pictures, %zu texts checked\n", name, drawn,
                    hud.texts.size());
    }
    void Fail(const char* shot, const std::string& problem) {
        std::printf("citybus look: %s: %s\n", shot, problem.c_str());
        ++failures_;
    }

    Engine& engine_;
    RenderSystem& render_;
    UIView& ui_;
    std::string folder_;
    int token_ = 0;
    int failures_ = 0;
};

/// The city's views without the HUD: chase, cab, a street corner, from
/// above and at night.
void CityViews(Engine& engine, FreeDrive::Parts& d, Shooter& shots) {
    Frames(engine, kViewFrames);
    shots.Shot("city_chase", false);
    d.cameras->ShowCamera(VehicleCameraController::kInsideCamera);
    Frames(engine, kViewFrames);
    shots.Shot("city_cab", false);
    d.cameras->ShowCamera(VehicleCameraController::kChaseCamera);
    d.lighting->SetNight(true);
    if (d.city.bus->lightsType == Vehicle::LightsTypes::NONE) d.city.bus->SwitchLights();
    Frames(engine, kViewFrames);
    shots.Shot("city_night", false);
    d.lighting->SetNight(false);
    d.city.bus->SwitchLights();
    // The bus from the pavement in front of it, then the town from above.
    d.cameras->SetEnabled(false);
    const Transform& bus = d.city.bus->transform();
    // A stop of the city, and the town from above, without the overlay.
    d.overlay->SetActive(false);
    const BusStop* stop = nullptr;
    if (d.city.lines) {
        for (const BusStop* s :
             d.city.lines->gameObject()->GetComponentsInChildren<BusStop>(true)) {
            if (!s->isTerminal) {
                stop = s;
                break;
            }
        }
    }
    if (stop) {
        const Transform& at = stop->transform();
        // From over the street a little before the stop: its bay, sign and
        // shelter, the pavement's furniture and the houses behind.
        d.main->transform().SetPosition(at.Position() - at.Right() * 4.5f - at.Forward() * 24.0f +
                                        glm::vec3(0.0f, 4.5f, 0.0f));
        d.main->transform().LookAt(at.Position() + at.Forward() * 6.0f + at.Right() * 1.5f +
                                   glm::vec3(0.0f, 1.0f, 0.0f));
    } else {
        const glm::vec3 front = bus.Position() + bus.Forward() * 13.0f + bus.Right() * 6.0f;
        d.main->transform().SetPosition(front + glm::vec3(0.0f, 1.7f, 0.0f));
        d.main->transform().LookAt(bus.Position() + glm::vec3(0.0f, 1.6f, 0.0f));
    }
    Frames(engine, kViewFrames);
    shots.Shot("city_street", false);
    d.main->transform().SetPosition(bus.Position() + glm::vec3(-60.0f, 70.0f, -90.0f));
    d.main->transform().LookAt(bus.Position() + bus.Forward() * 40.0f);
    Frames(engine, kViewFrames);
    shots.Shot("city_overview", false);
    d.cameras->SetEnabled(true);
    d.cameras->ShowCamera(VehicleCameraController::kChaseCamera);
}

}  // namespace

int RunLookShots(Engine& engine, FreeDrive::Parts& d, RenderSystem& render, UIView& ui,
                 const std::string& folder, bool panelsOnly) {
    std::error_code made;
    std::filesystem::create_directories(folder, made);
    if (made || !std::filesystem::is_directory(folder, made)) {
        std::fprintf(stderr, "citybus look: cannot make the screenshot folder %s\n",
                     folder.c_str());
        return 1;
    }
    Shooter shots(engine, render, ui, folder);
    GameEvents* events = GameEvents::GetInstance();
    LinesPanel* lines = d.hud->GetComponentInChildren<LinesPanel>(true);
    MissionPanel* mission = d.hud->GetComponentInChildren<MissionPanel>(true);
    UICash* desk = d.hud->GetComponentInChildren<UICash>(true);
    if (!events || !lines || !mission || !desk) {
        std::fprintf(stderr, "citybus look: the HUD has no lines panel, result screen or desk\n");
        return 1;
    }
    Camera* camera = d.main->GetComponent<Camera>();
    if (!panelsOnly) {
        // The traffic comes out first: the city runs a while undrawn.
        d.hud->SetActive(false);
        camera->SetEnabled(false);
        Frames(engine, kTrafficWarmUpFrames);
        camera->SetEnabled(true);
        CityViews(engine, d, shots);
    }
    // Panels only: a camera that draws nothing but the sky.
    if (panelsOnly) camera->cullingMask = 0;

    // The panels over the city, as a player meets them.
    d.overlay->SetActive(true);
    d.hud->SetActive(true);
    events->VehicleSelected(d.city.bus);
    Wait(engine, *camera, kViewFrames);
    shots.Shot("panel_lines", true);
    BusLine* line = lines->currentBusLine.Get();
    if (!line) {
        std::fprintf(stderr, "citybus look: the lines panel focused no line\n");
        return 1;
    }
    events->BusLineSelected(line);
    Frames(engine, kViewFrames);
    shots.Shot("panel_driving", true);
    events->VehicleEnterBusStop(d.city.bus);
    Wait(engine, *camera, kViewFrames + 20);
    shots.Shot("panel_stop", true);
    // The desk mid-sale: the order laid out, the money handed over, some
    // change counted.
    events->PassengersEnterEnd(line);
    for (int i = 0; i < desk->mNormalTicketsOrdered; ++i)
        desk->SellTicket(true);
    for (int i = 0; i < desk->mHalfPricesTicketsOrdered; ++i)
        desk->SellTicket(false);
    if (!desk->money.empty()) desk->AddChange(desk->money.back().value);
    if (desk->money.size() > 2) desk->AddChange(desk->money[1].value);
    Wait(engine, *camera, kDeskFrames);
    shots.Shot("panel_desk", true);
    if (GameObject* content = desk->content.Get()) content->SetActive(false);
    events->BusStopDone(0.0f, 0);
    Frames(engine, kViewFrames);
    // The line's end: what it earned, then its tasks.
    events->BusLineFinish(line);
    Wait(engine, *camera, kResultFrames);
    shots.Shot("panel_result_coins", true);
    mission->Tasks();
    Wait(engine, *camera, kResultFrames);
    shots.Shot("panel_result_tasks", true);
    mission->Close();
    Frames(engine, 2);
    const int failures = shots.failures();
    std::printf("citybus look: %s\n", failures == 0 ? "all good" : "problems found");
    return failures == 0 ? 0 : 1;
}
