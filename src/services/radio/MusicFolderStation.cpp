/*
 * Plays the sound files of one folder in name order, round after round, converted to stereo at
 * kSampleRate. Read pulls decoded frames through FillSource; when a track gives no more, OpenNext
 * moves on to the next one that opens and scans the folder again at the end of a round. state_
 * steers it all: once it is no longer Playing, Read writes nothing more and Ended reports the
 * reason once. Problems are queued as notices until TakeNotices collects them.
 */
#include "services/radio/MusicFolderStation.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <system_error>

#include "platform/audio/AudioFileStream.h"
#include "platform/runtime/Debug.h"

namespace fs = std::filesystem;

namespace {
/// Source frames decoded at a time.
constexpr std::size_t kBlockFrames = 4096;

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

/// Name order as a person reads it: case aside first, then as written.
bool NameOrder(const fs::path& a, const fs::path& b) {
    const std::string la = Lower(a.filename().string()), lb = Lower(b.filename().string());
    // Names that differ only in case are compared as written, so the order does not depend on how
    // the folder was listed.
    return la != lb ? la < lb : a.filename() < b.filename();
}

std::string Named(const fs::path& file) {
    return file.filename().string();
}

/// "~" and "~/…" are the player's home, as in a shell.
fs::path Expanded(fs::path folder) {
    const std::string text = folder.string();
    const char* home = std::getenv("HOME");
    if (!home || (text != "~" && text.rfind("~/", 0) != 0)) return folder;
    // Skips the "~/": a path joined to home must be relative or it would replace home. The min
    // covers a bare "~", where substr(2) would throw. Something like "~name" was already returned
    // unchanged above.
    return fs::path(home) / text.substr(std::min<std::size_t>(text.size(), 2));
}
}  // namespace

// The state is looked at twice because a scan can find files of which none opens, and OpenNext
// then changes it.
MusicFolderStation::MusicFolderStation(fs::path folder) : folder_(Expanded(std::move(folder))) {
    Scan();
    if (state_ == State::Playing) OpenNext();
    if (state_ != State::Playing) Ended();
}

// Read calls this each time it is asked after the end, so the flag keeps the notice to one.
// Closing the track first puts its own "broke off" notice ahead of the final one.
void MusicFolderStation::Ended() {
    if (endedSaid_) return;
    endedSaid_ = true;
    CloseTrack();
    Notice(StateText(), "Radio: " + StateText());
}

MusicFolderStation::~MusicFolderStation() = default;

// Rebuilds the list from nothing and starts at its first track. The filesystem calls take error
// codes, so a folder that has vanished becomes a state and not an exception.
void MusicFolderStation::Scan() {
    tracks_.clear();
    next_ = 0;
    if (folder_.empty()) {
        state_ = State::NotSet;
        return;
    }
    std::error_code ec;
    const fs::file_status status = fs::status(folder_, ec);
    if (!fs::exists(status)) {
        state_ = State::Missing;
        return;
    }
    if (!fs::is_directory(status)) {
        state_ = State::NotAFolder;
        return;
    }
    // Two error codes are kept apart: ec ends the listing, while an entry whose kind cannot be
    // told is merely left out. Subfolders are not entered.
    for (fs::directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code kind;
        if (it->is_regular_file(kind) && AudioFileStream::HasSoundExtension(it->path()))
            tracks_.push_back(it->path());
    }
    // A listing that broke off halfway is dropped whole, so a partial list is not played as if it
    // were the folder.
    if (ec) {
        state_ = State::Unreadable;
        tracks_.clear();
        return;
    }
    std::sort(tracks_.begin(), tracks_.end(), NameOrder);
    state_ = tracks_.empty() ? State::NoMusic : State::Playing;
}

std::string MusicFolderStation::StateText() const {
    const std::string folder = folder_.string();
    switch (state_) {
        case State::NotSet:
            return "No music folder set: start the game with --music-folder DIR";
        case State::Missing:
            return "Music folder not found: " + folder;
        case State::NotAFolder:
            return "Not a folder: " + folder;
        case State::Unreadable:
            return "Music folder cannot be read: " + folder;
        case State::NoMusic:
            return "No Ogg Vorbis, FLAC or WAV files in " + folder;
        case State::NothingPlayable:
            return "No playable music in " + folder;
        case State::Playing:
            break;
    }
    return "Playing from " + folder;
}

void MusicFolderStation::Notice(const std::string& screen, const std::string& log) {
    notices_.push_back(screen);
    Debug::LogWarning("services", log);
}

// The swap leaves the queue empty, so each notice is handed out once.
std::vector<std::string> MusicFolderStation::TakeNotices() {
    std::vector<std::string> taken;
    taken.swap(notices_);
    return taken;
}

bool MusicFolderStation::TryOpen(const fs::path& file) {
    AudioFileStream::Opened opened = AudioFileStream::Open(file);
    if (!opened.stream) {
        // Remembered so that later rounds pass over the file without trying it or giving notice
        // again.
        failed_.insert(file);
        Notice("Skipped " + Named(file) + ": cannot be played",
               "Radio: skipped " + file.string() + ": " + opened.error);
        return false;
    }
    file_ = std::move(opened.stream);
    playing_ = file;
    title_ = file_->Title();
    // Source frames to advance per output frame: a file at half the output rate gives 0.5, so each
    // of its frames spans two output frames.
    step_ = static_cast<double>(file_->SampleRate()) / kSampleRate;
    source_.clear();
    at_ = 0.0;
    return true;
}

// Goes on from next_, passing over files that failed before. With three tracks all played, the
// first try rescans and takes track 0, the next two take tracks 1 and 2, and the fourth starts
// over with a fresh scan. If none has opened by then, the station gives up.
bool MusicFolderStation::OpenNext() {
    CloseTrack();
    // At most one whole round, plus the look at the folder when it starts over.
    for (std::size_t tried = 0; tried <= tracks_.size(); ++tried) {
        if (next_ >= tracks_.size()) {
            Scan();
            if (state_ != State::Playing) return false;
        }
        const fs::path file = tracks_[next_++];
        if (failed_.count(file) == 0 && TryOpen(file)) return true;
    }
    state_ = State::NothingPlayable;
    return false;
}

// The stream's error and the file's name are needed for the notice, so both are read before they
// are cleared. A track that simply ended has no error and closes silently.
void MusicFolderStation::CloseTrack() {
    if (file_ && !file_->Error().empty())
        Notice(Named(playing_) + " broke off: the rest cannot be played",
               "Radio: " + playing_.string() + " broke off: " + file_->Error());
    file_.reset();
    playing_.clear();
    title_.clear();
}

// Makes sure the frame at at_ and the one after it are both in source_, as Read blends the two.
// Returns false when the track has no more frames to give.
bool MusicFolderStation::FillSource() {
    while (at_ + 1.0 >= static_cast<double>(source_.size() / 2)) {
        const std::size_t have = source_.size() / 2;
        if (have > 1) {
            // Keep the last frame: the next output frame may lie between it and the next.
            source_.erase(source_.begin(), source_.end() - 2);
            // Moves the position along with the erased frames: with 4096 frames held and at_ at
            // 4095.25, 4095 are erased and at_ becomes 0.25, still a quarter past the kept frame.
            at_ -= static_cast<double>(have - 1);
        }
        const auto channels = static_cast<std::size_t>(file_->Channels());
        block_.resize(kBlockFrames * channels);
        const std::size_t got = file_->Read(block_);
        if (got == 0) return false;
        for (std::size_t i = 0; i < got; ++i) {
            const float left = block_[i * channels];
            source_.push_back(left);
            // Anything but stereo plays its first channel on both sides.
            source_.push_back(channels == 2 ? block_[i * 2 + 1] : left);
        }
    }
    return true;
}

// Returns fewer frames than asked for once the station has ended; the rest of out is left
// untouched.
std::size_t MusicFolderStation::Read(std::span<float> out) {
    const std::size_t frames = out.size() / 2;
    std::size_t written = 0;
    while (written < frames && state_ == State::Playing) {
        if (!file_ || !FillSource()) {
            if (!OpenNext()) break;
            // Back to the loop's test, so that FillSource loads the new track before it is
            // indexed.
            continue;
        }
        // Blends two neighbouring frames by the fraction of the position: at 10.25, three quarters
        // of frame 10 and one quarter of frame 11.
        const auto i = static_cast<std::size_t>(at_);
        const auto f = static_cast<float>(at_ - static_cast<double>(i));
        for (std::size_t c = 0; c < 2; ++c)
            out[written * 2 + c] = source_[i * 2 + c] * (1.0f - f) + source_[i * 2 + 2 + c] * f;
        at_ += step_;
        ++written;
    }
    if (state_ != State::Playing) Ended();
    return written;
}

// Falls back from the track's own title to its file name without extension, and to the state's
// text when nothing is open.
std::string MusicFolderStation::NowPlaying() const {
    if (state_ != State::Playing) return StateText();
    if (!title_.empty()) return title_;
    return playing_.empty() ? StateText() : playing_.stem().string();
}

fs::path MusicFolderStation::CurrentTrack() const {
    return playing_;
}
