/*
 * Checks playback rules for single sources and named sound groups on a headless audio system, so
 * no sound device is needed. The fixture creates the scene, hands the system to the engine and
 * defines the game's groups on it; SoundGroups is then called statically, without a reference to
 * that system. Time moves through Wait, which runs engine frames of 0.02 s, so position checks
 * allow a tolerance of about one frame. The final test leaves the audio system out altogether.
 */
#include <gtest/gtest.h>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/GameSounds.h"
#include "platform/audio/SoundGroups.h"
#include "platform/audio/detail/AudioBackend.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/SceneManager.h"
#include "platform/runtime/Time.h"

namespace {

// A constant level of 0.5 will do, as these tests look at timing and state, not at content. The
// sample count is seconds times rate: 0.5 s gives 11025 samples.
std::shared_ptr<const AudioClip> Tone(float seconds) {
    return AudioClip::Create(
        "tone", std::vector<float>(static_cast<std::size_t>(seconds * 22050), 0.5f), 22050);
}

class AudioSystemTest : public ::testing::Test {
protected:
    AudioSystemTest() {
        SceneManager::CreateScene("Audio");
        audio = engine.AddSystem(AudioSystem::CreateHeadless());
        GameSounds::DefineGroups(*audio);
    }
    AudioSource* AddSource(std::shared_ptr<const AudioClip> clip) {
        auto* source = GameObject::Create("Speaker")->AddComponent<AudioSource>();
        source->clip = std::move(clip);
        return source;
    }
    /// Real time passes frame by frame.
    void Wait(float seconds) { engine.RunFor(seconds, 0.02f); }

    Engine engine;
    // Plain pointer to the system handed over to the engine; the fixture never deletes it.
    AudioSystem* audio = nullptr;
};

// At pitch 2 the 0.5 s clip is over after 0.25 s, before the first check at 0.3 s. The normal one
// is still running then and has ended by 0.6 s, while the looped one needs an explicit Stop.
TEST_F(AudioSystemTest, SourcesPlayForTheirClipsLengthOrLoop) {
    AudioSource* once = AddSource(Tone(0.5f));
    AudioSource* looped = AddSource(Tone(0.5f));
    looped->loop = true;
    AudioSource* fast = AddSource(Tone(0.5f));
    fast->pitch = 2.0f;
    once->Play();
    looped->Play();
    fast->Play();
    Wait(0.3f);
    EXPECT_TRUE(once->isPlaying());
    EXPECT_FALSE(fast->isPlaying()) << "double pitch, half the time";
    EXPECT_NEAR(once->time(), 0.3f, 0.03f);
    Wait(0.3f);
    EXPECT_FALSE(once->isPlaying());
    EXPECT_TRUE(looped->isPlaying());
    looped->Stop();
    EXPECT_FALSE(looped->isPlaying());
    EXPECT_TRUE(audio->IsSilent());
}

TEST_F(AudioSystemTest, PauseMuteVolumeAndDisabling) {
    AudioSource* s = AddSource(Tone(1.0f));
    s->volume = 0.5f;
    s->Play();
    EXPECT_FLOAT_EQ(s->Params().gain, 0.5f);
    // Muting brings the gain to 0 but doesn't stop playback: the source is still muted when
    // UnPause makes it count as playing again.
    s->mute = true;
    EXPECT_FLOAT_EQ(s->Params().gain, 0.0f);
    s->Pause();
    Wait(0.4f);
    EXPECT_FALSE(s->isPlaying());
    s->UnPause();
    EXPECT_TRUE(s->isPlaying());
    EXPECT_NEAR(s->time(), 0.0f, 0.03f) << "time stood still while paused";
    s->SetEnabled(false);
    EXPECT_FALSE(s->isPlaying()) << "disabling stops the sound";
}

TEST_F(AudioSystemTest, PlayOnAwakeAndOneShots) {
    GameObject* o = GameObject::Create("Awake");
    // The object is inactive while the clip and the flag are set, so both are in place when
    // activation triggers playOnAwake.
    o->SetActive(false);
    auto* source = o->AddComponent<AudioSource>();
    source->clip = Tone(1.0f);
    source->playOnAwake = true;
    o->SetActive(true);
    EXPECT_TRUE(source->isPlaying());
    source->PlayOneShot(GameSounds::Clip("Coins"));
    // A null clip must be tolerated and leave the source playing.
    source->PlayOneShot(nullptr);
    Wait(2.0f);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSystemTest, LoopedGroupsPlayOnceAndTakeNewVolumes) {
    EXPECT_TRUE(SoundGroups::PlaySound("Rain", 1.0f));
    // Asking again for a running loop succeeds without adding a voice, hence the count of 1.
    EXPECT_TRUE(SoundGroups::PlaySound("Rain", 0.18f));
    EXPECT_EQ(SoundGroups::PlayingVoices("Rain"), 1);
    Wait(5.0f);
    EXPECT_TRUE(SoundGroups::IsPlaying("Rain")) << "loops go on";
    SoundGroups::SetGroupVolume("Rain", 0.4f);
    EXPECT_FLOAT_EQ(SoundGroups::GetGroupVolume("Rain"), 0.4f);
    EXPECT_FALSE(SoundGroups::PlaySound("NoSuchGroup"));
    EXPECT_FALSE(SoundGroups::IsPlaying("NoSuchGroup"));
}

// Six starts leave four voices, the cap for this group. One second is long enough for them all to
// run out.
TEST_F(AudioSystemTest, OneShotGroupsEndAndAreCapped) {
    for (int i = 0; i < 6; ++i)
        SoundGroups::PlaySound("Coins");
    EXPECT_EQ(SoundGroups::PlayingVoices("Coins"), 4) << "the oldest give way";
    Wait(1.0f);
    EXPECT_FALSE(SoundGroups::IsPlaying("Coins"));
}

TEST_F(AudioSystemTest, BusesStopAndFadesRunInRealTime) {
    SoundGroups::PlaySound("LeftTurnSignal");
    SoundGroups::PlaySound("RightTurnSignal");
    SoundGroups::StopBus("LeftTurnSignal");
    EXPECT_FALSE(SoundGroups::IsPlaying("LeftTurnSignal"));
    EXPECT_TRUE(SoundGroups::IsPlaying("RightTurnSignal")) << "each signal has its own bus";

    SoundGroups::PlaySound("CityNight");
    SoundGroups::FadeOutAllOfSound("CityNight", 0.5f);
    // With game time frozen the 0.5 s fade must still advance: it is under way at 0.3 s and done
    // at 0.6 s. The scale goes back to 1 before the zero-length fade, which has to stop the sound
    // at once, without a frame in between.
    Time::SetTimeScale(0.0f);
    Wait(0.3f);
    EXPECT_TRUE(SoundGroups::IsPlaying("CityNight")) << "still fading";
    Wait(0.3f);
    EXPECT_FALSE(SoundGroups::IsPlaying("CityNight")) << "the fade ends even with the game paused";
    Time::SetTimeScale(1.0f);
    SoundGroups::PlaySound("CityDay");
    SoundGroups::FadeOutAllOfSound("CityDay", 0.0f);
    EXPECT_FALSE(SoundGroups::IsPlaying("CityDay"));
}

// Without an audio system a group reports failure by returning false, while a source still tracks
// Play and Stop in its own flag. The frames in between check that updating such a source does no
// harm.
TEST(AudioWithoutSystemTest, EverythingIsQuietlyIgnored) {
    Engine engine;
    SceneManager::CreateScene("Silent");
    EXPECT_FALSE(SoundGroups::PlaySound("Horn"));
    auto* source = GameObject::Create("Speaker")->AddComponent<AudioSource>();
    source->clip = Tone(0.1f);
    source->Play();
    EXPECT_TRUE(source->isPlaying()) << "the flag is kept";
    engine.RunFrames(20);
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
}

}  // namespace
