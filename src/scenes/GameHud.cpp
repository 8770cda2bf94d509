/*
 * Builds the driving HUD on one canvas, where the order of children decides what is drawn over
 * what. The panels come first because they supply the controller that the level panels and
 * instruments are built with; the dashboard in turn takes the instruments' cluster. The modal
 * pages are finally moved to the end of the child list.
 */
#include "scenes/GameHud.h"

#include "busline/CabDashboard.h"
#include "busline/CashDeskPrefab.h"
#include "busline/GameUIController.h"
#include "busline/HudTheme.h"
#include "busline/LevelHudPanels.h"
#include "busline/UICash.h"
#include "platform/runtime/AwakeDeferral.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Resources.h"
#include "platform/ui/Canvas.h"
#include "scenes/BusButtons.h"
#include "scenes/DrivingControls.h"

namespace {

/// The UI layer.
constexpr int kUiLayer = 5;

void OnTop(const ObjectPtr<GameObject>& page) {
    if (GameObject* shown = page.Get()) shown->transform().SetAsLastSibling();
}

}  // namespace

GameHud::Parts GameHud::Build() {
    LinePanels::RegisterPrefabs();
    CashDeskPrefab::Register();
    // Lives until `Build` returns, so its scope covers all the objects created below.
    AwakeDeferral deferral;
    Parts parts;
    parts.root = GameObject::Create("GameHUD");
    parts.root->layer = kUiLayer;
    parts.canvas = parts.root->AddComponent<Canvas>();
    Transform& canvas = parts.root->transform();
    parts.panels = HudPanels::Build(canvas);
    GameUIController& controller = *parts.panels.controller;
    LevelHudPanels::Build(canvas, controller);
    parts.instruments = HudInstruments::Build(canvas, controller);
    parts.dashboard = &CabDashboard::Build(canvas, parts.instruments.cluster);
    parts.lines = LinePanels::BuildHud(canvas);
    // Relies on the registration at the top of `Build`; a failed instantiation leaves `parts.desk`
    // null and the rest of the HUD is still built.
    GameObject* desk = Resources::Instantiate(CashDeskPrefab::kPrefabPath, &canvas);
    parts.desk = desk ? desk->GetComponent<UICash>() : nullptr;
    // The on-screen controls under the panels, as the player has them, and
    // the bus's own buttons (indicators, lights, wipers, horn).
    DrivingControls::Build(canvas);
    BusButtons::Build(canvas);
    // Each page moves to the very end in turn, so the last listed, `confirmPanel`, lies over the
    // others. Pages that are not set are skipped.
    for (const ObjectPtr<GameObject>* page :
         {&controller.endPanel, &controller.lostTimePanel, &controller.lostCollisionPanel,
          &controller.pausePanel, &controller.settingsPanel, &controller.infoPanel,
          &controller.confirmPanel})
        OnTop(*page);
    parts.root->AddComponent<HudTheme>();
    return parts;
}
