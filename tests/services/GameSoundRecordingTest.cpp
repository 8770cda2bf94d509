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
#include "platform/runtime/Time.h"
#include "platform/vehicle/Drivetrain.h"
#include "platform/vehicle/EngineSound.h"
#include "platform/vehicle/SoundController.h"
#include "services/BusSounds.h"
#include "services/GameSoundSetup.h"
#include "services/SoundManager.h"
#include "support/OpenAlRecording.h"
#include "vehicle/AmbientAudioManager.h"
#include "vehicle/BusTestSupport.h"
#include "vehicle/Pedal.h"
#include "vehicle/TurnLight.h"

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

/// sox's statistics of the recording after its first tenth of a second (or
/// of `length` seconds from `start`), of the whole or of one band
/// ("sinc 3500-5500").
Measure Sox(const fs::path& wave, const std::string& band = "", double start = 0.1,
            double length = 0.0) {
    Measure m;
    const std::string window =
        std::to_string(start) + (length > 0.0 ? " " + std::to_string(length) : "");
    const std::string command =
        "sox '" + wave.string() + "' -n trim " + window + " " + band + " stat 2>&1";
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

/// A short drive of the player's bus, as the window plays it: idling, the
/// front door opened and closed, the right indicator ticking for a while,
/// then the throttle held to the end. Times in seconds from the start.
struct DriveTimes {
    static constexpr float kDoorOpen = 1.5f;
    static constexpr float kDoorClose = 3.0f;
    static constexpr float kIndicatorOn = 4.0f;
    static constexpr float kIndicatorOff = 6.0f;
    static constexpr float kEnd = 11.0f;
};

/// Plays the drive's timeline on the bus, a step each frame.
class DriveTimeline : public Component {
public:
    ObjectPtr<Vehicle> bus;
    void Update() override {
        Vehicle* driven = bus.Get();
        HudEvents* hud = HudEvents::GetInstance();
        if (!driven || !hud) return;
        const float before = now_;
        now_ += Time::DeltaTime();
        const auto at = [&](float time) { return before < time && now_ >= time; };
        if (at(DriveTimes::kDoorOpen)) {
            // Standing in a bay.
            driven->_servingStop = true;
            driven->triggersActive = 2;
            hud->BusButtonPressed(BusAction::DOOROPEN, 0);
        }
        if (at(DriveTimes::kDoorClose)) {
            hud->BusButtonPressed(BusAction::DOORCLOSE, 0);
            driven->_servingStop = false;
            driven->triggersActive = 0;
        }
        if (at(DriveTimes::kIndicatorOn)) hud->TurnLightClicked(TurnDirections::RIGHT);
        if (at(DriveTimes::kIndicatorOff)) {
            hud->TurnLightClicked(TurnDirections::RIGHT);
            hud->PedalPressed(Pedal::PedalTypes::THROTTLE);
        }
    }

private:
    float now_ = 0.0f;
};

void PlayDrive(Engine& engine) {
    ResetBusGameState();
    engine.AddSystem(std::make_unique<PhysicsWorld>());
    ProjectSettings::Apply();
    GameScenes::BuildEventHubs();
    BuildTestRoad();
    GameObject::Create("GameController")->AddComponent<GameController>();
    GameObject::Create("GameSound")->AddComponent<GameSoundSetup>();
    std::string error;
    std::optional<BusModel> model = BusModel::Load("buses/bus3", error);
    GameObject* root = model ? BusPrefab::Build(*model) : nullptr;
    if (!root) return;
    // As the city builds the player's bus: its engine and its short sounds.
    root->AddComponent<EngineSound>();
    root->AddComponent<BusSounds>();
    Vehicle* bus = root->GetComponent<Vehicle>();
    // The player's ears in the driver's seat.
    GameObject* ear = GameObject::Create("Listener", root->transform());
    ear->transform().SetLocalPosition(glm::vec3(0.0f, 2.0f, 3.0f));
    ear->AddComponent<AudioListener>();
    GameObject* indicator = GameObject::Create("IndicatorRight");
    indicator->AddComponent<TurnLight>()->direction = TurnDirections::RIGHT;
    engine.Frame(0.02f);
    SoundManager::getInstance().MuteMusic(true);
    GameEvents::GetInstance()->VehicleSelected(bus);
    if (Drivetrain* drivetrain = root->GetComponentInChildren<Drivetrain>())
        drivetrain->SetEngineStarted(true);
    GameObject::Create("Timeline")->AddComponent<DriveTimeline>()->bus = bus;
}

TEST_F(GameSoundRecordingTest, TheBusIsHeardIdlingOpeningItsDoorIndicatingAndPullingAway) {
    const fs::path wave = dir / "drive.wav";
    ASSERT_TRUE(citybus::testing::RecordInChild(
        wave,
        [](Engine& engine, AudioSystem&) {
            SoundManager::ResetInstance();
            PlayDrive(engine);
            return 0;
        },
        static_cast<int>(DriveTimes::kEnd / 0.02f)))
        << "OpenAL Soft with the wave driver";
    using T = DriveTimes;
    const auto window = [&](const char* band, double from, double to) {
        return Sox(wave, band, from, to - from);
    };
    // The engine: its hum low down, the pitch by the zero crossings.
    constexpr const char* kEngineBand = "lowpass 150";
    const Measure idle = window(kEngineBand, 0.5, T::kDoorOpen - 0.1);
    const Measure pulling = window(kEngineBand, T::kEnd - 1.2, T::kEnd - 0.2);
    EXPECT_GT(idle.rms, 0.005) << "the engine idling is heard";
    EXPECT_GT(pulling.rms, idle.rms) << "louder pulling";
    EXPECT_GT(pulling.frequency, idle.frequency * 1.2)
        << "higher at speed: " << pulling.frequency << " Hz against " << idle.frequency
        << " Hz idling";
    // The door's hiss, high above the engine.
    constexpr const char* kHissBand = "highpass 3000";
    const Measure quiet = window(kHissBand, 0.5, T::kDoorOpen - 0.1);
    // Each window starts at its moment and reaches on, for a busy machine's
    // frames fall behind the sound card's clock.
    const Measure door = window(kHissBand, T::kDoorOpen, T::kDoorClose);
    EXPECT_GT(door.rms, 4.0 * quiet.rms + 0.002) << "the door opening is heard";
    // The indicator's tick and tock, in their own band.
    constexpr const char* kTickBand = "sinc 1500-2600";
    const Measure before = window(kTickBand, 0.5, T::kDoorOpen - 0.1);
    const Measure ticking = window(kTickBand, T::kIndicatorOn + 0.2, T::kIndicatorOff);
    const Measure after = window(kTickBand, T::kIndicatorOff + 1.5, T::kEnd - 0.2);
    EXPECT_GT(ticking.rms, 3.0 * before.rms + 0.001) << "the indicator ticks";
    EXPECT_LT(after.rms, ticking.rms * 0.5) << "and stops when switched off";
}

}  // namespace
