/*
 * Builds sound clips, each with an id from an atomic process-wide counter that starts at 1. The
 * samples are limited once, on construction, and cannot be changed through the class afterwards.
 */
#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <atomic>

#include "platform/runtime/Assert.h"

namespace {
std::uint64_t NextClipId() {
    static std::atomic<std::uint64_t> next{1};
    return next++;
}
}  // namespace

AudioClip::AudioClip(std::string clipName, std::vector<float> samples, int sampleRate)
    : name_(std::move(clipName)),
      samples_(std::move(samples)),
      sampleRate_(sampleRate),
      id_(NextClipId()) {
    CITYBUS_ASSERT(sampleRate_ >= 8000 && sampleRate_ <= 96000,
                   "clip sample rates are 8000…96000 Hz");
    // Brings stray samples into range: 1.7 becomes 1.
    for (float& s : samples_)
        s = std::clamp(s, -1.0f, 1.0f);
}

std::shared_ptr<const AudioClip> AudioClip::Create(std::string clipName, std::vector<float> samples,
                                                   int sampleRate) {
    return std::make_shared<const AudioClip>(std::move(clipName), std::move(samples), sampleRate);
}

// 22050 samples at 44100 Hz give 0.5 seconds.
float AudioClip::length() const {
    return static_cast<float>(samples_.size()) / static_cast<float>(sampleRate_);
}
