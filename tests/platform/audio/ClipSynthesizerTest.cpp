/*
 * Measures the synthesized game clips by their samples, not by ear: loudness, peak level, length
 * and, for loops, how well the end meets the start. Clips are fetched by name from GameSounds, so
 * a new name in its list is checked automatically, whereas a new loop has to be added to the seam
 * test by hand.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "platform/audio/AudioClip.h"
#include "platform/audio/ClipSynthesizer.h"
#include "platform/audio/GameSounds.h"

namespace {

// Sums in double to keep precision over long clips. The divisor is at least 1, so an empty clip
// yields 0 and not 0/0.
float Rms(const std::vector<float>& s) {
    double sum = 0.0;
    for (float v : s)
        sum += static_cast<double>(v) * v;
    return static_cast<float>(
        std::sqrt(sum / static_cast<double>(std::max<std::size_t>(s.size(), 1))));
}

TEST(ClipSynthesizerTest, EveryGameClipIsAudibleAndInRange) {
    for (const std::string& name : GameSounds::ClipNames()) {
        const auto clip = GameSounds::Clip(name);
        ASSERT_TRUE(clip) << name;
        EXPECT_EQ(clip->name(), name);
        EXPECT_EQ(clip->sampleRate(), ClipSynthesizer::kSampleRate);
        EXPECT_GT(clip->length(), 0.04f) << name;
        EXPECT_LT(clip->length(), 10.0f) << name;
        EXPECT_GT(Rms(clip->samples()), 0.02f) << name << " is silent";
        // ASSERT stops at the first sample out of range; EXPECT could print thousands of failures
        // for one clip.
        for (float v : clip->samples())
            ASSERT_LE(std::abs(v), 1.0f) << name;
    }
    EXPECT_EQ(GameSounds::Clip("NoSuchSound"), nullptr);
    EXPECT_EQ(GameSounds::Clip("Horn").get(), GameSounds::Clip("Horn").get()) << "made once";
}

TEST(ClipSynthesizerTest, LoopsJoinWithoutAClickAndRunsRepeat) {
    for (const char* name :
         {"EngineHum", "honk", "Rain", "CityDay", "CityNight", "Passengers", "MenuMusic"}) {
        const std::vector<float>& s = GameSounds::Clip(name)->samples();
        // The jump over the seam is no bigger than the clip's own steps.
        float largestStep = 0.0f;
        for (std::size_t i = 1; i < s.size(); ++i)
            largestStep = std::max(largestStep, std::abs(s[i] - s[i - 1]));
        EXPECT_LE(std::abs(s.front() - s.back()), largestStep * 1.05f + 1e-4f) << name;
    }
    // Two separate syntheses must match sample for sample, so the rain may not depend on a varying
    // random seed.
    EXPECT_EQ(ClipSynthesizer::Rain()->samples(), ClipSynthesizer::Rain()->samples());
}

}  // namespace
