#include "LookShots.h"

#include "PanelShooter.h"

#include <cstdio>
#include <filesystem>
#include <functional>

#include "busline/BusLine.h"
#include "busline/BusStop.h"
#include "busline/GameUIController.h"
#include "busline/LinesManager.h"
#include "busline/LinesPanel.h"
#include "busline/MissionPanel.h"
#include "busline/UICash.h"
#include "core/GameController.h"
#include "hubs/GameEvents.h"
#include "menus/UITutorialPopup.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/UIView.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/FindObjects.h"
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

/// The cab's view, then the chase at night with the headlights on; back to
/// day after. `panel`: the HUD's texts are checked too.
void CabAndNight(Engine& engine, FreeDrive::Parts& d, PanelShooter& shots, const char* cab,
                 const char* night, bool panel) {
    d.cameras->ShowCamera(VehicleCameraController::kInsideCamera);
    Frames(engine, kViewFrames);
    shots.Shot(cab, panel);
    d.cameras->ShowCamera(VehicleCameraController::kChaseCamera);
    d.lighting->SetNight(true);
    if (d.city.bus->lightsType == Vehicle::LightsTypes::NONE) d.city.bus->SwitchLights();
    Frames(engine, kViewFrames);
    shots.Shot(night, panel);
    d.lighting->SetNight(false);
    d.city.bus->SwitchLights();
}

/// The city's views without the HUD: chase, cab, a street corner, from
/// above and at night.
void CityViews(Engine& engine, FreeDrive::Parts& d, PanelShooter& shots) {
    Frames(engine, kViewFrames);
    shots.Shot("city_chase", false);
    CabAndNight(engine, d, shots, "city_cab", "city_night", false);
    // The bus from the pavement in front of it, then the town from above.
    d.cameras->SetEnabled(false);
    const Transform& bus = d.city.bus->transform();
    // A stop of the city, and the town from above.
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

/// The hint shown, if any, is closed: the HUD's pictures show the HUD clear.
void CloseHint() {
    if (UITutorialPopup* popup = FindObjectOfType<UITutorialPopup>()) popup->Hide();
}

/// The driving HUD over the cab's view and at night, the line being driven.
void HudViews(Engine& engine, FreeDrive::Parts& d, PanelShooter& shots) {
    CloseHint();
    CabAndNight(engine, d, shots, "hud_cab", "hud_night", true);
    Frames(engine, 2);
}

/// The HUD's own panels as the game controller and the incidents call
/// them: the crash notice, the pause panel, and the level's end and lost
/// panels; each closed again after its picture.
void HudPanelShots(Engine& engine, Camera& camera, PanelShooter& shots) {
    GameUIController* hud = GameUIController::getInstance();
    GameEvents* events = GameEvents::GetInstance();
    if (!hud || !events) return;
    CloseHint();
    events->VehicleCollision(GameController::CurrentVehicle());
    Frames(engine, kViewFrames);
    shots.Shot("panel_crash_notice", true);
    hud->ShowPause();
    Wait(engine, camera, kViewFrames);
    shots.Shot("panel_pause", true);
    hud->HidePause();
    const struct {
        const char* name;
        ObjectPtr<GameObject>* page;
        std::function<void()> show;
    } ends[] = {
        {"panel_end", &hud->endPanel, [hud] { hud->ShowEndPanel(); }},
        {"panel_lost_time", &hud->lostTimePanel, [hud] { hud->ShowTimeLostPanel(); }},
        {"panel_lost_collision", &hud->lostCollisionPanel,
         [hud] { hud->ShowCollisionLostPanel(2); }},
    };
    for (const auto& end : ends) {
        end.show();
        Wait(engine, camera, kViewFrames);
        shots.Shot(end.name, true);
        if (GameObject* page = end.page->Get()) page->SetActive(false);
    }
    Frames(engine, 2);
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
    // The texts checked against each other: the lines' HUD and the driving overlay.
    PanelShooter shots(engine, render, ui, folder, {"GameHUD/"});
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
    if (!panelsOnly) HudViews(engine, d, shots);
    HudPanelShots(engine, *camera, shots);
    events->VehicleEnterBusStop(d.city.bus);
    Wait(engine, *camera, kViewFrames + 20);
    shots.Shot("panel_stop", true);
    if (!panelsOnly) {
        CloseHint();
        Frames(engine, kViewFrames);
        shots.Shot("hud_stop", true);
    }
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
