/*
 * Registers a builder for the boot, menu, loading and HUD scenes and for each city of the
 * catalogue that has a scene name, then lists what a built scene must contain. The menu clears the
 * mode and level in `Modes`; a city's steps and the HUD builder read them later, so that static
 * choice carries a level from one scene to the next. City steps fill one shared
 * `FreeDrive::Parts`, while the HUD scene starts from empty parts and has to look up the bus in
 * the running scenes.
 */
#include "scenes/GameFlow.h"

#include <map>
#include <memory>

#include "busline/GameUIController.h"
#include "core/GamePanel.h"
#include "core/Modes.h"
#include "core/PauseOverlay.h"
#include "core/PreMenu.h"
#include "core/SingleMode.h"
#include "core/UILoader.h"
#include "hubs/HudEvents.h"
#include "menus/MenuScreens.h"
#include "menus/OptionsPopup.h"
#include "menus/UIMenu.h"
#include "menus/art/PanelKit.h"
#include "persistence/CitiesList.h"
#include "persistence/GameCity.h"
#include "platform/runtime/FindObjects.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Scene.h"
#include "platform/runtime/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "scenes/BusButtons.h"
#include "scenes/CityScene.h"
#include "scenes/DrivingControls.h"
#include "scenes/FlowScreens.h"
#include "scenes/FreeDrive.h"
#include "scenes/GameScenes.h"
#include "scenes/LevelScene.h"
#include "scenes/LevelsScreen.h"
#include "scenes/detail/CityArrival.h"
#include "services/OnlineMenu.h"
#include "services/OnlineScreens.h"
#include "services/ScreenController.h"
#include "vehicle/Vehicle.h"

namespace {

// Reuses the plain start scene's builder and adds the two objects that only the menu flow needs.
void BuildBoot() {
    GameScenes::BuildStart();
    GameObject::Create(ScreenController::kObjectName)->AddComponent<ScreenController>();
    GameObject::Create("PreMenu")->AddComponent<PreMenu>();
}

/// A city's scene in steps: the city itself, then what the player drives
/// it with and the loader of its HUD.
std::vector<SceneBuildStep> CitySteps(const GameCity& city, bool views) {
    // Held by shared pointer because the steps run after this function has returned; the last
    // step's closure keeps the parts alive until then.
    auto parts = std::make_shared<FreeDrive::Parts>();
    CityScene::Options options;
    options.city = city.cityFile;
    options.views = views;
    // A level chosen on the menu's levels screen: its closed course in the
    // city, driven with the mode's bus and without the town's traffic.
    const LevelScene::Choice level{Modes::currentMode, Modes::currentLevel};
    // Only a level changes the defaults: traffic goes off, and the bus changes only if the mode
    // names one. With an empty bus name the option stays at its default.
    if (level.level) {
        options.traffic = false;
        if (level.mode && !level.mode->bus.empty()) options.bus = level.mode->bus;
    }
    // Points at the `city` member but shares ownership of the whole `Parts`, so what the city's
    // steps write is what the last step reads as `parts->city`.
    std::shared_ptr<CityScene::Parts> cityParts(parts, &parts->city);
    std::vector<SceneBuildStep> steps = CityScene::Steps(options, cityParts);
    steps.push_back(
        {"the driver's seat", 1.0f, [parts, level](Scene&, std::string& error) {
             // Needs the city's steps finished: the cameras and the garage gate are set up from
             // `parts->city`, including its bus.
             FreeDrive::AddDriving(*parts);
             if (level.level && level.mode &&
                 !LevelScene::Add(level, *parts->city.bus, parts->level, error))
                 return false;
             GameObject::Create("UILoader")->AddComponent<UILoader>();
             // Created after `AddDriving`, which sets `parts->cameras`; made any earlier, the
             // arrival would be given a null camera controller.
             auto* arrival =
                 GameObject::Create("CityArrival")->AddComponent<ScenesDetail::CityArrival>();
             arrival->bus = parts->city.bus;
             arrival->cameras = parts->cameras;
             return true;
         }});
    return steps;
}

/// The menu's screens, with the options popup and the online services'
/// screens over them, opened from the buttons at the top right (and F10,
/// F4 as in the city).
void BuildMenu() {
    // Back in the menu, no level is in play until one is chosen again.
    Modes::currentMode = nullptr;
    Modes::currentLevel = nullptr;
    const MenuScreens::Built built = MenuScreens::Build();
    OptionsPopup::Create();
    const OnlineScreens::Parts online = OnlineScreens::Build();
    // The canvas comes from `MenuScreens::Build`, so the lookup must follow it. Without it the
    // buttons and the levels page are left out, while the popup and online screens still exist.
    GameObject* canvas = GameObject::Find(UIMenu::kObjectName);
    if (!canvas) return;
    Transform& root = canvas->transform();
    // Taking positions as centres, the row keeps gaps of 10: Levels spans 765 to 905, Options 915
    // to 1105 and Online 1115 to 1255. Widening one button means moving its neighbours.
    Button* options = PanelKit::PushButton(root, "Options", {1010.0f, 660.0f}, {190.0f, 54.0f},
                                           "Options", "button_plain", "icon_settings");
    options->onClick.AddListener([] {
        if (HudEvents* hud = HudEvents::GetInstance()) hud->ShowOptions();
    });
    Button* services = PanelKit::PushButton(root, "Online", {1185.0f, 660.0f}, {140.0f, 54.0f},
                                            "Online", "button_plain");
    // Captures an `ObjectPtr` and checks it at click time, so a menu that no longer resolves makes
    // the click do nothing.
    services->onClick.AddListener([menu = ObjectPtr<OnlineMenu>(online.menu)] {
        if (OnlineMenu* shown = menu.Get()) shown->Show();
    });
    GameObject* levels = LevelsScreen::Build(root);
    if (built.focus) LevelsScreen::Attach(*built.focus, *levels);
    Button* openLevels = PanelKit::PushButton(root, "Levels", {835.0f, 660.0f}, {140.0f, 54.0f},
                                              "Levels", "button_plain");
    openLevels->onClick.AddListener([page = ObjectPtr<GameObject>(levels)] {
        if (GameObject* shown = page.Get()) shown->SetActive(true);
    });
}

// Runs with a city already built: `AddHud` reads the bus's camera count through the pointer found
// here, so a `Vehicle` must exist by then.
void BuildHud() {
    FreeDrive::Parts parts;
    parts.city.bus = FindObjectOfType<Vehicle>();
    FreeDrive::AddHud(parts);
    // A level has no lines: its course and status instead of the lines' HUD.
    if (Modes::currentLevel && parts.hud) {
        // Switches off only the canvas component; the HUD's objects stay in the scene, where
        // lookups by name and the controller still reach them.
        if (Canvas* lines = parts.hud->GetComponent<Canvas>()) lines->SetEnabled(false);
    }
    GameObject* root = GameObject::Create("GamePanel");
    root->AddComponent<GamePanel>()->gui = parts.hud;
    PauseOverlay* pause = FlowScreens::BuildPauseOverlay();
    // One pause screen: the overlay's, which leads out of the city (the
    // HUD's own pause panel serves the free drive, which has no menu).
    if (GameUIController* hud = GameUIController::getInstance()) {
        // Destroys the controller's own panel before the pointer is replaced, since afterwards
        // nothing here would refer to it. From then on the controller's pause panel is the
        // overlay's.
        if (GameObject* own = hud->pausePanel.Get()) GameObject::Destroy(own);
        hud->pausePanel = pause->pauseOverlay.Get();
    }
    FlowScreens::BuildFade();
}

}  // namespace

void GameFlow::RegisterAll(const Options& options) {
    GameScenes::RegisterAll();
    SceneManager::RegisterBuilder(kStartScene, [](Scene&) { BuildBoot(); });
    SceneManager::RegisterBuilder(kMenuScene, [](Scene&) { BuildMenu(); });
    for (const char* loading : {kLoadingScene, kRestartScene})
        SceneManager::RegisterBuilder(loading, [](Scene&) { FlowScreens::BuildLoading(); });
    SceneManager::RegisterBuilder(kHudScene, [](Scene&) { BuildHud(); });
    // Without a catalogue no city scene is registered, yet the other scenes still are.
    if (const CitiesList* list = CitiesList::Load()) {
        for (const GameCity* city : list->cities) {
            if (!city || city->sceneName.empty()) continue;
            const bool views = options.views;
            // The closure keeps a bare pointer to the catalogue's entry, so the entry must outlive
            // the registration. Each call makes a new set of steps with its own parts.
            SceneManager::RegisterStagedBuilder(
                city->sceneName, [city, views](Scene&) { return CitySteps(*city, views); });
        }
    }
}

// Cities share the key "city"; passing a city's own `sceneName` finds no entry.
const std::vector<std::string>& GameFlow::RequiredObjects(const std::string& scene) {
    static const std::map<std::string, std::vector<std::string>> objects{
        {kStartScene,
         {"GameEvents", "HudEvents", "TruckEvents", "GameController", "VehiclesManager",
          "OrvAnalytics", "Rate", "SocialManager", "AchievementsManager", "ScreenController",
          "SoundManager"}},
        {kMenuScene, {"MenuCanvas", "OptionsPopup", "OnlineCanvas"}},
        {kLoadingScene, {"PreGameCanvas"}},
        {"city",
         {"RoadManager", "Lines", "BusNPCManager", "MainCamera", "DesktopInput", "CityLighting",
          "UILoader", "CityArrival"}},
        {kHudScene,
         {"GameHUD",
          "GameUIController",
          "HudTop",
          "Instruments",
          "CabDashboard",
          "CornerButtons",
          "HudPanel",
          "BusStopPanel",
          "Notification",
          "LinesPanel",
          "MissionPanel",
          "CashDesk",
          DrivingControls::kObjectName,
          BusButtons::kObjectName,
          "TutorialManager",
          "TutorialCanvas",
          "GamePanel",
          "PauseOverlay",
          "FadeScreen",
          "Radio",
          "RadioCanvas",
          "OnlineCanvas",
          "OptionsPopup",
          "DebugOverlay"}}};
    // Static because the function returns a reference, which must stay valid after the call.
    static const std::vector<std::string> none;
    const auto found = objects.find(scene);
    return found == objects.end() ? none : found->second;
}

// A scene name without an entry gives an empty result, the same as a scene with everything
// present.
std::vector<std::string> GameFlow::Missing(const std::string& scene) {
    std::vector<std::string> missing;
    for (const std::string& object : RequiredObjects(scene)) {
        if (!GameObject::Find(object)) missing.push_back("scene object " + object);
    }
    return missing;
}
