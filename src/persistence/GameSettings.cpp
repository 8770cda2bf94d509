/*
 * Keeps one in-memory copy of the player's options and mirrors it to the settings store. The first
 * access builds the object and loads it; later reads come from the fields, except the language,
 * which Localization holds. Setters update the field, write the key and then raise the shared
 * change event, so subscribers already see the new value. Part of the loading runs through these
 * same setters, so it can write keys and raise events too.
 */
#include "persistence/GameSettings.h"

#include <algorithm>
#include <memory>

#include "persistence/OrvPlayerPrefs.h"
#include "platform/runtime/Debug.h"
#include "platform/services/MachineServices.h"
#include "platform/ui/Localization.h"

namespace {

constexpr const char* kSoundKey = "SoundVolume";
constexpr const char* kMusicKey = "MusicVolume";
constexpr const char* kSensitivityKey = "SensitivityValue";
constexpr const char* kSteeringKey = "SteeringValue";
constexpr const char* kMetricsKey = "Metrics";
constexpr const char* kQualityKey = "GraphicsQuality";
constexpr const char* kVibrationKey = "Vibration";
constexpr const char* kRotationKey = "CameraRotation";
constexpr const char* kGearboxKey = "GBType";
constexpr const char* kQualityChangedKey = "GraphicsQualityChanged";
constexpr const char* kLanguageKey = "Language";
constexpr const char* kMusicFolderKey = "RadioMusicFolder";

constexpr float kDefaultVolume = 1.0f;
constexpr float kDefaultSensitivity = 1.0f;
constexpr int kDefaultOn = 1;

// One function-local holder shared by GetInstance and ResetInstance. Resetting destroys the
// object, so a reference taken earlier must not be used afterwards.
std::unique_ptr<GameSettings>& Instance() {
    static std::unique_ptr<GameSettings> instance;
    return instance;
}

// Asking for the key first tells a stored 0 from a missing value: a sound volume saved as 0 stays
// silent instead of returning to 1.
float StoredFloat(const char* key, float fallback) {
    return OrvPlayerPrefs::HasKey(key) ? OrvPlayerPrefs::GetFloat(key) : fallback;
}

int StoredInt(const char* key, int fallback) {
    return OrvPlayerPrefs::HasKey(key) ? OrvPlayerPrefs::GetInt(key) : fallback;
}

}  // namespace

GameSettings& GameSettings::GetInstance() {
    auto& instance = Instance();
    if (!instance) {
        instance.reset(new GameSettings());
        // The holder is filled before loading starts. Load raises events, and a subscriber that
        // calls GetInstance from one gets this object, partly loaded, instead of starting a second
        // load.
        instance->Load();
    }
    return *instance;
}

void GameSettings::ResetInstance() {
    Instance().reset();
}

void GameSettings::Load() {
    _soundVolume = StoredFloat(kSoundKey, kDefaultVolume);
    _musicVolume = StoredFloat(kMusicKey, kDefaultVolume);
    _sensitivityValue = StoredFloat(kSensitivityKey, kDefaultSensitivity);
    // A negative stored index, such as -1, becomes 0 in the field only; the store keeps its value.
    _steeringValue = std::max(0, StoredInt(kSteeringKey, 0));

    if (OrvPlayerPrefs::HasKey(kMetricsKey)) _metrics = OrvPlayerPrefs::GetInt(kMetricsKey);
    SetMetrics(_metrics);

    if (!OrvPlayerPrefs::HasKey(kQualityKey)) {
        // With no stored quality the field is still 0, so setting MEDIUM (1) counts as a change:
        // engine level 2 is applied, 1 is stored and the event is raised.
        SetGraphicsQuality(kQualityMedium);
    } else if (const int stored = OrvPlayerPrefs::GetInt(kQualityKey);
               EngineQualityLevel(stored) != 0) {
        // Setting the field first makes the call below see no change, so it applies the engine
        // level without writing the key or raising the event.
        _graphicsQuality = stored;
        SetGraphicsQuality(stored);
    } else {
        Debug::LogWarning("stored graphics quality " + std::to_string(stored) +
                          " is none of LOW, MEDIUM, HIGH; using MEDIUM");
        _graphicsQuality = stored;
        // A stored 7, for example, has no engine level; MEDIUM differs from it, so 1 replaces 7 in
        // the store and the warning does not return at the next load.
        SetGraphicsQuality(kQualityMedium);
    }

    // These two setters have no equality check, so each load writes both keys and raises the event
    // twice. Subscribers called here still see the initial gearbox type and an empty music folder,
    // because those are read further down.
    SetVibrationValue(StoredInt(kVibrationKey, kDefaultOn));
    SetCameraRotation(StoredInt(kRotationKey, kDefaultOn));

    if (OrvPlayerPrefs::HasKey(kGearboxKey)) _gbtype = OrvPlayerPrefs::GetInt(kGearboxKey);
    _musicFolder = OrvPlayerPrefs::GetString(kMusicFolderKey);
    SetGBType(_gbtype);

    if (OrvPlayerPrefs::HasKey(kLanguageKey)) {
        const std::string language = OrvPlayerPrefs::GetString(kLanguageKey);
        // Goes straight to Localization rather than through the setter, so loading a language
        // neither writes the key nor raises the event. A refused code stays in the store.
        if (!Localization::SetLanguage(language))
            Debug::LogWarning("the stored language \"" + language +
                              "\" is not one the game has; English is shown");
    }
}

std::string GameSettings::GetLanguage() const {
    return Localization::Current();
}

bool GameSettings::SetLanguage(const std::string& code) {
    // Must be read before the switch, which replaces the current language. The key is written even
    // when the language stays the same; only the event depends on a difference.
    const std::string before = Localization::Current();
    if (!Localization::SetLanguage(code)) return false;
    OrvPlayerPrefs::SetString(kLanguageKey, code);
    if (code != before) OnGameSettingsChanged.Invoke();
    return true;
}

void GameSettings::SetSoundValue(float value) {
    _soundVolume = value;
    OrvPlayerPrefs::SetFloat(kSoundKey, value);
    OnGameSettingsChanged.Invoke();
}

void GameSettings::SetMusicValue(float value) {
    _musicVolume = value;
    OrvPlayerPrefs::SetFloat(kMusicKey, value);
    OnGameSettingsChanged.Invoke();
}

void GameSettings::SetMusicFolder(const std::string& folder) {
    if (folder == _musicFolder) return;
    _musicFolder = folder;
    OrvPlayerPrefs::SetString(kMusicFolderKey, folder);
    OnGameSettingsChanged.Invoke();
}

void GameSettings::SetSensitvityValue(float value) {
    _sensitivityValue = value;
    OrvPlayerPrefs::SetFloat(kSensitivityKey, value);
    OnGameSettingsChanged.Invoke();
}

void GameSettings::SetSteeringValue(int value) {
    _steeringValue = value;
    OrvPlayerPrefs::SetInt(kSteeringKey, value);
    OnGameSettingsChanged.Invoke();
}

void GameSettings::SetVibrationValue(int value) {
    _vibration = value;
    OrvPlayerPrefs::SetInt(kVibrationKey, value);
    OnGameSettingsChanged.Invoke();
}

void GameSettings::SetCameraRotation(int value) {
    _rotation = value;
    OrvPlayerPrefs::SetInt(kRotationKey, value);
    OnGameSettingsChanged.Invoke();
}

void GameSettings::SetMetrics(int value) {
    if (value == _metrics) return;
    _metrics = value;
    OrvPlayerPrefs::SetInt(kMetricsKey, value);
    OnGameSettingsChanged.Invoke();
}

void GameSettings::SetGBType(int value) {
    if (value == _gbtype) return;
    _gbtype = value;
    OrvPlayerPrefs::SetInt(kGearboxKey, value);
    OnGameSettingsChanged.Invoke();
}

// Engine levels are the quality values shifted up by one, which leaves 0 free to mean that the
// value is none of the three.
int GameSettings::EngineQualityLevel(int quality) {
    switch (quality) {
        case kQualityHigh:
            return 3;
        case kQualityMedium:
            return 2;
        case kQualityLow:
            return 1;
        default:
            return 0;
    }
}

void GameSettings::SetGraphicsQuality(int value) {
    const int level = EngineQualityLevel(value);
    // Runs before the equality check because Load relies on it: a stored quality equals the field
    // but must still reach the engine.
    if (level != 0) MachineServices::Quality().Apply(level);
    if (value == _graphicsQuality) return;
    _graphicsQuality = value;
    OrvPlayerPrefs::SetInt(kQualityKey, value);
    OnGameSettingsChanged.Invoke();
}

void GameSettings::ApplyStartupDefaults(const std::string& graphicsDeviceName,
                                        int systemMemoryMegabytes) {
    if (graphicsDeviceName.rfind("Metal", 0) == 0) SetGraphicsQuality(kQualityHigh);
    // Comes after the Metal rule so that low memory wins: a Metal device with 512 MB is first set
    // to HIGH and then to LOW. The stored marker keeps later starts from lowering the quality
    // again.
    if (!OrvPlayerPrefs::HasKey(kQualityChangedKey) &&
        systemMemoryMegabytes <= kLowMemoryMegabytes) {
        SetGraphicsQuality(kQualityLow);
        OrvPlayerPrefs::SetInt(kQualityChangedKey, 1);
    }
}
