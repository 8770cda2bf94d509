/*
 * Turns bars rendered one at a time into a stream that can be read in pieces of any size. pending_
 * holds the current bar and the tail beyond it; Read hands out frames up to the bar's end, then
 * MakeBar slides the buffer on by one bar. The read position, the unheard count and the fade carry
 * over between calls.
 */
#include "services/radio/GeneratedStation.h"

#include <algorithm>
#include <cmath>

#include "services/radio/detail/RadioSynth.h"

// With firstBar 10 and one ringing bar, making starts at bar 9 and one bar of frames goes unheard;
// with firstBar 0 nothing does. unheard_ is worked out from bar_ and the beat fields, so it must
// stay declared after them.
GeneratedStation::GeneratedStation(std::uint64_t seed, const Shape& shape, long long firstBar)
    : seed_(seed),
      beatFrames_(RadioSynth::Frames(60.0f / shape.beatsPerMinute)),
      beatsPerBar_(shape.beatsPerBar),
      tailFrames_(RadioSynth::Frames(shape.tailSeconds)),
      level_(shape.level),
      bar_(std::max(firstBar - shape.ringingBars, 0LL)),
      unheard_(static_cast<std::size_t>(std::max(firstBar, 0LL) - bar_) * BarFrames()) {}

int GeneratedStation::SampleRate() const {
    return RadioSynth::kSampleRate;
}

float GeneratedStation::BeatSeconds() const {
    return static_cast<float>(beatFrames_) / static_cast<float>(RadioSynth::kSampleRate);
}

float GeneratedStation::BarSeconds() const {
    return BeatSeconds() * static_cast<float>(beatsPerBar_);
}

std::size_t GeneratedStation::FrameOfBeat(float beat) const {
    return static_cast<std::size_t>(std::max(beat, 0.0f) * static_cast<float>(beatFrames_));
}

std::string GeneratedStation::NowPlaying() const {
    return ProgrammeAt(bar_);
}

void GeneratedStation::MakeBar() {
    const std::size_t bar = BarFrames();
    if (started_) {
        // Drops the bar already read, which moves its tail to the front; the resize below adds
        // silence behind it for the new bar to ring into.
        pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(bar * 2));
        ++bar_;
    }
    started_ = true;
    pending_.resize((bar + tailFrames_) * 2, 0.0f);
    RenderBar(bar_, pending_);
    // Only the bar itself is mastered. The tail still has the next bar's notes to come and would
    // otherwise be processed twice.
    Master(std::span(pending_.data(), bar * 2));
    readAt_ = 0;
}

std::size_t GeneratedStation::Read(std::span<float> out) {
    // The skipped bars are rendered and mastered in full, so their tails and any state kept by
    // Master are in place for the first bar heard.
    while (unheard_ > 0) {
        if (!started_ || readAt_ == BarFrames()) MakeBar();
        const std::size_t n = std::min(unheard_, BarFrames() - readAt_);
        readAt_ += n;
        unheard_ -= n;
    }
    const std::size_t frames = out.size() / 2;
    const std::size_t fadeFrames = RadioSynth::Frames(kFadeInSeconds);
    std::size_t written = 0;
    while (written < frames) {
        if (!started_ || readAt_ == BarFrames()) MakeBar();
        const std::size_t n = std::min(frames - written, BarFrames() - readAt_);
        for (std::size_t i = 0; i < n * 2; ++i) {
            // Dividing i by 2 gives both channels of a frame the same gain. The run may pass the
            // end of the fade, hence the cap at 1 below.
            const float fade = faded_ < fadeFrames ? static_cast<float>(faded_ + i / 2) /
                                                         static_cast<float>(fadeFrames)
                                                   : 1.0f;
            out[written * 2 + i] = pending_[readAt_ * 2 + i] * std::min(fade, 1.0f);
        }
        faded_ = std::min(faded_ + n, fadeFrames);
        readAt_ += n;
        written += n;
    }
    return frames;
}

void GeneratedStation::Master(std::span<float> frames) {
    // Quiet passages pass as they are; peaks are rounded off below 1.
    for (float& s : frames)
        s = std::tanh(s * level_);
}
