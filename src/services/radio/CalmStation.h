#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "services/radio/GeneratedStation.h"

/// The calm station: slow seventh chords on a soft pad over a round bass,
/// an electric piano picking out the chords' notes, and a wide echo.
///
/// Songs of kBarsPerSong bars; each song takes its key, its progression
/// (a chord every kBarsPerChord bars), its brightness and how busy its
/// piano is from the station's seed and its number.
class CalmStation : public GeneratedStation {
public:
    static constexpr float kBeatsPerMinute = 72.0f;
    static constexpr int kBeatsPerBar = 4;
    static constexpr int kBarsPerSong = 16;
    static constexpr int kBarsPerChord = 2;

    CalmStation(std::uint64_t seed, long long firstBar);

protected:
    void RenderBar(long long bar, std::span<float> mix) override;
    std::string ProgrammeAt(long long bar) const override;
    void Master(std::span<float> frames) override;

private:
    struct Song {
        int root = 50;
        bool minor = false;
        int progression = 0;
        float brightness = 0.3f;
        float busy = 0.5f;
    };
    Song SongOf(long long song) const;
    void Chords(const Song& song, long long bar, std::span<float> mix) const;
    void Piano(const Song& song, long long bar, std::span<float> mix) const;

    /// The echo's lines, left and right, and where they stand.
    std::vector<float> echoLeft_, echoRight_;
    std::size_t echoAt_ = 0;
};
