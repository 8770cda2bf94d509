/*
 * Keeps the enabled listeners in the order they were enabled. The front one is active, so when it
 * is disabled or destroyed the next in line takes over.
 */
#include "platform/audio/AudioListener.h"

#include <algorithm>
#include <vector>

namespace {
std::vector<AudioListener*>& Enabled() {
    static std::vector<AudioListener*> listeners;
    return listeners;
}
}  // namespace

AudioListener::AudioListener() = default;

AudioListener::~AudioListener() {
    std::erase(Enabled(), this);
}

AudioListener* AudioListener::Active() {
    return Enabled().empty() ? nullptr : Enabled().front();
}

void AudioListener::OnEnable() {
    Enabled().push_back(this);
}

void AudioListener::OnDisable() {
    std::erase(Enabled(), this);
}
