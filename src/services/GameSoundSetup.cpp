/*
 * Sets up the shared sound objects and then keeps SoundManager in step with game events. Awake
 * creates the sources and registers the clips, which Start relies on to play the menu music. While
 * enabled, the handlers switch between menu and in-game sound, play short sounds and apply changed
 * volumes. `inGame_` remembers which state holds, so a new music volume can be applied to it.
 */
#include "services/GameSoundSetup.h"

#include "hubs/GameEvents.h"
#include "hubs/HudEvents.h"
#include "persistence/GameSettings.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/GameSounds.h"
#include "platform/audio/SoundGroups.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/SceneManager.h"
#include "services/SoundManager.h"

namespace {
constexpr const char* kObjectName = "SoundManager";
constexpr const char* kMenuMusic = "MenuMusic";
}  // namespace

void GameSoundSetup::Awake() {
    // One group stands for the whole set: if it exists, the groups are taken as defined.
    if (AudioSystem* audio = AudioSystem::Current(); audio && !audio->HasGroup("CityDay"))
        GameSounds::DefineGroups(*audio);
    SoundManager& sound = SoundManager::getInstance();
    // The holder outlives its scene, so a later Awake can find it already there; returning avoids
    // a second pair of sources.
    if (GameObject::Find(kObjectName) && sound.MusicSource()) return;
    GameObject* holder = GameObject::Create(kObjectName);
    // Without this the sources would be destroyed with the scene and the music would stop.
    SceneManager::DontDestroyOnLoad(holder);
    AudioSource* music = holder->AddComponent<AudioSource>();
    AudioSource* effects = holder->AddComponent<AudioSource>();
    sound.SetAudioSources({music, effects});
    for (const char* name : {"wrench", "tap", "door", "honk", "Hydraulics", "IndicatorTick",
                             "TicketPrinter", "Coins", "Beep", "BeepSmooth"})
        sound.SetSound(name, GameSounds::Clip(name));
    sound.SetMusic(kMenuMusic, GameSounds::Clip(kMenuMusic));
}

void GameSoundSetup::Start() {
    SoundManager& sound = SoundManager::getInstance();
    AudioSource* music = sound.MusicSource();
    // Music that is already playing is left alone, so running Start again does not restart it.
    if (music && !music->isPlaying()) sound.PlayMusic(GameSounds::Clip(kMenuMusic));
    sound.SetInGame(false);
}

void GameSoundSetup::OnEnable() {
    connections_.Connect(GameEvents::OnBusLineSelected, this,
                         &GameSoundSetup::HandleOnBusLineSelected);
    connections_.Connect(GameEvents::OnBusLineFinish, this, &GameSoundSetup::HandleOnBusLineFinish);
    connections_.Listen(GameSettings::OnGameSettingsChanged, [this] { ApplySettings(); });
    // The action is ignored: every bus button makes the same tap.
    connections_.Listen(HudEvents::OnUIBusButtonAction,
                        [](BusAction, int) { SoundManager::getInstance().PlayOnce("tap"); });
    connections_.Listen(GameEvents::OnVehicleLightTicket,
                        [](Vehicle*) { SoundManager::getInstance().PlayOnce("Beep"); });
}

void GameSoundSetup::OnDisable() {
    connections_.DisconnectAll();
}

void GameSoundSetup::HandleOnBusLineSelected(BusLine*) {
    // Kept here as well because ApplySettings needs it later.
    inGame_ = true;
    SoundManager::getInstance().SetInGame(true);
}

void GameSoundSetup::HandleOnBusLineFinish(BusLine*) {
    inGame_ = false;
    SoundManager::getInstance().SetInGame(false);
}

void GameSoundSetup::ApplySettings() {
    // The options screen stores through the settings; the sound follows at once.
    const GameSettings& settings = GameSettings::GetInstance();
    SoundManager& sound = SoundManager::getInstance();
    // The event does not say which setting changed, so each volume is compared and written only
    // when it differs.
    if (settings.GetSoundValue() != sound.GetSoundValue())
        sound.SetSoundValue(settings.GetSoundValue());
    if (settings.GetMusicValue() != sound.GetMusicValue()) {
        sound.SetMusicValue(settings.GetMusicValue());
        // Comes after the new volume is set, so that the menu or in-game state is applied on top
        // of the new value, not the old one.
        sound.SetInGame(inGame_);
    }
}
