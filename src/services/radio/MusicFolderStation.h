#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "services/radio/RadioProgramme.h"

class AudioFileStream;

/// The player's own music: the Ogg Vorbis, FLAC and WAV files of one
/// folder, in the order of their names, round and round. A folder written
/// "~/Music" is in the player's home.
///
/// How it works: the folder is looked at when the station starts and again
/// each time it comes round to its first file (files added or taken away
/// meanwhile are heard on the next round); subfolders and other files are
/// passed over. Each file is opened when its turn comes and read a block
/// at a time, turned into stereo at kSampleRate. A file that cannot be
/// opened (gone since, unreadable, not really a sound file) is skipped
/// with a notice for the screen and a warning in the log, and is not tried
/// again on later rounds. A folder that is not set, missing, empty of
/// music, or whose every file fails ends the stream; `StateText` says so
/// plainly.
class MusicFolderStation : public RadioProgramme {
public:
    static constexpr int kSampleRate = 44100;

    enum class State { NotSet, Missing, NotAFolder, Unreadable, NoMusic, Playing, NothingPlayable };

    explicit MusicFolderStation(std::filesystem::path folder);
    ~MusicFolderStation() override;

    int SampleRate() const override { return kSampleRate; }
    int Channels() const override { return 2; }
    std::size_t Read(std::span<float> out) override;
    /// The track's title tag (else its file name), or the folder's state.
    std::string NowPlaying() const override;
    std::vector<std::string> TakeNotices() override;

    State GetState() const { return state_; }
    /// The state said plainly for the radio's display.
    std::string StateText() const;
    /// The files of the last look, in the order they play.
    const std::vector<std::filesystem::path>& Tracks() const { return tracks_; }
    /// The file playing, or empty.
    std::filesystem::path CurrentTrack() const;

private:
    void Scan();
    /// Opens the next file that opens, from `next_` on; false when a whole
    /// round opened none.
    bool OpenNext();
    bool TryOpen(const std::filesystem::path& file);
    void Notice(const std::string& screen, const std::string& log);
    /// The station has nothing (more) to play: says why, once.
    void Ended();
    /// Keeps at least two source frames ahead of `at_`; false at the file's end.
    bool FillSource();
    void CloseTrack();

    std::filesystem::path folder_;
    State state_ = State::NotSet;
    std::vector<std::filesystem::path> tracks_;
    std::size_t next_ = 0;
    std::set<std::filesystem::path> failed_;
    std::vector<std::string> notices_;
    bool endedSaid_ = false;

    std::unique_ptr<AudioFileStream> file_;
    std::filesystem::path playing_;
    std::string title_;
    /// Stereo source frames read from the file, the position between them
    /// (in source frames) and the source frames per output frame.
    std::vector<float> source_;
    std::vector<float> block_;
    double at_ = 0.0;
    double step_ = 1.0;
};
