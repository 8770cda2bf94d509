/*
 * Checks the easing curves as pure functions of progress: first the ends shared by the whole range
 * of curves, then known points that tell the shapes apart.
 */
#include "platform/tween/Easing.h"

#include <cmath>

#include <gtest/gtest.h>

TEST(EasingTest, EveryCurveRunsFromZeroToOne) {
    // Walks the enum by number, so a curve placed outside Linear to InOutBack would not be
    // covered.
    for (int e = static_cast<int>(Ease::Linear); e <= static_cast<int>(Ease::InOutBack); ++e) {
        const Ease ease = static_cast<Ease>(e);
        EXPECT_NEAR(Easing::Evaluate(ease, 0.0f), 0.0f, 1e-6f) << e;
        EXPECT_NEAR(Easing::Evaluate(ease, 1.0f), 1.0f, 1e-6f) << e;
        // Progress outside 0 to 1 is clamped: -3 gives the start value and 7 the end value.
        EXPECT_NEAR(Easing::Evaluate(ease, -3.0f), 0.0f, 1e-6f) << e;
        EXPECT_NEAR(Easing::Evaluate(ease, 7.0f), 1.0f, 1e-6f) << e;
    }
}

TEST(EasingTest, CurvesHaveTheirShapes) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    // In and Out forms mirror each other: InBack gives -0.0876975 at one half, so OutBack gives 1
    // + 0.0876975.
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutCubic, 0.5f, 0.5f},
        {Ease::OutSine, 0.5f, std::sin(0.25f * 3.14159265f)},
        {Ease::OutCirc, 0.5f, std::sqrt(0.75f)},
        {Ease::InCirc, 0.5f, 1.0f - std::sqrt(0.75f)},
        // The customary Back curve overshoots by about 10 %.
        {Ease::InBack, 0.5f, -0.0876975f},
        {Ease::OutBack, 0.5f, 1.0876975f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(Easing::Evaluate(c.ease, c.t), c.expected, 1e-5f)
            << static_cast<int>(c.ease) << " at " << c.t;
    }
    // Samples 101 points because the peak lies between the ends, where the checks above do not
    // look.
    float highest = 0.0f;
    for (int i = 0; i <= 100; ++i)
        highest = std::max(highest, Easing::Evaluate(Ease::OutBack, i / 100.0f));
    EXPECT_NEAR(highest, 1.1f, 0.01f);
}
