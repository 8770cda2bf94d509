// The player's own music: a folder of Ogg Vorbis, FLAC and WAV files written
// here, with a broken file, a subfolder and a note among them, played in
// name order round and round, the broken one skipped with a notice once;
// and every way a folder can have nothing to play, said plainly.
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/audio/AudioFileStream.h"
#include "platform/storage/StorageTestSupport.h"
#include "services/radio/MusicFolderStation.h"

namespace {

namespace fs = std::filesystem;
using Kind = AudioFileStream::Kind;
using State = MusicFolderStation::State;

// Samples are interleaved, so dividing the index by the channel count gives the frame, and all
// channels of a frame carry the same value: in stereo, samples 6 and 7 are both frame 3,
// sin(0.15). The step is 0.05 radians a frame whatever the rate, so the pitch rises with the rate;
// only the length is in seconds.
std::vector<float> Tone(float seconds, int rate, int channels) {
    const auto frames = static_cast<std::size_t>(seconds * static_cast<float>(rate));
    std::vector<float> samples(frames * static_cast<std::size_t>(channels));
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] =
            0.4f * std::sin(static_cast<float>(i / static_cast<std::size_t>(channels)) * 0.05f);
    return samples;
}

// A failed ASSERT leaves only this helper, not the test that called it, so the test goes on
// without the file.
void Write(const fs::path& path, Kind kind, float seconds, int rate, int channels) {
    std::string error;
    ASSERT_TRUE(
        AudioFileStream::Write(path, kind, Tone(seconds, rate, channels), channels, rate, error))
        << path << ": " << error;
}

/// What a listener hears of the station over `seconds`: the file playing at
/// each tenth of a second, a name each time it changes.
struct Heard {
    std::vector<std::string> tracks;
    // Counted from the frames the station delivered, not from the time asked for, so a stream that
    // ends at once leaves it at 0.
    double seconds = 0.0;
    std::vector<std::string> notices;
};

// Reads stereo blocks of a tenth of a second. The track is looked up once after each block, so one
// that starts and ends within a block is missed, and a track followed by itself shows as a single
// entry.
Heard Listen(MusicFolderStation& station, double seconds) {
    Heard heard;
    std::vector<float> block(MusicFolderStation::kSampleRate / 10 * 2);
    // The steps add up with rounding: eight times 0.1 comes to just under 0.8, so asking for 0.8 s
    // reads a ninth block. Expectations on the length need a block's tolerance.
    for (double t = 0.0; t < seconds; t += 0.1) {
        const std::size_t got = station.Read(block);
        heard.seconds += static_cast<double>(got) / MusicFolderStation::kSampleRate;
        const std::string now = station.CurrentTrack().filename().string();
        if (!now.empty() && (heard.tracks.empty() || heard.tracks.back() != now))
            heard.tracks.push_back(now);
        // Collected before the check for the end, so that what the station says in its last, short
        // read is kept.
        for (std::string& notice : station.TakeNotices())
            heard.notices.push_back(std::move(notice));
        // Read counts frames and the block holds two samples for each, hence the half; fewer
        // frames than that mean the stream has ended.
        if (got < block.size() / 2) break;
    }
    return heard;
}

class MusicFolderStationTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running side by side out of each other's folder.
        // Tests in one process share the path, so TearDown must empty it for the next.
        folder = fs::temp_directory_path() / ("citybus-music-" + std::to_string(getpid()));
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }
    /// The folder a player might have: three tracks of each kind (their
    /// names not in the order they were written, of other rates and
    /// channels), a file that only calls itself Ogg, an album in a
    /// subfolder and the cover's notes.
    void MixedFolder() {
        Write(folder / "c - last.ogg", Kind::OggVorbis, 0.4f, 44100, 2);
        Write(folder / "A - first.wav", Kind::Wav, 0.4f, 22050, 1);
        Write(folder / "b - second.flac", Kind::Flac, 0.4f, 48000, 2);
        // Sorts between "b - second" and "c - last", so the station meets it in the middle of a
        // round.
        std::ofstream(folder / "b2 - broken.ogg") << "this is a text that calls itself Ogg";
        // A folder with a sound file's ending: going by the ending alone would list it, and
        // searching subfolders would bring up the track inside.
        fs::create_directories(folder / "album.ogg");
        Write(folder / "album.ogg" / "inside.wav", Kind::Wav, 0.4f, 22050, 1);
        std::ofstream(folder / "notes.txt") << "cover by a friend";
    }
    fs::path folder;
};

TEST_F(MusicFolderStationTest, PlaysTheGoodFilesInNameOrderRoundAndRoundSkippingTheBrokenOnce) {
    MixedFolder();
    LogRecorder log;
    MusicFolderStation station(folder);
    EXPECT_EQ(station.GetState(), State::Playing);
    ASSERT_EQ(station.Tracks().size(), 4u) << "the four sound files; no folder, no note";
    // A round is 3 × 0.4 = 1.2 s, so 2.6 s are two rounds and 0.2 s of the third: seven names,
    // with the broken file's turn come twice.
    const Heard heard = Listen(station, 2.6);
    EXPECT_EQ(heard.tracks, (std::vector<std::string>{
                                "A - first.wav", "b - second.flac", "c - last.ogg", "A - first.wav",
                                "b - second.flac", "c - last.ogg", "A - first.wav"}));
    EXPECT_EQ(heard.notices,
              (std::vector<std::string>{"Skipped b2 - broken.ogg: cannot be played"}))
        << "skipped on the first round only";
    // The notice gives the bare file name, the log the full path.
    EXPECT_TRUE(log.Has(LogType::Warning, (folder / "b2 - broken.ogg").string()));
    EXPECT_NEAR(heard.seconds, 2.6, 0.11) << "endless while it has music";
}

TEST_F(MusicFolderStationTest, EachTrackLastsAsLongAsItsFileWhateverItsRate) {
    Write(folder / "1.wav", Kind::Wav, 0.5f, 22050, 1);
    Write(folder / "2.flac", Kind::Flac, 0.5f, 96000, 2);
    MusicFolderStation station(folder);
    std::vector<float> frame(2);
    std::map<std::string, std::size_t> frames;
    std::vector<std::string> order;
    // Two seconds are twice what both tracks need; the limit only stops the loop if the third name
    // never comes.
    for (int i = 0; i < 2 * MusicFolderStation::kSampleRate; ++i) {
        ASSERT_EQ(station.Read(frame), 1u);
        const std::string now = station.CurrentTrack().filename().string();
        if (order.empty() || order.back() != now) order.push_back(now);
        // Leaves before counting, or the first frame of the second round would be added to 1.wav.
        if (order.size() == 3) break;
        ++frames[now];
    }
    EXPECT_EQ(order, (std::vector<std::string>{"1.wav", "2.flac", "1.wav"}));
    // The file holds 11025 frames at 22050 Hz, but what counts is half a second at the station's
    // own rate; a few frames are allowed for the conversion.
    EXPECT_NEAR(static_cast<double>(frames["1.wav"]), 0.5 * MusicFolderStation::kSampleRate, 4.0);
    EXPECT_NEAR(static_cast<double>(frames["2.flac"]), 0.5 * MusicFolderStation::kSampleRate, 4.0);
}

TEST_F(MusicFolderStationTest, AFileGoneBeforeItsTurnIsSkippedWithANotice) {
    Write(folder / "1.wav", Kind::Wav, 0.3f, 22050, 1);
    Write(folder / "2.wav", Kind::Wav, 0.3f, 22050, 1);
    Write(folder / "3.wav", Kind::Wav, 0.3f, 22050, 1);
    MusicFolderStation station(folder);
    // Removed only after the constructor has listed it, so the loss shows when its turn comes.
    fs::remove(folder / "2.wav");
    const Heard heard = Listen(station, 0.7);
    EXPECT_EQ(heard.tracks, (std::vector<std::string>{"1.wav", "3.wav", "1.wav"}));
    EXPECT_EQ(heard.notices, (std::vector<std::string>{"Skipped 2.wav: cannot be played"}));
}

TEST_F(MusicFolderStationTest, AFolderWithNothingToPlaySaysSoPlainlyAndEndsTheStream) {
    fs::create_directories(folder / "empty");
    fs::create_directories(folder / "only broken");
    std::ofstream(folder / "only broken" / "x.flac") << "no sound";
    std::ofstream(folder / "a file");
    struct Case {
        fs::path path;
        State state;
        std::string says;
    };
    const Case cases[] = {
        {"", State::NotSet, "No music folder set: start the game with --music-folder DIR"},
        {folder / "nowhere", State::Missing,
         "Music folder not found: " + (folder / "nowhere").string()},
        {folder / "a file", State::NotAFolder, "Not a folder: " + (folder / "a file").string()},
        {folder / "empty", State::NoMusic,
         "No Ogg Vorbis, FLAC or WAV files in " + (folder / "empty").string()},
        {folder / "only broken", State::NothingPlayable,
         "No playable music in " + (folder / "only broken").string()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.says);
        MusicFolderStation station(c.path);
        // Checked before any Read: the constructor alone must find out that the only file in a
        // folder is broken.
        EXPECT_EQ(station.GetState(), c.state);
        EXPECT_EQ(station.NowPlaying(), c.says);
        const Heard heard = Listen(station, 0.5);
        EXPECT_EQ(heard.seconds, 0.0);
        // Fatal, because back() on an empty list is undefined.
        ASSERT_FALSE(heard.notices.empty());
        EXPECT_EQ(heard.notices.back(), c.says) << "said once, the last word";
        EXPECT_EQ(std::count(heard.notices.begin(), heard.notices.end(), c.says), 1);
    }
}

TEST_F(MusicFolderStationTest, AFolderInTheHomeMayBeWrittenWithATilde) {
    fs::create_directories(folder / "Music");
    Write(folder / "Music" / "1.wav", Kind::Wav, 0.3f, 22050, 1);
    // Copied into a string, since setenv may invalidate the pointer getenv returned. An unset HOME
    // becomes an empty string, which below means removing the variable again.
    const std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";
    setenv("HOME", folder.c_str(), 1);
    MusicFolderStation station("~/Music");
    // HOME is put back before the checks, so the tilde has to be resolved in the constructor.
    if (home.empty())
        unsetenv("HOME");
    else
        setenv("HOME", home.c_str(), 1);
    EXPECT_EQ(station.GetState(), State::Playing);
    EXPECT_EQ(station.CurrentTrack(), folder / "Music" / "1.wav");
}

TEST_F(MusicFolderStationTest, MusicAddedWhilePlayingIsHeardOnTheNextRound) {
    Write(folder / "1.wav", Kind::Wav, 0.3f, 22050, 1);
    MusicFolderStation station(folder);
    // Written after the constructor has listed the folder, so hearing it shows that the station
    // looks into the folder again.
    Write(folder / "2.wav", Kind::Wav, 0.3f, 22050, 1);
    const Heard heard = Listen(station, 0.8);
    EXPECT_EQ(heard.tracks, (std::vector<std::string>{"1.wav", "2.wav", "1.wav"}));
}

}  // namespace
