/*
 * Checks the game's settings: their defaults, how stored values are loaded and corrected, when a
 * change is announced, and how the first quality level is chosen for a device. The settings are
 * one shared instance that loads from the preferences on first use, so stored values have to be in
 * place before GetInstance is called. A listener counts change events and the headless machine
 * records the quality levels it was asked for, which lets the tests tell an announced change from
 * one merely applied. To load again, a test has to reset the instance.
 */
#include "persistence/GameSettings.h"

#include "persistence/OrvPlayerPrefs.h"
#include "persistence/PersistenceTestSupport.h"
#include "platform/services/HeadlessMachine.h"

namespace {

class GameSettingsTest : public PersistenceTest {
protected:
    void SetUp() override {
        PersistenceTest::SetUp();
        // Added before any test asks for the instance, so events raised during the first load are
        // counted too.
        GameSettings::OnGameSettingsChanged.AddListener([this] { ++changes; });
    }
    /// The quality levels the machine was asked for.
    static std::vector<int>& appliedLevels() { return HeadlessMachine::Last()->qualityLevels; }
    int changes = 0;
};

TEST_F(GameSettingsTest, AFreshStoreGetsDefaultsAndOnlySomeAreWritten) {
    GameSettings& settings = GameSettings::GetInstance();
    EXPECT_EQ(settings.GetSoundValue(), 1.0f);
    EXPECT_EQ(settings.GetMusicValue(), 1.0f);
    EXPECT_EQ(settings.GetSensitvityValue(), 1.0f);
    EXPECT_EQ(settings.GetSteeringValue(), 0);
    EXPECT_EQ(settings.GetMetrics(), GameSettings::kMetric);
    EXPECT_EQ(settings.GetGraphicsQuality(), GameSettings::kQualityMedium);
    EXPECT_EQ(settings.GetVibrationValue(), 1);
    EXPECT_EQ(settings.GetCameraRotation(), 1);
    EXPECT_EQ(settings.GetGBType(), 0);
    EXPECT_EQ(settings.GetUnits(), "km");

    // Quality, vibration and camera rotation are written back with their defaults on first load;
    // the settings below are left without a key until they are changed.
    EXPECT_EQ(OrvPlayerPrefs::GetInt("GraphicsQuality"), 1);
    EXPECT_EQ(OrvPlayerPrefs::GetInt("Vibration"), 1);
    EXPECT_EQ(OrvPlayerPrefs::GetInt("CameraRotation"), 1);
    for (const char* key :
         {"Metrics", "GBType", "SoundVolume", "MusicVolume", "SensitivityValue", "SteeringValue"}) {
        EXPECT_FALSE(OrvPlayerPrefs::HasKey(key)) << key;
    }
    // The machine's level is one above the stored quality: medium is stored as 1 and applied as 2,
    // and a stored 2 is applied as 3.
    EXPECT_EQ(appliedLevels(), (std::vector<int>{2}));
    EXPECT_EQ(changes, 3) << "quality, vibration, camera rotation";
    EXPECT_GT(SettingsStore::PendingChangeCount(), 0u) << "settings never flush";
}

TEST_F(GameSettingsTest, StoredValuesAreLoaded) {
    OrvPlayerPrefs::SetFloat("SoundVolume", 0.25f);
    // Zero is a real volume and must not be taken for a missing value, which would read as 1.
    OrvPlayerPrefs::SetFloat("MusicVolume", 0.0f);
    OrvPlayerPrefs::SetInt("SteeringValue", -3);
    OrvPlayerPrefs::SetInt("Metrics", 1);
    OrvPlayerPrefs::SetInt("GraphicsQuality", 2);
    OrvPlayerPrefs::SetInt("Vibration", 0);
    OrvPlayerPrefs::SetInt("GBType", 1);
    GameSettings& settings = GameSettings::GetInstance();
    EXPECT_EQ(settings.GetSoundValue(), 0.25f);
    EXPECT_EQ(settings.GetMusicValue(), 0.0f);
    EXPECT_EQ(settings.GetSteeringValue(), 0) << "a negative mode reads as 0";
    EXPECT_EQ(settings.GetUnits(), "miles");
    EXPECT_EQ(settings.GetGraphicsQuality(), 2);
    EXPECT_EQ(settings.GetVibrationValue(), 0);
    EXPECT_EQ(settings.GetGBType(), 1);
    EXPECT_EQ(appliedLevels(), (std::vector<int>{3}));
}

TEST_F(GameSettingsTest, ACorruptStoredQualityFallsBackToMedium) {
    // Only 0, 1 and 2 are used as qualities here, so 9 is replaced by medium, both in the instance
    // and in the store, and a warning names the bad value.
    OrvPlayerPrefs::SetInt("GraphicsQuality", 9);
    LogRecorder log;
    EXPECT_EQ(GameSettings::GetInstance().GetGraphicsQuality(), GameSettings::kQualityMedium);
    EXPECT_EQ(OrvPlayerPrefs::GetInt("GraphicsQuality"), 1);
    EXPECT_TRUE(log.Has(LogType::Warning, "graphics quality 9"));
}

TEST_F(GameSettingsTest, ChangesAreAnnouncedOnlyWhenTheyTakeEffect) {
    GameSettings& settings = GameSettings::GetInstance();
    // Loading has already raised events and applied a level, so both records are emptied to count
    // only what follows.
    changes = 0;
    appliedLevels().clear();
    settings.SetMetrics(1);
    settings.SetMetrics(1);
    EXPECT_EQ(changes, 1);
    // 0 is already the value in a fresh store, so setting it changes nothing and raises no event.
    settings.SetGBType(0);
    EXPECT_EQ(changes, 1);
    settings.SetGraphicsQuality(1);
    EXPECT_EQ(changes, 1) << "same quality: no event";
    EXPECT_EQ(appliedLevels(), (std::vector<int>{2})) << "but the level is applied again";
    settings.SetGraphicsQuality(0);
    EXPECT_EQ(changes, 2);
    settings.SetSoundValue(0.5f);
    // The same volume again still counts, taking the total from 2 to 4.
    settings.SetSoundValue(0.5f);
    EXPECT_EQ(changes, 4) << "volumes announce every write";
    EXPECT_FLOAT_EQ(OrvPlayerPrefs::GetFloat("SoundVolume"), 0.5f);
}

TEST_F(GameSettingsTest, StartupDefaultsFollowTheDevice) {
    struct Case {
        const char* device;
        int memoryMb;
        bool alreadyApplied;
        int quality;
    };
    // With 4096 MB the device name decides between medium and high. At 512 and also at 550 MB the
    // quality drops to low, so 550 still belongs to the low side. The last row has little memory
    // too but keeps medium, because the marker says the default was applied before.
    const Case cases[] = {
        {"OpenGLCore", 4096, false, GameSettings::kQualityMedium},
        {"Metal", 4096, false, GameSettings::kQualityHigh},
        {"OpenGLCore", 512, false, GameSettings::kQualityLow},
        {"OpenGLCore", 550, false, GameSettings::kQualityLow},
        {"OpenGLCore", 512, true, GameSettings::kQualityMedium},
    };
    for (const Case& c : cases) {
        SettingsStore::DeleteAll();
        // Emptying the store is not enough, since the instance would keep the quality of the case
        // before. The marker below must be set after the clearing and before the defaults are
        // applied.
        GameSettings::ResetInstance();
        if (c.alreadyApplied) OrvPlayerPrefs::SetInt("GraphicsQualityChanged", 1);
        GameSettings::GetInstance().ApplyStartupDefaults(c.device, c.memoryMb);
        EXPECT_EQ(GameSettings::GetInstance().GetGraphicsQuality(), c.quality)
            << c.device << " " << c.memoryMb;
    }
}

TEST_F(GameSettingsTest, TheLowMemoryDefaultIsAppliedOncePerInstallation) {
    GameSettings::GetInstance().ApplyStartupDefaults("OpenGLCore", 512);
    EXPECT_EQ(GameSettings::GetInstance().GetGraphicsQuality(), GameSettings::kQualityLow);
    // The player's own choice now differs from what the device would get, so a second automatic
    // change would show.
    GameSettings::GetInstance().SetGraphicsQuality(GameSettings::kQualityHigh);
    RestartStore();
    // The new instance knows only what was stored, so it is the stored marker that stops the low
    // default from replacing the choice.
    GameSettings::ResetInstance();
    GameSettings::GetInstance().ApplyStartupDefaults("OpenGLCore", 512);
    EXPECT_EQ(GameSettings::GetInstance().GetGraphicsQuality(), GameSettings::kQualityHigh);
}

}  // namespace
