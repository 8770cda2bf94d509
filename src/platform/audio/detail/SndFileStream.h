#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "platform/audio/AudioFileStream.h"

struct sf_private_tag;

/// `AudioFileStream` on libsndfile: decodes a block of frames on each read,
/// mixing files of more than two channels down to mono.
class SndFileStream : public AudioFileStream {
public:
    /// Takes an open libsndfile handle and what its header said.
    SndFileStream(sf_private_tag* file, int fileChannels, int sampleRate, long long frames);
    ~SndFileStream() override;
    SndFileStream(const SndFileStream&) = delete;
    SndFileStream& operator=(const SndFileStream&) = delete;

    static Opened Open(const std::filesystem::path& path);
    static bool Write(const std::filesystem::path& path, Kind kind, std::span<const float> samples,
                      int channels, int sampleRate, std::string& error);

    int SampleRate() const override { return sampleRate_; }
    int Channels() const override { return fileChannels_ > 2 ? 1 : fileChannels_; }
    std::size_t Read(std::span<float> out) override;
    double LengthSeconds() const override;
    std::string Title() const override;
    std::string Error() const override { return error_; }

private:
    std::size_t ReadMixedDown(std::span<float> out);

    sf_private_tag* file_;
    int fileChannels_;
    int sampleRate_;
    long long frames_;
    bool ended_ = false;
    std::string error_;
    std::vector<float> wide_;
};
