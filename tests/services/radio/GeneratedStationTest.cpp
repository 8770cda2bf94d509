// The game's own stations: each an endless stream that is the same for the
// same seed and moment and another for another seed, at a radio's loudness
// without clipping, heard at once whenever it is tuned in, and each of its
// own kind: the calm station smooth and low, the upbeat one pulsing with
// its drums, the news a voice above a light bed.
#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "services/radio/CalmStation.h"
#include "services/radio/NewsStation.h"
#include "services/radio/RadioProgramme.h"
#include "services/radio/SingleRadioStation.h"
#include "services/radio/UpbeatStation.h"

namespace {

using Style = SingleRadioStation::Style;

std::shared_ptr<RadioProgramme> Tuned(Style style, std::uint64_t seed, double onAirSeconds) {
    SingleRadioStation station;
    station.style = style;
    station.seed = seed;
    return station.Tune(onAirSeconds, "");
}

/// `seconds` of the stream, mixed to mono.
std::vector<float> Heard(RadioProgramme& programme, double seconds) {
    const auto frames = static_cast<std::size_t>(seconds * programme.SampleRate());
    std::vector<float> stereo(frames * 2);
    EXPECT_EQ(programme.Read(stereo), frames) << "endless: every read is filled";
    std::vector<float> mono(frames);
    for (std::size_t i = 0; i < frames; ++i)
        mono[i] = 0.5f * (stereo[i * 2] + stereo[i * 2 + 1]);
    return mono;
}

double Rms(const std::vector<float>& s, std::size_t from = 0, std::size_t to = 0) {
    to = to ? to : s.size();
    double sum = 0.0;
    for (std::size_t i = from; i < to; ++i)
        sum += static_cast<double>(s[i]) * s[i];
    return to > from ? std::sqrt(sum / static_cast<double>(to - from)) : 0.0;
}

/// How the sound's loudness moves: the spread of 20 ms loudness over its mean.
double Pulse(const std::vector<float>& s, int rate) {
    const auto window = static_cast<std::size_t>(rate / 50);
    std::vector<double> levels;
    for (std::size_t at = 0; at + window <= s.size(); at += window)
        levels.push_back(Rms(s, at, at + window));
    double mean = 0.0, spread = 0.0;
    for (double l : levels)
        mean += l / static_cast<double>(levels.size());
    for (double l : levels)
        spread += (l - mean) * (l - mean) / static_cast<double>(levels.size());
    return mean > 0.0 ? std::sqrt(spread) / mean : 0.0;
}

/// The bass's share of the sound: what lies below about 200 Hz against what
/// lies above about 300 Hz (cascaded one-pole filters).
double BassShare(const std::vector<float>& s, int rate) {
    const auto pole = [rate](float hz) {
        return 1.0f - std::exp(-6.2831853f * hz / static_cast<float>(rate));
    };
    const float lowPole = pole(200.0f), highPole = pole(300.0f);
    float low[4] = {0, 0, 0, 0}, rest[2] = {0, 0};
    double lows = 0.0, highs = 0.0;
    for (float x : s) {
        float v = x;
        for (float& y : low)
            v = y += lowPole * (v - y);
        float h = x;
        for (float& y : rest) {
            y += highPole * (h - y);
            h -= y;
        }
        lows += static_cast<double>(v) * v;
        highs += static_cast<double>(h) * h;
    }
    return std::sqrt(lows) / (std::sqrt(lows) + std::sqrt(highs));
}

const Style kStyles[] = {Style::Calm, Style::Upbeat, Style::News};

const char* NameOf(Style style) {
    return SingleRadioStation::StyleNames()[static_cast<std::size_t>(style)].c_str();
}

TEST(GeneratedStationTest, TheSameSeedAndMomentGiveTheSameMusicAnotherSeedOther) {
    for (Style style : kStyles) {
        SCOPED_TRACE(NameOf(style));
        const auto once = Tuned(style, 41, 250.0), again = Tuned(style, 41, 250.0),
                   other = Tuned(style, 42, 250.0);
        const std::vector<float> a = Heard(*once, 2.0), b = Heard(*again, 2.0),
                                 c = Heard(*other, 2.0);
        EXPECT_EQ(a, b);
        EXPECT_NE(a, c);
        EXPECT_EQ(once->NowPlaying(), again->NowPlaying());
    }
}

TEST(GeneratedStationTest, EachStationIsAtARadiosLoudnessAndHeardAtOnceWheneverTuned) {
    for (Style style : kStyles) {
        for (double onAir : {1.3, 2.7, 3600.0}) {
            SCOPED_TRACE(std::string(NameOf(style)) + " at " + std::to_string(onAir) + " s");
            const auto programme = Tuned(style, 1187, onAir);
            const std::vector<float> s = Heard(*programme, 3.0);
            const int rate = programme->SampleRate();
            EXPECT_GT(Rms(s, 0, static_cast<std::size_t>(rate)), 0.02) << "the first second";
            EXPECT_GT(Rms(s), 0.06);
            EXPECT_LT(Rms(s), 0.3);
            const float peak = *std::max_element(
                s.begin(), s.end(), [](float x, float y) { return std::fabs(x) < std::fabs(y); });
            EXPECT_LT(std::fabs(peak), 1.0f);
        }
    }
}

TEST(GeneratedStationTest, TunedInMidSongItSoundsAsToSomeoneWhoHadBeenListening) {
    // Bar 181 is the second bar of a calm chord, the news's fourth of its
    // drone, the upbeat's chorus: what rings from the bars before is there.
    constexpr long long kTunedAt = 181, kListeningFrom = 177;
    struct Case {
        const char* style;
        std::function<std::unique_ptr<GeneratedStation>(long long bar)> make;
    };
    const Case cases[] = {
        {"calm", [](long long bar) { return std::make_unique<CalmStation>(9, bar); }},
        {"upbeat", [](long long bar) { return std::make_unique<UpbeatStation>(9, bar); }},
        {"news", [](long long bar) { return std::make_unique<NewsStation>(9, bar); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        const auto tuned = c.make(kTunedAt), listening = c.make(kListeningFrom);
        const auto barFrames = static_cast<std::size_t>(
            std::lround(listening->BarSeconds() * listening->SampleRate()));
        std::vector<float> before((kTunedAt - kListeningFrom) * barFrames * 2);
        listening->Read(before);
        ASSERT_EQ(listening->Bar(), kTunedAt - 1);
        // After the fade-in: a second and a half from the bar's start.
        const std::vector<float> a = Heard(*tuned, 2.5), b = Heard(*listening, 2.5);
        const std::size_t from = static_cast<std::size_t>(tuned->SampleRate());
        std::vector<float> difference(a.size() - from);
        for (std::size_t i = from; i < a.size(); ++i)
            difference[i - from] = a[i] - b[i];
        EXPECT_LT(Rms(difference), 0.25 * Rms(b, from))
            << Rms(difference) << " of " << Rms(b, from);
    }
}

TEST(GeneratedStationTest, EachStyleSoundsLikeItsKind) {
    struct Measured {
        double pulse;
        double bass;
    };
    std::vector<Measured> m;
    for (Style style : kStyles) {
        const auto programme = Tuned(style, 733, 90.0);
        const std::vector<float> s = Heard(*programme, 12.0);
        m.push_back({Pulse(s, programme->SampleRate()), BassShare(s, programme->SampleRate())});
    }
    const Measured calm = m[0], upbeat = m[1], news = m[2];
    EXPECT_GT(upbeat.pulse, 2.0 * calm.pulse) << "drums against pads";
    EXPECT_GT(news.pulse, 2.0 * calm.pulse) << "words and breaths against pads";
    EXPECT_GT(upbeat.bass, 1.5 * news.bass) << "kick and bass against a voice";
    EXPECT_GT(calm.bass, 1.2 * news.bass) << "pads and bass against a voice";
}

TEST(GeneratedStationTest, SongsChangeTheirNamesAsTheyChange) {
    // Tuned in two seconds before a song of the calm station ends (its
    // songs are 16 bars at 72 beats a minute, the seed puts it 5 s on).
    constexpr double kSongSeconds = 16 * 4 * 60.0 / 72.0;
    const auto programme = Tuned(Style::Calm, 5, kSongSeconds - 5.0 - 2.0);
    std::vector<std::string> names{programme->NowPlaying()};
    for (int second = 0; second < 4; ++second) {
        Heard(*programme, 1.0);
        if (programme->NowPlaying() != names.back()) names.push_back(programme->NowPlaying());
    }
    EXPECT_EQ(names.size(), 2u) << "the song ending and the next";
    for (const std::string& name : names)
        EXPECT_NE(name.find(" - "), std::string::npos) << name << ": a title and an artist";
}

}  // namespace
