// The bus radio as it comes out of OpenAL Soft: a child records the mix
// through OpenAL Soft's wave driver (see support/OpenAlRecording.h) while
// the radio plays the calm station, then the news after "next"; another
// with the music muted. sox measures the recordings: the calm station's
// pads and bass sit low, the news reader's voice above them, and the muted
// radio is silent.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "platform/runtime/Engine.h"
#include "platform/runtime/GameObject.h"
#include "services/GameSoundSetup.h"
#include "services/SoundManager.h"
#include "services/radio/SingleRadioStation.h"
#include "services/radio/UIRadioStations.h"
#include "support/OpenAlRecording.h"

namespace {

namespace fs = std::filesystem;
using Style = SingleRadioStation::Style;

/// Frames of 20 ms each station is heard for.
constexpr int kFramesEach = 40;

/// The radio in the run's sound, as the game sets them up: calm, then news.
UIRadioStations* Radio(Engine& engine) {
    GameObject::Create("GameSound")->AddComponent<GameSoundSetup>();
    UIRadioStations* radio = UIRadioStations::Build(
        *GameObject::Create("Radio"),
        {{"Calm", 88.0f, Style::Calm, 11}, {"News", 99.0f, Style::News, 733}});
    radio->outsideShare = 1.0f;
    radio->SetVolume(1.0f);
    engine.Frame(0.02f);
    return radio;
}

bool RecordStations(const fs::path& wave) {
    return citybus::testing::RecordInChild(
        wave,
        [](Engine& engine, AudioSystem&) {
            SoundManager::ResetInstance();
            UIRadioStations* radio = Radio(engine);
            citybus::testing::PlayInRealTime(engine, kFramesEach);
            radio->Next();
            return radio->CurrentStation()->stationName == "News" ? 0 : 4;
        },
        kFramesEach);
}

bool RecordMuted(const fs::path& wave) {
    return citybus::testing::RecordInChild(
        wave,
        [](Engine& engine, AudioSystem&) {
            SoundManager::ResetInstance();
            Radio(engine);
            SoundManager::getInstance().MuteMusic(true);
            return 0;
        },
        kFramesEach);
}

/// sox's RMS of the recording from `from` seconds before its end for
/// `seconds`, through `band` ("sinc -200").
double Rms(const fs::path& wave, double from, double seconds, const std::string& band = "") {
    const std::string command = "sox '" + wave.string() + "' -n trim -" + std::to_string(from) +
                                " " + std::to_string(seconds) + " " + band + " stat 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return -1.0;
    double rms = -1.0;
    char line[256];
    while (std::fgets(line, sizeof line, pipe)) {
        const std::string text(line);
        if (text.rfind("RMS     amplitude", 0) == 0)
            rms = std::atof(text.substr(text.find(':') + 1).c_str());
    }
    pclose(pipe);
    return rms;
}

/// The loudness of a stretch, and how much of it lies in the voice's band
/// against the bass's.
struct Heard {
    double rms;
    double voiceOverBass;
};

Heard Measure(const fs::path& wave, double from, double seconds) {
    const double bass = Rms(wave, from, seconds, "sinc -200");
    const double voice = Rms(wave, from, seconds, "sinc 200-800");
    return {Rms(wave, from, seconds), bass > 0.0 ? voice / bass : 0.0};
}

class RadioRecordingTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (std::system("command -v sox > /dev/null 2>&1") != 0) GTEST_SKIP() << "sox is missing";
        dir = fs::temp_directory_path() / ("citybus-radio-" + std::to_string(getpid()));
        fs::create_directories(dir);
    }
    void TearDown() override {
        if (!dir.empty() && !std::getenv("CITYBUS_KEEP_RECORDINGS")) fs::remove_all(dir);
    }
    fs::path dir;
};

TEST_F(RadioRecordingTest, AStationPlaysAnotherAfterNextAndNothingWhenMuted) {
    const fs::path stations = dir / "stations.wav", muted = dir / "muted.wav";
    ASSERT_TRUE(RecordStations(stations)) << "OpenAL Soft with the wave driver";
    ASSERT_TRUE(RecordMuted(muted)) << "OpenAL Soft with the wave driver";
    // The last 0.8 s are the news, the 0.8 s before them the calm station;
    // a margin either side of the change.
    const Heard calm = Measure(stations, 1.5, 0.6);
    const Heard news = Measure(stations, 0.6, 0.5);
    EXPECT_GT(calm.rms, 0.02) << "the calm station is heard";
    EXPECT_GT(news.rms, 0.02) << "the news is heard";
    EXPECT_GT(news.voiceOverBass, 2.0 * calm.voiceOverBass)
        << "a voice over a light bed, after pads and bass: " << news.voiceOverBass << " against "
        << calm.voiceOverBass;
    EXPECT_LT(Rms(muted, 0.7, 0.6), 0.001) << "the music muted: the radio is silent";
}

}  // namespace
