#pragma once
#include "hubs/NamedInstance.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/EventConnections.h"

class Scene;
class SingleTruck;
class SingleMode;
class SingleLevel;
enum class LoadSceneMode;

/// The start scene's screen manager, kept for the whole run on the scene
/// object "ScreenController" (`ScreenController::getInstance()`): the
/// game's sound set up once (the kept "SoundManager" with its music and
/// effects sources and named clips, `GameSoundSetup`), the menu music in
/// the menu and a quarter of it in a city, the screenshot key (on release
/// of Space, the loaded scene's name + "-iphone5.png"), and `DeleteAll`,
/// which empties the settings store.
class ScreenController : public Component {
public:
    static constexpr const char* kObjectName = "ScreenController";
    static constexpr const char* kScreenshotSuffix = "-iphone5.png";

    /// The bus model, level mode and level in use (the level mode is not
    /// part of the game: they stay empty there).
    SingleTruck* currentTruck = nullptr;
    SingleMode* currentMode = nullptr;
    SingleLevel* currentLevel = nullptr;

    static ScreenController* getInstance() { return _instance.Get(); }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    /// Empties the settings store (and writes it so).
    void DeleteAll();

    void HandleOnSceneLoaded(Scene& scene, LoadSceneMode mode);

private:
    static inline NamedInstance<ScreenController> _instance{kObjectName};
    EventConnections connections_;
};
