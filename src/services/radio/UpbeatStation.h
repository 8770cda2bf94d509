#pragma once
#include <array>
#include <cstdint>

#include "services/radio/GeneratedStation.h"

/// The upbeat station: four-to-the-floor pop at kBeatsPerMinute with a
/// plucked bass, organ stabs on the off-beats and a square lead singing a
/// two-bar tune in the chorus.
///
/// Songs of kBarsPerSong bars, a chord a bar: an intro of drums and bass,
/// a verse, a chorus with the tune, a verse again and a break with a snare
/// fill. Each song draws its key, progression, bass line and tune from the
/// station's seed and its number.
class UpbeatStation : public GeneratedStation {
public:
    static constexpr float kBeatsPerMinute = 122.0f;
    static constexpr int kBeatsPerBar = 4;
    static constexpr int kBarsPerSong = 32;
    /// Eighths of the tune: two bars.
    static constexpr int kTuneSteps = 16;

    UpbeatStation(std::uint64_t seed, long long firstBar);

protected:
    void RenderBar(long long bar, std::span<float> mix) override;
    std::string ProgrammeAt(long long bar) const override;

private:
    enum class Section { Intro, Verse, Chorus, Break };
    struct Song {
        int root = 40;
        bool minor = true;
        int progression = 0;
        /// The bass's eighths: semitones over the chord's root, or −1 for a rest.
        std::array<int, 8> bass{};
        /// The tune's eighths: a step of the pentatonic scale, −1 a rest,
        /// −2 the note before held on.
        std::array<int, kTuneSteps> tune{};
    };
    Song SongOf(long long song) const;
    static Section SectionOf(int barInSong);
    void Drums(Section section, long long bar, int barInSong, std::span<float> mix) const;
    void Bass(const Song& song, int chordRoot, std::span<float> mix) const;
    void Stabs(const Song& song, const std::array<int, 4>& chord, long long bar,
               std::span<float> mix) const;
    void Tune(const Song& song, int barInSong, std::span<float> mix) const;
};
