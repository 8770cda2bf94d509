#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "services/radio/RadioProgramme.h"

/// A station whose music the game makes as it plays, a bar at a time.
///
/// How it works: each bar is made from the station's seed and the bar's
/// number alone (`RenderBar`), added whole into a buffer that holds the bar
/// and the tail its notes ring into, so a bar sounds the same on every run
/// and a station can be tuned in at any bar (`firstBar`: the radio starts
/// each station where its broadcast stands). Once a bar is complete (the
/// bar before it has added its tails) `Master` runs over it, then it is
/// read out. Tuned in, a station makes the bars before `firstBar` whose
/// notes may still sound (`ringingBars`) unheard, so a chord struck before
/// rings from the first moment; the first bar heard fades in.
/// Endless: `Read` always fills.
/// Stereo at the synthesiser's rate.
class GeneratedStation : public RadioProgramme {
public:
    /// The first bar read rises from silence over this long, seconds.
    static constexpr float kFadeInSeconds = 0.3f;

    int SampleRate() const override;
    int Channels() const override { return 2; }
    std::size_t Read(std::span<float> out) override;
    std::string NowPlaying() const override;

    /// The bar being read.
    long long Bar() const { return bar_; }
    float BarSeconds() const;

protected:
    /// How a station is made.
    struct Shape {
        float beatsPerMinute = 120.0f;
        int beatsPerBar = 4;
        /// How long the notes of a bar may ring past its end, seconds.
        float tailSeconds = 2.0f;
        /// Bars a note struck may last into: those made unheard when tuned in.
        int ringingBars = 1;
        /// The station's loudness before its soft clip (the stations stand
        /// at about the same loudness).
        float level = 1.0f;
    };

    GeneratedStation(std::uint64_t seed, const Shape& shape, long long firstBar);

    /// Adds the notes of `bar` into `mix`, whose frame 0 is the bar's start
    /// (interleaved stereo, the bar and its tail).
    virtual void RenderBar(long long bar, std::span<float> mix) = 0;
    /// What is on during `bar`.
    virtual std::string ProgrammeAt(long long bar) const = 0;
    /// Runs over each bar once it is complete, in order (an echo, a
    /// limiter); by default the station's level and a soft clip.
    virtual void Master(std::span<float> frames);

    std::uint64_t Seed() const { return seed_; }
    std::size_t BeatFrames() const { return beatFrames_; }
    std::size_t BarFrames() const { return beatFrames_ * static_cast<std::size_t>(beatsPerBar_); }
    /// The frame of a beat (fractions for the beat's parts) from the bar's start.
    std::size_t FrameOfBeat(float beat) const;
    float BeatSeconds() const;

private:
    void MakeBar();

    std::uint64_t seed_;
    std::size_t beatFrames_;
    int beatsPerBar_;
    std::size_t tailFrames_;
    float level_;
    long long bar_;
    bool started_ = false;
    std::size_t readAt_ = 0;
    /// Frames made before the first one heard.
    std::size_t unheard_ = 0;
    std::size_t faded_ = 0;
    std::vector<float> pending_;
};
