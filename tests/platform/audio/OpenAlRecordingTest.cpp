// Checks that a sound really comes out of OpenAL Soft: a child process
// points OpenAL Soft's wave driver at a file (through an ALSOFT_CONF file),
// plays a sound group, and the parent reads the recorded mix back.
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>

#include <gtest/gtest.h>

#include "platform/audio/AudioSystem.h"
#include "platform/audio/GameSounds.h"
#include "platform/audio/SoundGroups.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/SceneManager.h"
#include "support/OpenAlRecording.h"

namespace {

namespace fs = std::filesystem;

struct Recording {
    bool read = false;
    int channels = 0;
    int rate = 0;
    double rms = 0.0;
    std::size_t frames = 0;
};

/// RMS of a RIFF/WAVE file of 16-bit integer or 32-bit float samples.
Recording ReadWave(const fs::path& path) {
    Recording r;
    std::ifstream in(path, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.size() < 44 || std::memcmp(bytes.data(), "RIFF", 4) != 0) return r;
    int format = 0, bits = 0;
    std::size_t at = 12;
    while (at + 8 <= bytes.size()) {
        std::uint32_t size = 0;
        std::memcpy(&size, &bytes[at + 4], 4);
        const char* id = &bytes[at];
        const std::size_t body = at + 8;
        if (std::memcmp(id, "fmt ", 4) == 0) {
            std::uint16_t f = 0, ch = 0, b = 0;
            std::uint32_t rate = 0;
            std::memcpy(&f, &bytes[body], 2);
            std::memcpy(&ch, &bytes[body + 2], 2);
            std::memcpy(&rate, &bytes[body + 4], 4);
            std::memcpy(&b, &bytes[body + 14], 2);
            format = f;
            r.channels = ch;
            r.rate = static_cast<int>(rate);
            bits = b;
        } else if (std::memcmp(id, "data", 4) == 0) {
            // The header may still say 0 while the file grows; take what is there.
            const std::size_t end = size ? std::min(bytes.size(), body + size) : bytes.size();
            double sum = 0.0;
            std::size_t count = 0;
            for (std::size_t i = body; i + bits / 8 <= end;
                 i += static_cast<std::size_t>(bits / 8), ++count) {
                double v = 0.0;
                if (bits == 16) {
                    std::int16_t s = 0;
                    std::memcpy(&s, &bytes[i], 2);
                    v = s / 32768.0;
                } else if (bits == 32 && (format == 3 || format == 0xFFFE)) {
                    float s = 0.0f;
                    std::memcpy(&s, &bytes[i], 4);
                    v = s;
                }
                sum += v * v;
            }
            r.read = count > 0;
            r.rms = count ? std::sqrt(sum / static_cast<double>(count)) : 0.0;
            r.frames = r.channels ? count / static_cast<std::size_t>(r.channels) : 0;
        }
        at = body + size + (size & 1u);
        if (size == 0) break;
    }
    return r;
}

/// Plays the horn (or nothing) in a child whose OpenAL records to `wave`.
bool RecordInChild(const fs::path& wave, bool playSomething) {
    return citybus::testing::RecordInChild(
        wave,
        [playSomething](Engine&, AudioSystem& audio) {
            GameSounds::DefineGroups(audio);
            return playSomething && !SoundGroups::PlaySound("Horn", 1.0f) ? 4 : 0;
        },
        45);
}

TEST(OpenAlRecordingTest, TheHornIsHeardInTheRecordedMixAndSilenceIsSilent) {
    const fs::path dir = fs::temp_directory_path() / ("citybus-audio-" + std::to_string(getpid()));
    fs::create_directories(dir);
    ASSERT_TRUE(RecordInChild(dir / "horn.wav", true)) << "OpenAL Soft with the wave driver";
    ASSERT_TRUE(RecordInChild(dir / "quiet.wav", false));
    const Recording horn = ReadWave(dir / "horn.wav");
    const Recording quiet = ReadWave(dir / "quiet.wav");
    ASSERT_TRUE(horn.read);
    ASSERT_TRUE(quiet.read);
    EXPECT_GT(horn.rate, 8000);
    EXPECT_GT(horn.frames, static_cast<std::size_t>(horn.rate / 4)) << "about a second was mixed";
    EXPECT_GT(horn.rms, 0.02) << "the horn is in the mix";
    EXPECT_LT(quiet.rms, 0.001) << "nothing played, nothing heard";
    fs::remove_all(dir);
}

}  // namespace
