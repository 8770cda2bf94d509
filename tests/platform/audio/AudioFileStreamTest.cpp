// Sound files read as they play: the three kinds the radio's music folder
// takes, written here by libsndfile, read back a block at a time; a file
// that is not what its name says, one that is gone, one cut short, one of
// six channels; and a stream played by a voice of the headless audio, read
// at the pace it would be heard and ending with its file.
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/audio/AudioFileStream.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/SceneManager.h"

namespace {

namespace fs = std::filesystem;
using Kind = AudioFileStream::Kind;

constexpr float kPi = 3.14159265f;

/// `seconds` of a sine of `hz` at half level, the same on every channel.
std::vector<float> Tone(float hz, float seconds, int rate, int channels) {
    // The fraction of a frame is dropped: half a second at 22050 gives 11025 frames. Samples are
    // interleaved, so the vector holds frames times channels.
    const auto frames = static_cast<std::size_t>(seconds * static_cast<float>(rate));
    std::vector<float> samples(frames * static_cast<std::size_t>(channels));
    for (std::size_t i = 0; i < frames; ++i) {
        // A sine with a peak of 0.5 has an RMS of 0.5 / sqrt(2), about 0.354, which the level
        // checks build on.
        const float v = 0.5f * std::sin(2.0f * kPi * hz * static_cast<float>(i) / rate);
        for (int c = 0; c < channels; ++c)
            samples[i * static_cast<std::size_t>(channels) + static_cast<std::size_t>(c)] = v;
    }
    return samples;
}

/// Everything the stream gives, read in blocks of 1000 frames.
std::vector<float> ReadAll(AudioFileStream& stream) {
    std::vector<float> all, block(1000 * static_cast<std::size_t>(stream.Channels()));
    // Read returns frames, not samples, and 0 at the end. The count is multiplied by the channels,
    // and only that much is copied, since the last block is usually not full and still holds older
    // samples behind it.
    while (std::size_t got = stream.Read(block))
        all.insert(all.end(), block.begin(),
                   block.begin() + static_cast<std::ptrdiff_t>(got) * stream.Channels());
    return all;
}

// Sums in double so that many small squares are not lost, and gives 0 for no samples instead of
// dividing by zero.
double Rms(const std::vector<float>& samples) {
    double sum = 0.0;
    for (float s : samples)
        sum += static_cast<double>(s) * s;
    return samples.empty() ? 0.0 : std::sqrt(sum / static_cast<double>(samples.size()));
}

/// Upward zero crossings a second: the tone's pitch.
double Pitch(const std::vector<float>& samples, int channels, int rate) {
    int crossings = 0;
    const std::size_t step = static_cast<std::size_t>(channels);
    // Looks at the first channel only, stepping a whole frame at a time. It starts at the second
    // frame so there is always an earlier sample to compare with.
    for (std::size_t i = step; i < samples.size(); i += step)
        crossings += samples[i - step] < 0.0f && samples[i] >= 0.0f;
    // Crossings divided by the length in seconds. Half a second of 440 Hz has about 219 counted
    // crossings, as the start itself is not one, which gives 438 and explains the tolerance of 10
    // below. Needs at least one whole frame.
    return crossings / (static_cast<double>(samples.size() / step) / rate);
}

class AudioFileStreamTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time out of each other's folder.
        dir = fs::temp_directory_path() / ("citybus-sndfile-" + std::to_string(getpid()));
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path Written(const std::string& name, Kind kind, const std::vector<float>& samples,
                     int channels, int rate) {
        // EXPECT rather than ASSERT, because GoogleTest's ASSERT macros need a function returning
        // void. After a failed write the path is still returned, and the caller's own check on
        // opening follows.
        std::string error;
        EXPECT_TRUE(AudioFileStream::Write(dir / name, kind, samples, channels, rate, error))
            << name << ": " << error;
        return dir / name;
    }
    fs::path dir;
};

TEST_F(AudioFileStreamTest, EachKindReadsBackAsItWasWritten) {
    struct Case {
        const char* name;
        Kind kind;
        int channels;
        int rate;
        /// Vorbis is lossy: its samples come back near, not equal.
        double tolerance;
    };
    const Case cases[] = {
        {"tone.wav", Kind::Wav, 1, 22050, 1e-3},
        {"tone.flac", Kind::Flac, 2, 48000, 1e-3},
        {"tone.ogg", Kind::OggVorbis, 2, 44100, 0.05},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<float> written = Tone(440.0f, 0.5f, c.rate, c.channels);
        AudioFileStream::Opened opened =
            AudioFileStream::Open(Written(c.name, c.kind, written, c.channels, c.rate));
        ASSERT_TRUE(opened.stream) << opened.error;
        // Only a reference: the stream belongs to opened, which has to stay alive while it is
        // read.
        AudioFileStream& stream = *opened.stream;
        EXPECT_EQ(stream.SampleRate(), c.rate);
        EXPECT_EQ(stream.Channels(), c.channels);
        EXPECT_NEAR(stream.LengthSeconds(), 0.5, 0.01);
        const std::vector<float> read = ReadAll(stream);
        // The length may differ by one per cent, so the comparison is made on level and pitch
        // rather than sample by sample.
        ASSERT_NEAR(static_cast<double>(read.size()), static_cast<double>(written.size()),
                    0.01 * written.size());
        EXPECT_NEAR(Rms(read), Rms(written), c.tolerance);
        EXPECT_NEAR(Pitch(read, c.channels, c.rate), 440.0, 10.0);
        // ReadAll has already seen the end once. Another read must give 0 again, and reaching the
        // end must not count as an error.
        std::vector<float> more(64);
        EXPECT_EQ(stream.Read(more), 0u) << "nothing after the end";
        EXPECT_TRUE(stream.Error().empty());
    }
}

TEST_F(AudioFileStreamTest, FilesThatAreNotSoundSayWhyAndOpenNothing) {
    std::ofstream(dir / "notes.ogg") << "not a sound at all, only words";
    // Opening for writing and closing at once leaves a file of zero bytes.
    std::ofstream(dir / "empty.wav");
    // Three different reasons to fail: words under a sound's name, an empty file, and a file that
    // was never created. Each must give a message as well as no stream.
    for (const fs::path& path : {dir / "notes.ogg", dir / "empty.wav", dir / "gone.flac"}) {
        SCOPED_TRACE(path.filename().string());
        const AudioFileStream::Opened opened = AudioFileStream::Open(path);
        EXPECT_FALSE(opened.stream);
        EXPECT_FALSE(opened.error.empty());
    }
}

TEST_F(AudioFileStreamTest, AFileCutShortEndsWhereItBreaksOff) {
    const fs::path whole = Written("whole.wav", Kind::Wav, Tone(300.0f, 1.0f, 22050, 1), 1, 22050);
    // Half of the samples are lost; the header still promises them all.
    fs::resize_file(whole, fs::file_size(whole) / 2);
    AudioFileStream::Opened opened = AudioFileStream::Open(whole);
    ASSERT_TRUE(opened.stream) << opened.error;
    const std::vector<float> read = ReadAll(*opened.stream);
    // Half of 22050 samples is about 11025, less a little for the header, so the bounds leave room
    // on both sides. The stream opens normally and simply ends early.
    EXPECT_GT(read.size(), 9000u);
    EXPECT_LT(read.size(), 12000u);
}

TEST_F(AudioFileStreamTest, MoreThanTwoChannelsAreMixedDownToOne) {
    const fs::path path =
        Written("surround.wav", Kind::Wav, Tone(220.0f, 0.25f, 48000, 6), 6, 48000);
    AudioFileStream::Opened opened = AudioFileStream::Open(path);
    ASSERT_TRUE(opened.stream) << opened.error;
    EXPECT_EQ(opened.stream->Channels(), 1);
    const std::vector<float> read = ReadAll(*opened.stream);
    // A quarter of a second at 48000 is 12000 frames, now one sample each instead of six.
    EXPECT_EQ(read.size(), 12000u);
    // All six channels carry the same sine, so averaging them keeps the level at about 0.354,
    // while a plain sum would be six times as loud.
    EXPECT_NEAR(Rms(read), 0.5 / std::sqrt(2.0), 0.01);
}

TEST_F(AudioFileStreamTest, SoundFilesAreKnownByTheirNames) {
    // Only the last extension counts, in either case: "h.ogg.part" ends in "part", and "wav" has
    // no extension at all. None of these files exist, so the answer comes from the name alone.
    const std::pair<const char*, bool> names[] = {
        {"a.ogg", true},  {"b.OGG", true},  {"c.oga", true}, {"d.flac", true},      {"e.Wav", true},
        {"f.mp3", false}, {"g.txt", false}, {"wav", false},  {"h.ogg.part", false},
    };
    for (const auto& [name, sound] : names)
        EXPECT_EQ(AudioFileStream::HasSoundExtension(name), sound) << name;
}

TEST_F(AudioFileStreamTest, AStreamIsReadAtThePaceItIsHeardAndEndsWithItsFile) {
    Engine engine;
    SceneManager::CreateScene("Audio");
    // The headless system needs no sound device; playback advances with the engine's frames
    // instead of real time.
    engine.AddSystem(AudioSystem::CreateHeadless());
    AudioFileStream::Opened opened = AudioFileStream::Open(
        Written("second.flac", Kind::Flac, Tone(440.0f, 1.0f, 32000, 2), 2, 32000));
    ASSERT_TRUE(opened.stream) << opened.error;
    auto* source = GameObject::Create("Speaker")->AddComponent<AudioSource>();
    // Hands the stream over to the source, so opened.stream must not be used after this.
    source->PlayStream(std::move(opened.stream));
    engine.RunFor(0.6f, 0.02f);
    EXPECT_TRUE(source->isPlaying());
    // 0.6 s is 30 frames of 0.02 s, and the tolerance allows the position to be off by one and a
    // half frames.
    EXPECT_NEAR(source->time(), 0.6f, 0.03f);
    // This brings the total to 1.2 s, past the end of the one-second file, so the source must have
    // stopped by itself.
    engine.RunFor(0.6f, 0.02f);
    EXPECT_FALSE(source->isPlaying()) << "the file is a second long";
}

}  // namespace
