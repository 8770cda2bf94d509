/*
 * Drives tweens through a real engine with fixed frames and checks the exact values their
 * callbacks receive. Each test creates tweens on an owner object, runs a number of frames, and
 * compares recorded values and completion counts. With a frame of 1/16 s, a 0.25 s tween takes
 * four frames, so expected lists can be worked out by hand.
 */
#include "platform/tween/Tweens.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/runtime/Engine.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/SceneManager.h"
#include "platform/runtime/Time.h"
#include "platform/tween/TweenSystem.h"

namespace {

/// Frames of 1/16 s: exact in binary, so times add up without drift.
constexpr float kFrame = 1.0f / 16.0f;

}  // namespace

class TweensTest : public testing::Test {
protected:
    void SetUp() override {
        // The engine takes ownership of the system; the returned raw pointer is only for looking
        // at its count.
        tweens_ = engine_.AddSystem(std::make_unique<TweenSystem>());
        SceneManager::CreateScene("Tweens");
        owner_ = GameObject::Create("Owner");
    }
    void Frames(int count) { engine_.RunFrames(count, kFrame); }

    Engine engine_;
    TweenSystem* tweens_ = nullptr;
    GameObject* owner_ = nullptr;
    std::vector<float> values_;
    int completions_ = 0;
};

TEST_F(TweensTest, AValueMovesFrameByFrameAndCompletesOnce) {
    Tween tween = Tweens::Value(owner_, 0.0f, 10.0f, 0.25f, [this](float v) {
                      values_.push_back(v);
                  }).OnComplete([this] { ++completions_; });
    EXPECT_TRUE(tween.IsActive());
    // Two frames more than the tween needs, to show that neither values nor completion repeat
    // after the end.
    Frames(6);
    EXPECT_EQ(values_, (std::vector<float>{2.5f, 5.0f, 7.5f, 10.0f}));
    EXPECT_EQ(completions_, 1);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_EQ(tweens_->Count(), 0u);
}

TEST_F(TweensTest, ADelayWaitsBeforeTheStart) {
    int starts = 0;
    Tweens::Value(owner_, 0.0f, 10.0f, 0.125f, [this](float v) { values_.push_back(v); })
        .SetDelay(0.125f)
        .OnStart([&starts] { ++starts; });
    Frames(1);
    EXPECT_TRUE(values_.empty());
    EXPECT_EQ(starts, 0);
    // The delay lasts two frames. The second frame uses it up and delivers the start value 0, then
    // the third gives 5 and the fourth 10.
    Frames(3);
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(values_, (std::vector<float>{0.0f, 5.0f, 10.0f}));
}

TEST_F(TweensTest, EasingShapesTheValues) {
    Tweens::Value(owner_, 0.0f, 1.0f, 0.25f, [this](float v) {
        values_.push_back(v);
    }).SetEase(Ease::OutBack);
    Frames(4);
    ASSERT_EQ(values_.size(), 4u);
    EXPECT_NEAR(values_[1], Easing::Evaluate(Ease::OutBack, 0.5f), 1e-6f);
    // OutBack passes its target before settling, so values above the end must not be clamped.
    EXPECT_GT(values_[2], 1.0f);
    EXPECT_EQ(values_[3], 1.0f);
}

TEST_F(TweensTest, TimeScaleZeroHoldsGameTimeTweensOnly) {
    float game = 0.0f;
    float real = 0.0f;
    Tweens::Value(owner_, 0.0f, 1.0f, 0.25f, [&game](float v) { game = v; });
    Tweens::Value(owner_, 0.0f, 1.0f, 0.25f, [&real](float v) { real = v; }).SetUnscaledTime();
    Time::SetTimeScale(0.0f);
    Frames(2);
    EXPECT_EQ(game, 0.0f);
    // Two real frames are 0.125 of 0.25 s, so the unscaled tween is halfway while the other has
    // not moved.
    EXPECT_EQ(real, 0.5f);
    Time::SetTimeScale(1.0f);
    Frames(1);
    // Game time resumes from where it stopped: one frame of four gives 0.25, with no catching up.
    EXPECT_EQ(game, 0.25f);
}

TEST_F(TweensTest, LoopsRestartOrPingPong) {
    struct Case {
        LoopType type;
        int loops;
        std::vector<float> expected;
    };
    // A pass lasts two frames. Restart counts passes, and the frame that ends one already shows
    // the start of the next, hence 0.5, 0, 0.5, 1. PingPong counts a trip there and back as one
    // loop, so one loop takes four frames and two take eight.
    const Case cases[] = {
        {LoopType::Restart, 2, {0.5f, 0.0f, 0.5f, 1.0f}},
        {LoopType::PingPong, 1, {0.5f, 1.0f, 0.5f, 0.0f}},
        {LoopType::PingPong, 2, {0.5f, 1.0f, 0.5f, 0.0f, 0.5f, 1.0f, 0.5f, 0.0f}},
    };
    for (const Case& c : cases) {
        values_.clear();
        completions_ = 0;
        Tweens::Value(owner_, 0.0f, 1.0f, 0.125f, [this](float v) { values_.push_back(v); })
            .SetLoops(c.loops, c.type)
            .OnComplete([this] { ++completions_; });
        // Ten frames outlast the longest case, so no tween is left to write into the next case's
        // list.
        Frames(10);
        EXPECT_EQ(values_, c.expected) << c.loops;
        EXPECT_EQ(completions_, 1);
    }
}

TEST_F(TweensTest, KillingStopsWithOrWithoutTheEnd) {
    Tween forever =
        Tweens::Value(owner_, 0.0f, 1.0f, 0.25f, [this](float v) { values_.push_back(v); })
            .SetLoops(-1)
            .OnComplete([this] { ++completions_; });
    Frames(20);
    EXPECT_TRUE(forever.IsActive());
    // Passing true jumps to the end value and runs the completion callback before the tween goes.
    forever.Kill(true);
    EXPECT_EQ(values_.back(), 1.0f);
    EXPECT_EQ(completions_, 1);

    Tween other = Tweens::Value(owner_, 0.0f, 1.0f, 0.25f, [this](float v) {
                      values_.push_back(v);
                  }).OnComplete([this] { ++completions_; });
    Frames(1);
    EXPECT_TRUE(Tweens::IsTweening(*owner_));
    // Returns how many tweens it stopped. Without the flag there is no final value and no
    // completion, so the count stays at 1.
    EXPECT_EQ(Tweens::Kill(*owner_), 1);
    EXPECT_FALSE(other.IsActive());
    const std::size_t seen = values_.size();
    Frames(5);
    EXPECT_EQ(values_.size(), seen);
    EXPECT_EQ(completions_, 1);
    // A handle of a killed tween does nothing.
    other.SetDelay(1.0f).Kill(true);
    EXPECT_EQ(completions_, 1);
}

TEST_F(TweensTest, DestroyingTheOwnerDropsItsTweensSilently) {
    GameObject* panel = GameObject::Create("Panel");
    Tweens::Value(panel, 0.0f, 1.0f, 0.5f, [this](float v) {
        values_.push_back(v);
    }).OnComplete([this] { ++completions_; });
    Frames(1);
    GameObject::Destroy(panel);
    Frames(10);
    // One value comes before Destroy and one after it, since the object still gets the next
    // frame's update. The tween needed eight frames, so completion would have shown within the
    // ten.
    EXPECT_EQ(values_.size(), 2u);
    EXPECT_EQ(completions_, 0);
    EXPECT_EQ(tweens_->Count(), 0u);
}

TEST_F(TweensTest, AScaleTweenStartsFromTheScaleAfterItsDelay) {
    Transform& target = owner_->transform();
    Tweens::Scale(target, glm::vec3(3.0f), 0.125f).SetDelay(0.0625f);
    // Changed after the tween is made but before its delay ends. The start is read when the delay
    // is over, so halfway from 2 to 3 is 2.5.
    target.SetLocalScale(glm::vec3(2.0f));
    Frames(2);
    EXPECT_EQ(target.LocalScale(), glm::vec3(2.5f));
    Frames(1);
    EXPECT_EQ(target.LocalScale(), glm::vec3(3.0f));
}

TEST_F(TweensTest, TweensMadeInCallbacksStartTheNextFrame) {
    std::vector<std::string> steps;
    Tweens::Value(owner_, 0.0f, 1.0f, kFrame, [&steps](float) {
        steps.push_back("first");
    }).OnComplete([&] {
        // A null owner is allowed: such a tween is tied to no object's lifetime.
        Tweens::Value(nullptr, glm::vec2(0.0f), glm::vec2(2.0f), kFrame,
                      [&steps](glm::vec2 v) { steps.push_back("second " + std::to_string(v.x)); });
    });
    Frames(1);
    // The new tween lasts a single frame, so had it been updated in the frame that created it,
    // "second" would already be here.
    EXPECT_EQ(steps, (std::vector<std::string>{"first"}));
    Frames(1);
    EXPECT_EQ(steps, (std::vector<std::string>{"first", "second 2.000000"}));
}
