#include "LookShots.h"

#include "PanelShots.h"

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
const std::vector<std::string> kCheckedRoots = {"GameHUD/", "FreeDriveOverlay/"};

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

/// The city's views without the HUD: chase, cab, a street corner, from
/// above and at night.
void CityViews(Engine& engine, FreeDrive::Parts& d, PanelShots& shots) {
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
    PanelShots shots(engine, render, ui, folder, kCheckedRoots, "citybus look");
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
