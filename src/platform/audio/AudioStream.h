#pragma once
#include <cstddef>
#include <span>

/// Sound made or read while it plays, for what is too long to keep as a
/// clip: the radio's stations and the player's own music files. A voice
/// that plays a stream (`AudioSource::PlayStream`) asks it for the next
/// samples a little ahead of the listener, a quarter of a second at a time,
/// from the audio system's end of frame on the main thread.
///
/// Samples are interleaved frames of `Channels()` samples (1 mono, 2 left
/// and right) in −1…1 at `SampleRate()` per second; both stay the same for
/// the stream's life.
class AudioStream {
public:
    virtual ~AudioStream() = default;

    virtual int SampleRate() const = 0;
    /// 1 or 2.
    virtual int Channels() const = 0;
    /// Fills `out` (a whole number of frames) with the next frames; returns
    /// how many frames it wrote. Fewer than `out` holds only at the stream's
    /// end, and 0 from then on.
    virtual std::size_t Read(std::span<float> out) = 0;
};
