/*
 * Keeps time for voices without making any sound. Play and PlayStream start a voice, and Advance
 * then moves every running one on: clips by adding up seconds, streams by reading and discarding
 * the frames that would have been heard. A voice's number is its index in voices_, which every
 * call shares.
 */
#include "platform/audio/detail/NullAudioBackend.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioStream.h"

namespace {
/// Frames read from a stream at a time.
constexpr std::size_t kReadFrames = 4096;
}  // namespace

int NullAudioBackend::CreateVoice() {
    Voice fresh;
    fresh.used = true;
    // The first free slot is used again, so numbers stay small: with 0, 1 and 2 in use, destroying
    // 1 makes the next voice 1. An old number may therefore come to mean a new voice.
    for (std::size_t i = 0; i < voices_.size(); ++i) {
        if (!voices_[i].used) {
            voices_[i] = fresh;
            return static_cast<int>(i);
        }
    }
    voices_.push_back(fresh);
    return static_cast<int>(voices_.size() - 1);
}

void NullAudioBackend::DestroyVoice(int voice) {
    // A number out of range is ignored here, while the other calls throw through at(). The reset
    // also lets go of the stream.
    if (voice >= 0 && voice < static_cast<int>(voices_.size()))
        voices_[static_cast<std::size_t>(voice)] = Voice{};
}

void NullAudioBackend::Play(int voice, const AudioClip& clip, const VoiceParams& params) {
    Voice& v = voices_.at(static_cast<std::size_t>(voice));
    v.stream = nullptr;
    // An empty clip never starts, even when it is set to loop.
    v.playing = clip.sampleCount() > 0;
    v.paused = false;
    v.time = 0.0f;
    v.length = clip.length();
    Update(voice, params);
}

void NullAudioBackend::PlayStream(int voice, std::shared_ptr<AudioStream> stream,
                                  const VoiceParams& params) {
    Voice& v = voices_.at(static_cast<std::size_t>(voice));
    // Must come before the move below, which leaves `stream` null.
    v.playing = stream != nullptr;
    v.paused = false;
    v.time = 0.0f;
    v.length = 0.0f;
    v.framesDue = 0.0;
    v.stream = std::move(stream);
    Update(voice, params);
}

void NullAudioBackend::Stop(int voice) {
    Voice& v = voices_.at(static_cast<std::size_t>(voice));
    v.playing = false;
    v.time = 0.0f;
    v.stream = nullptr;
}

void NullAudioBackend::SetPaused(int voice, bool paused) {
    voices_.at(static_cast<std::size_t>(voice)).paused = paused;
}

void NullAudioBackend::Update(int voice, const VoiceParams& params) {
    Voice& v = voices_.at(static_cast<std::size_t>(voice));
    // Only loop and pitch affect the passing of time; gain and position are not used.
    v.loop = params.loop;
    v.pitch = params.pitch;
}

bool NullAudioBackend::IsPlaying(int voice) const {
    const Voice& v = voices_.at(static_cast<std::size_t>(voice));
    // A paused voice reports false but keeps its time, and goes on from there once resumed.
    return v.playing && !v.paused;
}

float NullAudioBackend::Time(int voice) const {
    return voices_.at(static_cast<std::size_t>(voice)).time;
}

void NullAudioBackend::Advance(float realSeconds) {
    for (Voice& v : voices_) {
        if (!v.used || !v.playing || v.paused) continue;
        if (v.stream) {
            v.playing = AdvanceStream(v, realSeconds);
            continue;
        }
        // A negative pitch counts as 0, so the clip stands still instead of running backwards.
        v.time += realSeconds * std::max(v.pitch, 0.0f);
        if (v.time < v.length) continue;
        if (v.loop && v.length > 0.0f) {
            // The remainder keeps the beat over long steps: 2.0 s into a 0.95 s loop becomes 0.1
            // s. The length test above avoids a remainder by zero.
            v.time = std::fmod(v.time, v.length);
        } else {
            v.playing = false;
            v.time = 0.0f;
        }
    }
}

bool NullAudioBackend::AdvanceStream(Voice& v, float realSeconds) {
    AudioStream& stream = *v.stream;
    const auto channels = static_cast<std::size_t>(stream.Channels());
    v.framesDue += static_cast<double>(realSeconds) * stream.SampleRate();
    auto frames = static_cast<std::size_t>(v.framesDue);
    // Carries the part frame over so that short steps do not fall behind: 0.016 s at 44100 Hz is
    // 705.6 frames, so 705 are read now and 706 next time.
    v.framesDue -= static_cast<double>(frames);
    dropped_.resize(kReadFrames * channels);
    while (frames > 0) {
        const std::size_t asked = std::min(frames, kReadFrames);
        const std::size_t got = stream.Read(std::span(dropped_.data(), asked * channels));
        v.time += static_cast<float>(got) / static_cast<float>(stream.SampleRate());
        // Fewer frames than asked for means the stream has ended. One that ends exactly on a full
        // read is noticed at the next read.
        if (got < asked) {
            v.stream = nullptr;
            return false;
        }
        frames -= asked;
    }
    return true;
}
