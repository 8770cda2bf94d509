#pragma once
#include <cstdint>

#include "services/radio/GeneratedStation.h"

/// The news station: the station's jingle, then a newsreader (a voice
/// through the resonances of vowels: it sounds like speech, though no word
/// is said) over a soft ticking bed, topic after topic; every
/// kPipsEveryBlocks blocks end on the time signal's pips.
///
/// Blocks of kBarsPerBlock bars: the jingle (bar 0, the same every time:
/// it is the station's), the reading from the middle of bar 1, a closing
/// sting or the pips at the end. Two readers take turns, a block each.
class NewsStation : public GeneratedStation {
public:
    static constexpr float kBeatsPerMinute = 120.0f;
    static constexpr int kBeatsPerBar = 4;
    static constexpr int kBarsPerBlock = 16;
    static constexpr int kPipsEveryBlocks = 4;

    NewsStation(std::uint64_t seed, long long firstBar);

protected:
    void RenderBar(long long bar, std::span<float> mix) override;
    std::string ProgrammeAt(long long bar) const override;

private:
    /// The jingle's key, the same for the station's life.
    int JingleRoot() const;
    bool HasPips(long long block) const;
    void Jingle(std::span<float> mix) const;
    void Sting(std::span<float> mix) const;
    void Pips(int barOfPips, std::span<float> mix) const;
    void Bed(long long bar, std::span<float> mix) const;
    /// The reader's words from `fromBeat` to the bar's end.
    void Reading(long long bar, float fromBeat, std::span<float> mix) const;
};
