/*
 * Simulates playback with a clock per voice. Play stores the clip's length, and Advance moves the
 * time forward, wraps loops and ends clips that have run out. Voice numbers are indices into
 * voices_, which never shrinks, so a number stays valid while others are destroyed.
 */
#include "platform/audio/detail/NullAudioBackend.h"

#include <cmath>

#include "platform/audio/AudioClip.h"

int NullAudioBackend::CreateVoice() {
    for (std::size_t i = 0; i < voices_.size(); ++i) {
        if (!voices_[i].used) {
            // Sets `used` and resets every other field, so nothing of the previous owner remains.
            voices_[i] = Voice{true};
            return static_cast<int>(i);
        }
    }
    voices_.push_back(Voice{true});
    return static_cast<int>(voices_.size() - 1);
}

// Ignores a number out of range, unlike the calls below, where at() throws.
void NullAudioBackend::DestroyVoice(int voice) {
    if (voice >= 0 && voice < static_cast<int>(voices_.size()))
        voices_[static_cast<std::size_t>(voice)] = Voice{};
}

void NullAudioBackend::Play(int voice, const AudioClip& clip, const VoiceParams& params) {
    Voice& v = voices_.at(static_cast<std::size_t>(voice));
    v.playing = clip.sampleCount() > 0;
    v.paused = false;
    v.time = 0.0f;
    v.length = clip.length();
    Update(voice, params);
}

void NullAudioBackend::Stop(int voice) {
    Voice& v = voices_.at(static_cast<std::size_t>(voice));
    v.playing = false;
    v.time = 0.0f;
}

void NullAudioBackend::SetPaused(int voice, bool paused) {
    voices_.at(static_cast<std::size_t>(voice)).paused = paused;
}

void NullAudioBackend::Update(int voice, const VoiceParams& params) {
    Voice& v = voices_.at(static_cast<std::size_t>(voice));
    v.loop = params.loop;
    v.pitch = params.pitch;
}

bool NullAudioBackend::IsPlaying(int voice) const {
    const Voice& v = voices_.at(static_cast<std::size_t>(voice));
    // A paused voice reports false but keeps `playing`, so it carries on from the same time when
    // resumed.
    return v.playing && !v.paused;
}

float NullAudioBackend::Time(int voice) const {
    return voices_.at(static_cast<std::size_t>(voice)).time;
}

void NullAudioBackend::Advance(float realSeconds) {
    for (Voice& v : voices_) {
        if (!v.used || !v.playing || v.paused) continue;
        // A negative pitch counts as 0: time stands still.
        v.time += realSeconds * std::max(v.pitch, 0.0f);
        if (v.time < v.length) continue;
        if (v.loop && v.length > 0.0f) {
            // Keeps the overshoot so that loops stay in time: 0.706 s in a 0.7 s clip becomes
            // 0.006 s.
            v.time = std::fmod(v.time, v.length);
        } else {
            v.playing = false;
            v.time = 0.0f;
        }
    }
}
