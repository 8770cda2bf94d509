#pragma once
#include <memory>
#include <string>
#include <vector>

#include "persistence/ButtonBinding.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/EventConnections.h"
#include "platform/runtime/ObjectPtr.h"
#include "platform/runtime/Routine.h"

class AsyncOperation;
class Button;
class Image;
class Scene;
class Text;

/// The loading scene ("PreGame", and "preGame" for a restart): it loads the
/// chosen city's scene beside itself, asynchronously, with a progress bar
/// over the city's build, and goes away once the city and its HUD are up.
///
/// How it works. Before its first frame it records the objects present
/// (`defaultSceneObjects`); with no city chosen it goes back to "NewMenu",
/// else it starts loading the city's `sceneName` additively. The bar and
/// its text follow the load's progress (the city's build steps), then wait
/// for the HUD. On `OnGameLoaded` (the city set itself up) the timed routine
/// `WaitUntilLoaded` makes the city the active scene once it is loaded,
/// moves every object made in the loading scene since it started into the
/// city, waits until the HUD reports itself loaded
/// (`GameController.isGUILoaded`), shows `overlay`, waits 0.5 s and unloads
/// the loading scene. A city that cannot be built shows why in
/// `errorPanel`, whose button goes back to the menu.
class PreGame : public Component {
public:
    static constexpr const char* kMenuScene = "NewMenu";
    /// Seconds the loading scene stays once the HUD is loaded.
    static constexpr float kLeaveSeconds = 0.5f;
    /// The bar's share for the city's build; the rest waits for the HUD.
    static constexpr float kCityShare = 0.95f;

    std::string levelName;
    std::vector<ObjectPtr<GameObject>> defaultSceneObjects;
    Scene* preGameScene = nullptr;
    std::shared_ptr<AsyncOperation> loadingOperation;
    ObjectPtr<GameObject> overlay;
    /// The progress bar (a filled image), its text ("Loading Maplewood …
    /// 40 %"), and the panel that says why a city could not be loaded, with
    /// its way back to the menu.
    ObjectPtr<Image> progressBar;
    ObjectPtr<Text> progressText;
    ObjectPtr<GameObject> errorPanel;
    ObjectPtr<Text> errorText;
    ObjectPtr<Button> backButton;

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

    void HandleOnGameLoaded();
    /// The error panel's button.
    void BackToMenu();

    /// The bar's fill now: the city's build, then the HUD.
    float Progress() const;

private:
    Routine WaitUntilLoaded();
    void ShowError(const std::string& why);

    std::string cityName_;
    bool waiting_ = false;
    bool failed_ = false;
    EventConnections connections_;
    ButtonBinding<PreGame> backBinding_;
};
