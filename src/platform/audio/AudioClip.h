#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

/// A sound: mono samples in −1…1 at `sampleRate` per second. The game's
/// clips are synthesised at start-up (ClipSynthesizer), so the repository
/// carries no sound files. Clips are shared (`std::shared_ptr<const
/// AudioClip>`) by the sources and sound groups that play them.
class AudioClip {
public:
    AudioClip(std::string clipName, std::vector<float> samples, int sampleRate);

    static std::shared_ptr<const AudioClip> Create(std::string clipName, std::vector<float> samples,
                                                   int sampleRate);

    const std::string& name() const { return name_; }
    const std::vector<float>& samples() const { return samples_; }
    int sampleRate() const { return sampleRate_; }
    int sampleCount() const { return static_cast<int>(samples_.size()); }
    /// Seconds at pitch 1.
    float length() const;
    /// Process-unique identity (the back ends' buffer caches key on it).
    std::uint64_t Id() const { return id_; }

private:
    std::string name_;
    std::vector<float> samples_;
    int sampleRate_;
    std::uint64_t id_;
};
