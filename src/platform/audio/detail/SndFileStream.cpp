/*
 * Reads and writes sound files with libsndfile. `Open` checks the header and hands the handle to a
 * stream object, which closes it when destroyed. `Read` gives interleaved floats until a read
 * comes up short, which sets `ended_` for good; `error_` then tells a decoding failure from a
 * plain end. Files with one or two channels pass through as they are, wider ones by way of
 * `ReadMixedDown`.
 */
#include "platform/audio/detail/SndFileStream.h"

#include <algorithm>

#include <sndfile.h>

namespace {
/// The rates a voice plays; a header outside them is a broken file.
constexpr int kLowestRate = 8000;
constexpr int kHighestRate = 192000;
/// Channels a file may have before it is taken for a broken one.
constexpr int kMostChannels = 16;

// A null `file` asks for the reason the last open failed, when there is no handle to ask.
std::string LastError(SNDFILE* file) {
    const char* text = sf_strerror(file);
    return text ? text : "unknown error";
}

int FormatOf(AudioFileStream::Kind kind) {
    switch (kind) {
        case AudioFileStream::Kind::Wav:
            return SF_FORMAT_WAV | SF_FORMAT_PCM_16;
        case AudioFileStream::Kind::Flac:
            return SF_FORMAT_FLAC | SF_FORMAT_PCM_16;
        case AudioFileStream::Kind::OggVorbis:
            return SF_FORMAT_OGG | SF_FORMAT_VORBIS;
    }
    return SF_FORMAT_WAV | SF_FORMAT_PCM_16;
}
}  // namespace

// The object owns `file` from here on, hence no copying.
SndFileStream::SndFileStream(SNDFILE* file, int fileChannels, int sampleRate, long long frames)
    : file_(file), fileChannels_(fileChannels), sampleRate_(sampleRate), frames_(frames) {}

SndFileStream::~SndFileStream() {
    sf_close(file_);
}

AudioFileStream::Opened SndFileStream::Open(const std::filesystem::path& path) {
    Opened opened;
    SF_INFO info{};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    if (!file) {
        opened.error = LastError(nullptr);
        return opened;
    }
    // Besides refusing broken files, this keeps channels and rate above zero for the divisions in
    // `Read`, `ReadMixedDown` and `LengthSeconds`.
    if (info.channels < 1 || info.channels > kMostChannels || info.samplerate < kLowestRate ||
        info.samplerate > kHighestRate) {
        opened.error = "its header gives " + std::to_string(info.channels) + " channels at " +
                       std::to_string(info.samplerate) + " Hz";
        // No stream object owns the handle yet, so it is closed by hand.
        sf_close(file);
        return opened;
    }
    opened.stream =
        std::make_unique<SndFileStream>(file, info.channels, info.samplerate, info.frames);
    return opened;
}

bool SndFileStream::Write(const std::filesystem::path& path, Kind kind,
                          std::span<const float> samples, int channels, int sampleRate,
                          std::string& error) {
    SF_INFO info{};
    info.channels = channels;
    info.samplerate = sampleRate;
    info.format = FormatOf(kind);
    if (channels < 1 || !sf_format_check(&info)) {
        error = "libsndfile cannot write that kind of file";
        return false;
    }
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    if (!file) {
        error = LastError(nullptr);
        return false;
    }
    // Samples that do not fill a whole frame are left out: 7 samples in stereo make 3 frames.
    const sf_count_t frames = static_cast<sf_count_t>(samples.size()) / channels;
    const bool written = sf_writef_float(file, samples.data(), frames) == frames;
    // The reason has to be fetched while the handle is still open.
    if (!written) error = LastError(file);
    sf_close(file);
    return written;
}

std::size_t SndFileStream::Read(std::span<float> out) {
    if (ended_) return 0;
    const std::size_t got =
        fileChannels_ > 2
            ? ReadMixedDown(out)
            : static_cast<std::size_t>(sf_readf_float(
                  file_, out.data(), static_cast<sf_count_t>(out.size()) / fileChannels_));
    // Counted in frames as the caller sees them: room for 22050 floats is 11025 stereo frames, but
    // 22050 frames of a six-channel file mixed to mono.
    const std::size_t wanted = out.size() / static_cast<std::size_t>(Channels());
    if (got < wanted) {
        ended_ = true;
        if (sf_error(file_) != SF_ERR_NO_ERROR) error_ = LastError(file_);
    }
    return got;
}

std::size_t SndFileStream::ReadMixedDown(std::span<float> out) {
    // Each mono frame in `out` needs a full frame of the file, so six channels take six times the
    // room.
    wide_.resize(out.size() * static_cast<std::size_t>(fileChannels_));
    const sf_count_t got = sf_readf_float(file_, wide_.data(), static_cast<sf_count_t>(out.size()));
    // An average keeps the mix within the range of its channels: 0.6 on one of six, the others
    // silent, gives 0.1.
    const float share = 1.0f / static_cast<float>(fileChannels_);
    for (sf_count_t frame = 0; frame < got; ++frame) {
        float sum = 0.0f;
        for (int c = 0; c < fileChannels_; ++c)
            sum += wide_[static_cast<std::size_t>(frame * fileChannels_ + c)];
        out[static_cast<std::size_t>(frame)] = sum * share;
    }
    return static_cast<std::size_t>(std::max<sf_count_t>(got, 0));
}

double SndFileStream::LengthSeconds() const {
    return static_cast<double>(frames_) / static_cast<double>(sampleRate_);
}

std::string SndFileStream::Title() const {
    const char* title = sf_get_string(file_, SF_STR_TITLE);
    return title ? title : "";
}
