// The game's sound as it comes out of OpenAL Soft: each case runs in a child
// whose OpenAL records through its wave driver (an ALSOFT_CONF file), and
// sox measures the recording — the menu music, the city by day and a
// different city by night, rain over it, the door's hiss and the horn where
// they are played, and nothing at all when the player mutes the sound.
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/SoundGroups.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/SceneManager.h"
#include "platform/vehicle/EngineSound.h"
#include "platform/vehicle/SoundController.h"
#include "services/GameSoundSetup.h"
#include "services/SoundManager.h"
#include "support/OpenAlRecording.h"
#include "vehicle/AmbientAudioManager.h"

namespace {

namespace fs = std::filesystem;

enum class Scene { Menu, Day, Night, DayInRain, Door, Horn, Muted, Nothing };

/// What is playing in each case, set up as the game sets it up.
void Play(Scene scene, Engine& engine) {
    GameObject::Create("GameSound")->AddComponent<GameSoundSetup>();
    GameObject* ear = GameObject::Create("Listener");
    ear->AddComponent<AudioListener>();
    engine.Frame(0.02f);
    SoundManager& sound = SoundManager::getInstance();
    if (scene != Scene::Menu && scene != Scene::Muted) sound.MuteMusic(true);
    AmbientAudioManager* city = nullptr;
    if (scene != Scene::Menu && scene != Scene::Door && scene != Scene::Horn &&
        scene != Scene::Nothing) {
        city = GameObject::Create("Ambient")->AddComponent<AmbientAudioManager>();
        engine.Frame(0.02f);
        city->SetDayNight(scene != Scene::Night);
    }
    if (scene == Scene::DayInRain) AmbientAudioManager::SetRainVolume(1.0f);
    if (scene == Scene::Door) {
        GameObject* bus = GameObject::Create("Bus");
        bus->transform().SetPosition(glm::vec3(2.0f, 0.0f, 3.0f));
        SoundController* controller = bus->AddComponent<SoundController>();
        bus->AddComponent<EngineSound>();
        engine.Frame(0.02f);
        controller->PlayOneShotDoor();
    }
    if (scene == Scene::Horn) SoundGroups::PlaySound("Horn", 1.0f);
    if (scene == Scene::Muted) {
        SoundGroups::PlaySound("Horn", 1.0f);
        sound.MuteMusic(true);
        sound.MuteSound(true);
    }
}

/// Records `scene` into `wave` in a child process; true when it ended well.
bool Record(Scene scene, const fs::path& wave) {
    return citybus::testing::RecordInChild(
        wave,
        [scene](Engine& engine, AudioSystem&) {
            SoundManager::ResetInstance();
            Play(scene, engine);
            return 0;
        },
        40);
}

struct Measure {
    bool ok = false;
    double rms = 0.0;
    double frequency = 0.0;
    /// RMS in the crickets' band and in the rain's hiss.
    double crickets = 0.0;
    double hiss = 0.0;
};

/// sox's statistics of the recording after its first tenth of a second,
/// of the whole or of one band ("sinc 3500-5500").
Measure Sox(const fs::path& wave, const std::string& band = "") {
    Measure m;
    const std::string command = "sox '" + wave.string() + "' -n trim 0.1 " + band + " stat 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return m;
    char line[256];
    while (std::fgets(line, sizeof line, pipe)) {
        const std::string text(line);
        const auto value = [&text] { return std::atof(text.substr(text.find(':') + 1).c_str()); };
        if (text.rfind("RMS     amplitude", 0) == 0) {
            m.rms = value();
            m.ok = true;
        } else if (text.rfind("Rough   frequency", 0) == 0) {
            m.frequency = value();
        }
    }
    pclose(pipe);
    return m;
}

class GameSoundRecordingTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (std::system("command -v sox > /dev/null 2>&1") != 0) GTEST_SKIP() << "sox is missing";
        dir = fs::temp_directory_path() / ("citybus-sound-" + std::to_string(getpid()));
        fs::create_directories(dir);
    }
    void TearDown() override {
        if (!dir.empty() && !std::getenv("CITYBUS_KEEP_RECORDINGS")) fs::remove_all(dir);
    }
    Measure Heard(Scene scene, const char* name) {
        const fs::path wave = dir / (std::string(name) + ".wav");
        EXPECT_TRUE(Record(scene, wave)) << name << ": OpenAL Soft with the wave driver";
        Measure m = Sox(wave);
        EXPECT_TRUE(m.ok) << name << ": sox read the recording";
        m.crickets = Sox(wave, kCricketBand).rms;
        m.hiss = Sox(wave, kHissBand).rms;
        return m;
    }
    static constexpr const char* kCricketBand = "sinc 3800-5000";
    static constexpr const char* kHissBand = "highpass 3000";
    fs::path dir;
};

TEST_F(GameSoundRecordingTest, TheGameIsHeardWhereItSaysAndSilentWhenMuted) {
    const Measure nothing = Heard(Scene::Nothing, "nothing");
    const Measure menu = Heard(Scene::Menu, "menu");
    const Measure day = Heard(Scene::Day, "day");
    const Measure night = Heard(Scene::Night, "night");
    const Measure rain = Heard(Scene::DayInRain, "rain");
    const Measure door = Heard(Scene::Door, "door");
    const Measure horn = Heard(Scene::Horn, "horn");
    const Measure muted = Heard(Scene::Muted, "muted");
    const std::map<const char*, const Measure*> heard = {
        {"menu music", &menu}, {"city by day", &day}, {"city by night", &night},
        {"door", &door},       {"horn", &horn},
    };
    for (const auto& [what, m] : heard)
        EXPECT_GT(m->rms, 0.01) << what << " is heard";
    EXPECT_LT(nothing.rms, 0.001) << "nothing but the engine idle: silence";
    EXPECT_LT(muted.rms, 0.001) << "muted: nothing";
    // The night is a quieter city of another sound: crickets over less traffic.
    EXPECT_LT(night.rms, day.rms * 0.7);
    EXPECT_GT(night.crickets / night.rms, 1.5 * day.crickets / day.rms)
        << "crickets " << night.crickets << " of " << night.rms << " by night, " << day.crickets
        << " of " << day.rms << " by day";
    EXPECT_GT(rain.hiss, day.hiss * 1.1) << "rain hissing over the city by day";
    EXPECT_GT(rain.frequency, day.frequency + 100.0) << "the rain's hiss is higher than the city";
}

}  // namespace
