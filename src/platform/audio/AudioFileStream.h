#pragma once
#include <filesystem>
#include <memory>
#include <span>
#include <string>

#include "platform/audio/AudioStream.h"

/// A sound file read as it plays: Ogg Vorbis, FLAC or WAV (through
/// libsndfile, which nothing outside this folder sees). Only a quarter of
/// a second or so is decoded at a time, so a long track costs no memory.
/// Files of more than two channels are mixed down to mono.
///
///     AudioFileStream::Opened opened = AudioFileStream::Open(path);
///     if (!opened.stream) Debug::LogWarning(path.string() + ": " + opened.error);
///
/// A file that breaks off while it plays ends there (`Read` returns fewer
/// frames, then 0); `Error()` then says why.
class AudioFileStream : public AudioStream {
public:
    struct Opened {
        std::unique_ptr<AudioFileStream> stream;
        /// Why there is no stream ("not a sound file libsndfile knows", "cannot
        /// be opened: No such file or directory", …).
        std::string error;
    };

    /// The kinds of file `Write` makes, by their usual extension.
    enum class Kind { Wav, Flac, OggVorbis };

    /// Opens `path` and reads its header; nothing is decoded yet.
    static Opened Open(const std::filesystem::path& path);
    /// Whether the name ends like a sound file the game plays (".ogg",
    /// ".oga", ".flac", ".wav", any case).
    static bool HasSoundExtension(const std::filesystem::path& path);
    /// Writes interleaved `samples` (−1…1) as a 16-bit file of `kind`
    /// (Vorbis at its default quality); false with `error` set when it
    /// cannot. For tools and tests that make sound files.
    static bool Write(const std::filesystem::path& path, Kind kind, std::span<const float> samples,
                      int channels, int sampleRate, std::string& error);

    /// The file's length in seconds, as its header gives it.
    virtual double LengthSeconds() const = 0;
    /// The file's title tag, or "" without one.
    virtual std::string Title() const = 0;
    /// Why the stream ended early, or "" while it is well.
    virtual std::string Error() const = 0;
};
