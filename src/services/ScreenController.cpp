#include "services/ScreenController.h"

#include "persistence/OrvPlayerPrefs.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/GameSounds.h"
#include "platform/input/Input.h"
#include "platform/runtime/FindObjects.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Scene.h"
#include "platform/runtime/SceneManager.h"
#include "platform/services/MachineServices.h"
#include "platform/storage/SettingsStore.h"
#include "services/GameSoundSetup.h"
#include "services/SoundManager.h"

namespace {
constexpr const char* kMenuScene = "NewMenu";
constexpr const char* kMenuMusic = "MenuMusic";
}  // namespace

void ScreenController::Awake() {
    SceneManager::DontDestroyOnLoad(gameObject());
    // The sound of the run, set up once whichever scene comes first.
    if (!FindObjectOfType<GameSoundSetup>()) gameObject()->AddComponent<GameSoundSetup>();
}

void ScreenController::OnEnable() {
    connections_.Connect(SceneManager::sceneLoaded, this, &ScreenController::HandleOnSceneLoaded);
}

void ScreenController::OnDisable() {
    connections_.DisconnectAll();
}

void ScreenController::Update() {
    if (!Input::GetKeyUp(KeyCode::Space)) return;
    const Scene* scene = SceneManager::GetActiveScene();
    MachineServices::Capture().Capture((scene ? scene->name() : "citybus") + kScreenshotSuffix, 1);
}

void ScreenController::DeleteAll() {
    SettingsStore::DeleteAll();
    OrvPlayerPrefs::Save();
}

void ScreenController::HandleOnSceneLoaded(Scene& scene, LoadSceneMode mode) {
    SoundManager& sound = SoundManager::getInstance();
    if (scene.name() == kMenuScene) {
        // Back in the menu: its music at its own level.
        sound.SetInGame(false);
        if (AudioSource* music = sound.MusicSource(); music && !music->isPlaying())
            sound.PlayMusic(GameSounds::Clip(kMenuMusic));
    } else if (mode == LoadSceneMode::Additive && scene.name() != "GameHUD") {
        // A city: the music drops to a quarter under the traffic.
        sound.SetInGame(true);
    }
    // The music is not unmuted here: a player who muted it keeps it so.
}
