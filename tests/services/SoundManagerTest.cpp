// The sound manager's stored options (written with their defaults on first
// use, read back by the next run), its named effects and its levels, which
// the whole game's sound follows at once.
#include <gtest/gtest.h>

#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/GameSounds.h"
#include "platform/audio/detail/AudioBackend.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/SceneManager.h"
#include "platform/storage/SettingsStore.h"
#include "platform/storage/StorageTestSupport.h"
#include "services/GameSoundSetup.h"
#include "services/SoundManager.h"

namespace {

// Gives each test an empty data directory, a headless audio system and no SoundManager instance
// yet. The directory is set up before the instance is dropped, and on the way out the instance
// goes first, so no manager outlives the directory its options belong to.
class SoundManagerTest : public TempDataDirTest {
protected:
    void SetUp() override {
        TempDataDirTest::SetUp();
        // The next getInstance builds a new manager from the stored options. The first test uses
        // the same call to stand for a restart of the game.
        SoundManager::ResetInstance();
        SceneManager::CreateScene("Sound");
        audio = engine.AddSystem(AudioSystem::CreateHeadless());
    }
    void TearDown() override {
        SoundManager::ResetInstance();
        TempDataDirTest::TearDown();
    }
    Engine engine;
    AudioSystem* audio = nullptr;
};

TEST_F(SoundManagerTest, AFreshInstallWritesTheDefaultsAndTheNextRunReadsTheChoices) {
    // Creating the instance is enough to write the defaults; nothing else runs before the keys are
    // checked.
    SoundManager& fresh = SoundManager::getInstance();
    struct Key {
        const char* key;
        float expected;
        bool isInt;
    };
    for (const Key& k : {Key{"MusicMute", 0, true}, Key{"SoundMute", 0, true},
                         Key{"MusicVolume", 1, false}, Key{"SoundVolume", 1, false}}) {
        ASSERT_TRUE(SettingsStore::HasKey(k.key)) << k.key;
        // The mute flags are stored as integers and the volumes as floats, so each key needs its
        // own getter.
        const float stored = k.isInt ? static_cast<float>(SettingsStore::GetInt(k.key))
                                     : SettingsStore::GetFloat(k.key);
        EXPECT_FLOAT_EQ(stored, k.expected) << k.key;
    }
    EXPECT_FALSE(fresh.IsMusicMuted());
    fresh.MuteMusic(true);
    fresh.SetSoundValue(0.4f);
    // Unlike SetSoundValue, this leaves the stored option alone, which is why the next run reads a
    // music volume of 1 and a sound volume of 0.4.
    fresh.ChangeMusicVolume(0.25f);
    EXPECT_FLOAT_EQ(SettingsStore::GetFloat("MusicVolume"), 1.0f) << "only the source changed";
    SoundManager::ResetInstance();
    SoundManager& next = SoundManager::getInstance();
    EXPECT_TRUE(next.IsMusicMuted());
    EXPECT_FALSE(next.IsSoundMuted());
    EXPECT_FLOAT_EQ(next.GetSoundValue(), 0.4f);
    EXPECT_FLOAT_EQ(next.GetMusicValue(), 1.0f);
}

TEST_F(SoundManagerTest, TheSoundVolumeAndMuteSetEverySoundButTheMusic) {
    GameObject::Create("GameSound")->AddComponent<GameSoundSetup>();
    // The frame lets the GameSoundSetup component start, after which the manager has its music
    // source.
    engine.Frame(0.02f);
    SoundManager& sound = SoundManager::getInstance();
    AudioSource* music = sound.MusicSource();
    ASSERT_NE(music, nullptr);
    EXPECT_TRUE(music->isPlaying()) << "the menu music from the start";
    sound.SetSoundValue(0.5f);
    EXPECT_FLOAT_EQ(audio->soundVolume, 0.5f);
    // Muting brings the overall level to 0 but keeps the chosen 0.5, which comes back on unmuting.
    // The music has a mute and a gain of its own, so neither step touches it.
    sound.MuteSound(true);
    EXPECT_FLOAT_EQ(audio->soundVolume, 0.0f);
    EXPECT_TRUE(sound.SoundSource()->mute);
    EXPECT_FALSE(music->mute);
    EXPECT_GT(music->Params().gain, 0.0f) << "muting the sounds leaves the music";
    sound.MuteSound(false);
    EXPECT_FLOAT_EQ(audio->soundVolume, 0.5f);
    sound.MuteMusic(true);
    EXPECT_FLOAT_EQ(music->Params().gain, 0.0f);
}

// An unknown name must leave the source silent rather than fail, so callers need not ask HasSound
// first.
TEST_F(SoundManagerTest, NamedEffectsPlayOnceAndUnknownNamesDoNothing) {
    GameObject::Create("GameSound")->AddComponent<GameSoundSetup>();
    engine.Frame(0.02f);
    SoundManager& sound = SoundManager::getInstance();
    EXPECT_TRUE(sound.HasSound("door"));
    EXPECT_TRUE(sound.HasSound("honk"));
    EXPECT_FALSE(sound.HasSound("nothing"));
    sound.PlayOnce("nothing");
    EXPECT_FALSE(sound.SoundSource()->isPlaying());
    sound.PlaySoundLoop(GameSounds::Clip("honk"));
    EXPECT_TRUE(sound.SoundSource()->isPlaying());
    sound.StopSoundLoop();
    EXPECT_FALSE(sound.SoundSource()->isPlaying());
    // A music clip fades in over a second of FadeStep.
    sound.Play("MenuMusic");
    EXPECT_EQ(sound.PlayStatus(), "start");
    // 60 steps of 0.02 s make 1.2 s, a little more than the fade needs, so the status has moved
    // from start to playing and the volume has reached 1.
    for (int i = 0; i < 60; ++i)
        sound.FadeStep(0.02f);
    EXPECT_EQ(sound.PlayStatus(), "playing");
    EXPECT_FLOAT_EQ(sound.MusicSource()->volume, 1.0f);
}

TEST_F(SoundManagerTest, TheMusicIsAQuarterInTheGameAndFullInTheMenu) {
    GameObject::Create("GameSound")->AddComponent<GameSoundSetup>();
    engine.Frame(0.02f);
    SoundManager& sound = SoundManager::getInstance();
    // In the game the source plays at 0.8 * 0.25 = 0.2. Leaving it gives 0.8 again, so the chosen
    // value is kept apart from the reduced one.
    sound.SetMusicValue(0.8f);
    sound.SetInGame(true);
    EXPECT_FLOAT_EQ(sound.MusicSource()->volume, 0.2f);
    sound.SetInGame(false);
    EXPECT_FLOAT_EQ(sound.MusicSource()->volume, 0.8f);
}

}  // namespace
