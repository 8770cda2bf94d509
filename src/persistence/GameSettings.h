#pragma once
#include <string>

#include "platform/runtime/Event.h"

/// The player's options, kept in the settings store and announced through
/// one event.
///
/// | option            | key                | default |
/// |-------------------|--------------------|---------|
/// | sound volume 0..1 | "SoundVolume"      | 1       |
/// | music volume 0..1 | "MusicVolume"      | 1       |
/// | steering sensitivity | "SensitivityValue" | 1    |
/// | steering mode index  | "SteeringValue"  | 0 (negative reads as 0) |
/// | units (METRIC 0, IMPERIAL 1) | "Metrics" | 0     |
/// | graphics (LOW 0, MEDIUM 1, HIGH 2) | "GraphicsQuality" | 1 |
/// | vibration (OFF 0, ON 1) | "Vibration"    | 1       |
/// | camera rotation (OFF 0, ON 1) | "CameraRotation" | 1 |
/// | gearbox type      | "GBType"           | 0       |
/// | language code     | "Language"         | "en"    |
/// | the radio's music folder | "RadioMusicFolder" | "" (none) |
///
/// Loaded on the first `GetInstance()`; no write flushes the store. The
/// driving input, the instruments, the cameras, the bus and the sound read
/// the values and re-read them on `OnGameSettingsChanged`.
class GameSettings {
public:
    /// Raised after every effective change.
    static inline Event<> OnGameSettingsChanged;

    static constexpr int kMetric = 0;
    static constexpr int kImperial = 1;
    static constexpr int kQualityLow = 0;
    static constexpr int kQualityMedium = 1;
    static constexpr int kQualityHigh = 2;
    /// At most this much system memory, in MB, starts the game at LOW.
    static constexpr int kLowMemoryMegabytes = 550;

    /// The settings, created and loaded on first use.
    static GameSettings& GetInstance();
    /// Forgets the loaded values so the next `GetInstance` loads again
    /// (tests). The event keeps its subscribers.
    static void ResetInstance();

    float GetSoundValue() const { return _soundVolume; }
    /// Stores "SoundVolume" and raises the event.
    void SetSoundValue(float value);
    float GetMusicValue() const { return _musicVolume; }
    void SetMusicValue(float value);
    float GetSensitvityValue() const { return _sensitivityValue; }
    void SetSensitvityValue(float value);
    int GetSteeringValue() const { return _steeringValue; }
    void SetSteeringValue(int value);
    int GetVibrationValue() const { return _vibration; }
    void SetVibrationValue(int value);
    int GetCameraRotation() const { return _rotation; }
    void SetCameraRotation(int value);
    int GetMetrics() const { return _metrics; }
    /// Stores "Metrics" and raises the event only when the value changes.
    void SetMetrics(int value);
    int GetGBType() const { return _gbtype; }
    void SetGBType(int value);
    int GetGraphicsQuality() const { return _graphicsQuality; }
    /// Applies the engine's quality level for `value` (always), then stores
    /// "GraphicsQuality" and raises the event when the value changes.
    void SetGraphicsQuality(int value);
    /// The language of the game's texts ("en", "de"; `Localization`).
    std::string GetLanguage() const;
    /// Shows the texts in `code` at once, stores "Language" and raises the
    /// event when it changes; a language the game does not have changes
    /// nothing and returns false.
    bool SetLanguage(const std::string& code);

    /// The folder the bus radio's own-music station plays; "" for none.
    const std::string& GetMusicFolder() const { return _musicFolder; }
    /// Stores "RadioMusicFolder" and raises the event when it changes.
    void SetMusicFolder(const std::string& folder);
    /// "miles" for imperial units, else "km".
    std::string GetUnits() const { return _metrics != 0 ? "miles" : "km"; }

    /// The start-up defaults the game controller applies once it exists: a
    /// Metal graphics device starts at HIGH; a device with at most 550 MB of
    /// memory starts at LOW once per installation ("GraphicsQualityChanged").
    void ApplyStartupDefaults(const std::string& graphicsDeviceName, int systemMemoryMegabytes);

    /// The engine quality level of a graphics quality value (LOW 1, MEDIUM 2,
    /// HIGH 3).
    static int EngineQualityLevel(int quality);

private:
    GameSettings() = default;
    void Load();

    // Values of the one instance (the static fields of the settings).
    float _soundVolume = 0.0f;
    float _musicVolume = 0.0f;
    float _sensitivityValue = 0.0f;
    int _steeringValue = 0;
    int _metrics = 0;
    int _graphicsQuality = 0;
    int _vibration = 0;
    int _rotation = 0;
    int _gbtype = 0;
    std::string _musicFolder;
};
