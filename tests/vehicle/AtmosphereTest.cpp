// The game clock, the rain's decisions and fades, the rain's loudness in the
// ambient sound, the clouds' fading at the sky's edge, day and night by line.
#include <gtest/gtest.h>

#include "busline/BusLine.h"
#include "hubs/GameEvents.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/GameSounds.h"
#include "platform/audio/SoundGroups.h"
#include "platform/render/Shader.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/SceneManager.h"
#include "vehicle/AmbientAudioManager.h"
#include "vehicle/CloudControl.h"
#include "vehicle/DayNight.h"
#include "vehicle/GameTime.h"
#include "vehicle/RainFollower.h"

namespace {

// Every test runs in a scene of its own with headless audio and the game's sound groups defined.
// Most tests call the components' own steps with a chosen time rather than running frames, which
// keeps rates and counts exact.
class AtmosphereTest : public ::testing::Test {
protected:
    // The engine member is already built when this body runs, so the scene and the audio system
    // have an engine to belong to. The groups are defined on that audio system, hence after it is
    // added.
    AtmosphereTest() {
        SceneManager::CreateScene("Atmosphere");
        audio = engine.AddSystem(AudioSystem::CreateHeadless());
        GameSounds::DefineGroups(*audio);
    }
    // Shader globals are not tied to the scene; the day-and-night test sets one, which would
    // otherwise still be there for the next test.
    ~AtmosphereTest() override { Shader::ResetGlobals(); }

    Engine engine{EngineOptions{11}};
    AudioSystem* audio = nullptr;
};

// Days count from 1, while hours, minutes and seconds count from 0, so clock 0 is day 1, 00:00:00.
struct ClockCase {
    double clock;
    int day, hour, minute, second;
};

TEST_F(AtmosphereTest, TheClockSplitsGameSecondsIntoDaysHoursMinutesAndSeconds) {
    // No clock has been placed in the scene, so Instance() has to supply one itself.
    GameTime* clock = GameTime::Instance();
    // The values sit on both sides of each carry. For example 90061 is 86400 + 3600 + 60 + 1,
    // which is day 2, 01:01:01, and 86399 is the last second of day 1.
    const ClockCase cases[] = {
        {0.0, 1, 0, 0, 0},
        {59.0, 1, 0, 0, 59},
        {86399.0, 1, 23, 59, 59},
        {86400.0, 2, 0, 0, 0},
        {90061.0, 2, 1, 1, 1},
        {3.5 * 86400.0, 4, 12, 0, 0},
        {172800.0 + 3599.0, 3, 0, 59, 59},
    };
    for (const ClockCase& c : cases) {
        clock->SetClockInSeconds(c.clock);
        EXPECT_EQ(clock->GameDay(), c.day) << c.clock;
        EXPECT_EQ(clock->GameHour(), c.hour) << c.clock;
        EXPECT_EQ(clock->GameMinute(), c.minute) << c.clock;
        EXPECT_EQ(clock->GameSecond(), c.second) << c.clock;
    }
    // The way back: the same day and time must give the same count of seconds.
    clock->SetClock(2, 1, 1, 1);
    EXPECT_DOUBLE_EQ(clock->GameClockInSeconds(), 90061.0);
}

TEST_F(AtmosphereTest, TheClockRunsAtItsDayLengthAndOnlyWhileAdvancing) {
    GameObject* object = GameObject::Create("Clock");
    GameTime* clock = object->AddComponent<GameTime>();
    // Set before the first frame, in which the clock works out its scale: 86400 / 864 = 100.
    clock->setDayLengthInSeconds = 864;  // a day in 864 s: 100 game seconds a second
    engine.Frame(0.02f);
    EXPECT_FLOAT_EQ(clock->GameTimeScale(), 100.0f);
    EXPECT_FLOAT_EQ(clock->DayLengthInSeconds(), 864.0f);
    const double before = clock->GameClockInSeconds();
    engine.RunFor(1.0f, 0.02f);
    // One step of 0.02 s is 2 game seconds, so the tolerance of 2.5 allows for one frame more or
    // less.
    EXPECT_NEAR(clock->GameClockInSeconds() - before, 100.0, 2.5);
    clock->SetAutomaticAdvance(0.0f);
    const double stopped = clock->GameClockInSeconds();
    engine.RunFor(1.0f, 0.02f);
    EXPECT_DOUBLE_EQ(clock->GameClockInSeconds(), stopped);
    // Setters ignore what makes no sense.
    clock->SetGameTimeScale(-3.0f);
    clock->SetDayLengthInSeconds(0.0f);
    clock->SetAutomaticAdvance(-1.0f);
    EXPECT_FLOAT_EQ(clock->GameTimeScale(), 100.0f);
    EXPECT_FLOAT_EQ(clock->AutomaticAdvance(), 0.0f);
}

TEST_F(AtmosphereTest, AClockWithBothSpeedsOrNoneRunsAt2000AndASecondOneGoes) {
    // The first pair sets both a scale and a day length, the second neither. In both cases the
    // clock cannot tell which to follow and falls back to 2000.
    for (auto [scale, length] : {std::pair{5.0f, 100}, std::pair{0.0f, 0}}) {
        GameObject* object = GameObject::Create("Clock");
        GameTime* clock = object->AddComponent<GameTime>();
        clock->setGameTimeScale = scale;
        clock->setDayLengthInSeconds = length;
        engine.Frame(0.02f);
        EXPECT_FLOAT_EQ(clock->GameTimeScale(), 2000.0f);
        // The frame after Destroy() lets the removal finish; otherwise the next clock would count
        // as a second one and be removed itself.
        GameObject::Destroy(object);
        engine.Frame(0.02f);
    }
    GameTime* first = GameObject::Create("A")->AddComponent<GameTime>();
    GameObject* second = GameObject::Create("B");
    second->AddComponent<GameTime>();
    engine.Frame(0.02f);
    // Only the component goes: the object B is still there to be asked, and the clock that came
    // first stays the instance.
    EXPECT_EQ(second->GetComponent<GameTime>(), nullptr);
    EXPECT_EQ(GameTime::Instance(), first);
}

TEST_F(AtmosphereTest, RainStartsWithAThirdAMinuteAndGoesOnWithAHalf) {
    RainFollower* rain = GameObject::Create("Weather")->AddComponent<RainFollower>();
    int startedFromDry = 0, dryMinutes = 0, wentOn = 0, wetMinutes = 0;
    rain->Init();
    // With these chances it rains about two minutes in five, so some 2400 wet and 3600 dry minutes
    // are counted. The spread of the measured shares is then about 0.01, and the tolerance of 0.03
    // is some three times that.
    for (int minute = 0; minute < 6000; ++minute) {
        // Read before Decide() overwrites it, since the chance depends on the weather of the
        // minute before.
        const bool wasRaining = rain->isRaining;
        rain->Decide();
        if (minute == 0) continue;  // the first draw is from three values either way
        if (wasRaining) {
            ++wetMinutes;
            wentOn += rain->isRaining;
        } else {
            ++dryMinutes;
            startedFromDry += rain->isRaining;
        }
        EXPECT_EQ(rain->activateRain, rain->isRaining);
    }
    EXPECT_NEAR(static_cast<double>(startedFromDry) / dryMinutes, 1.0 / 3.0, 0.03);
    EXPECT_NEAR(static_cast<double>(wentOn) / wetMinutes, 0.5, 0.03);
}

TEST_F(AtmosphereTest, TheWeatherRepeatsForASeedAndLeavesTheGamesDrawsAlone) {
    // Returns 40 minutes of weather as a string, R for rain and a dash for dry. The shared
    // generator's state is taken after seeding but before Init(), so a draw from it in either
    // Init() or Decide() would show up in the comparison.
    const auto weather = [this](std::uint64_t seed) {
        Random::InitState(seed);
        const Random::State before = Random::GetState();
        RainFollower* rain = GameObject::Create("Weather")->AddComponent<RainFollower>();
        rain->Init();
        std::string minutes;
        for (int i = 0; i < 40; ++i) {
            rain->Decide();
            minutes += rain->isRaining ? 'R' : '-';
        }
        const Random::State after = Random::GetState();
        EXPECT_EQ(before.state, after.state);
        return minutes;
    };
    EXPECT_EQ(weather(5), weather(5));
    EXPECT_NE(weather(5), weather(6));
}

TEST_F(AtmosphereTest, RainFadesInAndOutAtItsRateAndTheGlassDriesEightTimesSlower) {
    RainFollower* rain = GameObject::Create("Weather")->AddComponent<RainFollower>();
    rain->rainIntensity = 300.0f;  // 2 s to fade at 150 a second
    rain->RainActivate();
    float seconds = 0.0f;
    // The limit of 10 s ends the loop if the volume never arrives, so a broken fade fails the
    // check on the time instead of hanging.
    while (rain->currentRainVolume < 1.0f && seconds < 10.0f) {
        rain->FadeRain(RainFollower::RainFadeDir::RainFadeIn, 0.02f);
        seconds += 0.02f;
        // The rise is linear: after 0.5 s, 75 of the 300 units are there and the volume is 0.25.
        if (seconds < 0.99f) {
            EXPECT_NEAR(rain->currentRainVolume, seconds / 2.0f, 0.02f);
        }
    }
    EXPECT_NEAR(seconds, 2.0f, 0.03f);
    EXPECT_FLOAT_EQ(rain->currentParticlesCount, 300.0f);
    EXPECT_FLOAT_EQ(rain->GlassWater(), 1.0f);

    rain->RainDisactivate();
    seconds = 0.0f;
    // Waits for the drops, not the glass: fading out takes the same 2 s as fading in.
    while (rain->currentParticlesCount > 0.0f && seconds < 10.0f) {
        rain->FadeRain(RainFollower::RainFadeDir::RainFadeOut, 0.02f);
        seconds += 0.02f;
    }
    EXPECT_NEAR(seconds, 2.0f, 0.03f);
    EXPECT_FLOAT_EQ(rain->currentRainVolume, 0.0f);
    // The glass is still wet and dries at 150 / 8 = 18 units a second.
    float drying = 0.0f;
    // The rate is cut to a whole 18, so drying takes 300 / 18 = 16.67 s; at 18.75 it would take 16
    // s and fail. The time is counted from here, so the glass must still hold practically all of
    // its 300 units when the last drops have gone.
    while (rain->currentRainCutoff > 0.0f && drying < 60.0f) {
        rain->FadeRain(RainFollower::RainFadeDir::RainFadeOut, 0.02f);
        drying += 0.02f;
        // In the first second at most 18 of the 300 units dry off, which leaves at least 0.94.
        if (drying < 1.0f) {
            EXPECT_GT(rain->GlassWater(), 0.9f);
        }
    }
    EXPECT_NEAR(drying, 300.0f / 18.0f, 0.05f);
    EXPECT_FLOAT_EQ(rain->GlassWater(), 0.0f);
}

TEST_F(AtmosphereTest, RunningWipersKeepAQuarterOfTheWaterOnTheGlass) {
    RainFollower* rain = GameObject::Create("Weather")->AddComponent<RainFollower>();
    rain->RainActivate();
    // The component is added before the event is raised, because an event reaches only those
    // already listening.
    GameEvents::OnVehicleWipersTurnOn.Invoke(nullptr);
    // Eight seconds of rain with the wipers running; the water must stop at the wiped level
    // however long it goes on.
    for (int i = 0; i < 400; ++i)
        rain->FadeRain(RainFollower::RainFadeDir::RainFadeIn, 0.02f);
    EXPECT_FLOAT_EQ(rain->GlassWater(), RainFollower::kWipedWater);
    GameEvents::OnVehicleWipersTurnOff.Invoke(nullptr);
    // One step is enough to return to full: the wipers only limit the water that shows, and the
    // amount beneath has gone on rising.
    rain->FadeRain(RainFollower::RainFadeDir::RainFadeIn, 0.02f);
    EXPECT_FLOAT_EQ(rain->GlassWater(), 1.0f);
}

TEST_F(AtmosphereTest, RainIsHeardAtMost018AndOnlyOnceItIsPositive) {
    AmbientAudioManager* ambient =
        GameObject::Create("Ambient")->AddComponent<AmbientAudioManager>();
    AmbientAudioManager::SetRainVolume(0.0f);
    EXPECT_FALSE(ambient->IsRaining());
    EXPECT_FALSE(SoundGroups::IsPlaying("Rain"));
    struct Case {
        float volume;
        float heard;
    };
    // The loudness is 0.18 times the rain's volume, which is capped at 1: 0.5 gives 0.09, and 3.0
    // gives the same 0.18 as 1.0.
    for (const Case& c : {Case{0.5f, 0.09f}, Case{1.0f, 0.18f}, Case{3.0f, 0.18f}}) {
        AmbientAudioManager::SetRainVolume(c.volume);
        EXPECT_TRUE(ambient->IsRaining());
        EXPECT_NEAR(SoundGroups::GetGroupVolume("Rain"), c.heard, 1e-5f) << c.volume;
    }
    // Three positive volumes in a row must leave one voice: the sound starts once and is only
    // adjusted after that.
    EXPECT_EQ(SoundGroups::PlayingVoices("Rain"), 1);
    AmbientAudioManager::SetRainVolume(0.0f);
    EXPECT_FALSE(ambient->IsRaining());
    // The rain counts as over at once, but its sound is given a second to end.
    engine.RunFor(1.0f, 0.02f);
    EXPECT_FALSE(SoundGroups::IsPlaying("Rain"));
}

TEST_F(AtmosphereTest, TheCityIsHeardByDayOrNightAndQuieterInTheCab) {
    AmbientAudioManager* ambient =
        GameObject::Create("Ambient")->AddComponent<AmbientAudioManager>();
    BusLine* night = GameObject::Create("N5")->AddComponent<BusLine>();
    night->dayCycle = BusLine::DayCycle::NIGHT;
    // The line's day cycle reaches the ambience through this event, so the ambience has to exist
    // before it is raised.
    GameEvents::OnBusLineSelected.Invoke(night);
    EXPECT_FALSE(ambient->IsDay());
    EXPECT_TRUE(SoundGroups::IsPlaying("CityNight"));
    EXPECT_NEAR(SoundGroups::GetGroupVolume("CityNight"), 0.3f, 1e-5f);
    AmbientAudioManager::SetInside(true);
    EXPECT_NEAR(SoundGroups::GetGroupVolume("CityNight"), 0.15f, 1e-5f);
    // Inside is still set, so the 0.5 checked next is the day's level in the cab, just as 0.15 is
    // the night's.
    ambient->SetDayNight(true);
    EXPECT_NEAR(SoundGroups::GetGroupVolume("CityDay"), 0.5f, 1e-5f);
    engine.RunFor(1.0f, 0.02f);
    EXPECT_FALSE(SoundGroups::IsPlaying("CityNight"));
    EXPECT_TRUE(SoundGroups::IsPlaying("CityDay"));
}

TEST_F(AtmosphereTest, CityEffectsPlayRarelyAndTheSameForASeed) {
    const auto effects = [this] {
        // Seeded before the component is created, so that draws made while it starts up are
        // repeated as well.
        Random::InitState(3);
        AmbientAudioManager* ambient =
            GameObject::Create("Ambient")->AddComponent<AmbientAudioManager>();
        for (int i = 0; i < 5000; ++i)
            ambient->StepEffects(30.5f);
        const int played = ambient->EffectsPlayed();
        // The first ambience must be gone before the second run begins, and the frame completes
        // its removal.
        GameObject::Destroy(ambient->gameObject());
        engine.Frame(0.02f);
        return played;
    };
    const int played = effects();
    // Allows 50 to 150 effects in the 5000 steps, around an expected 100.
    EXPECT_NEAR(played / 5000.0, 0.02, 0.01);
    EXPECT_EQ(effects(), played);
}

TEST_F(AtmosphereTest, CloudsFadeNearTheSquaresEdgeAndComeBackFromTheOtherSide) {
    GameObject* sky = GameObject::Create("Clouds");
    GameObject* cloud = GameObject::Create("Cloud", sky->transform());
    CloudControl* control = sky->AddComponent<CloudControl>();
    // The square reaches 500 to each side of the centre, and the fade begins 50 before that, at
    // 450.
    control->size = 1000;
    control->fadeMargin = 50.0f;
    struct Case {
        glm::vec3 at;
        float alpha;
        glm::vec3 after;
    };
    // The full alpha is 0.5 and shrinks with the distance left: at 480, 20 of 50 remain, giving
    // 0.2, and at 475 half remains, giving 0.25. Past the edge the cloud moves by the whole size,
    // 501 to -499, keeping its height, and in that step it has the full 0.5 although it stands
    // close to the opposite edge.
    const Case cases[] = {
        {{0, 0, 0}, 0.5f, {0, 0, 0}},        {{449, 0, 0}, 0.5f, {449, 0, 0}},
        {{480, 0, 0}, 0.2f, {480, 0, 0}},    {{20, 0, 475}, 0.25f, {20, 0, 475}},
        {{501, 0, 10}, 0.5f, {-499, 0, 10}}, {{10, 7, 520}, 0.5f, {10, 7, -480}},
    };
    for (const Case& c : cases) {
        cloud->transform().SetLocalPosition(c.at);
        // Stepped by hand, so no frame time passes and the clouds do not drift between placing and
        // checking.
        control->Step();
        EXPECT_NEAR(control->AlphaOf(0), c.alpha, 1e-5f) << c.at.x << "," << c.at.z;
        const glm::vec3 p = cloud->transform().LocalPosition();
        EXPECT_NEAR(glm::distance(p, c.after), 0.0f, 1e-3f) << c.at.x << "," << c.at.z;
    }
}

TEST_F(AtmosphereTest, ANightLineIsDrivenAtNightAndADayLineByDay) {
    DayNight* sky = GameObject::Create("DayNight")->AddComponent<DayNight>();
    BusLine* line = GameObject::Create("Line")->AddComponent<BusLine>();
    line->dayCycle = BusLine::DayCycle::NIGHT;
    GameEvents::OnBusLineSelected.Invoke(line);
    EXPECT_FALSE(sky->isDay);
    // The fallback of -1 is neither day nor night, so the check fails if the global was never set.
    EXPECT_FLOAT_EQ(Shader::GetGlobalFloat("_IS_DAY", -1.0f), 0.0f);
    line->dayCycle = BusLine::DayCycle::DAY;
    // The same line is selected again after its cycle changed, so the sky must read the cycle at
    // each selection and not skip a line it already knows.
    GameEvents::OnBusLineSelected.Invoke(line);
    EXPECT_TRUE(sky->isDay);
    EXPECT_FLOAT_EQ(Shader::GetGlobalFloat("_IS_DAY", -1.0f), 1.0f);
}

}  // namespace
