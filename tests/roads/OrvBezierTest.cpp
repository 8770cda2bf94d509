/*
 * Checks the curves that lanes and turns are drawn with: how many samples a length gets, where
 * each form of Create puts the control points, and how a curve is evaluated and searched. Two
 * forms of Create are covered. One samples the curve at once, while the one that takes a direction
 * leaves the points empty.
 */
#include <gtest/gtest.h>

#include "roads/OrvBezier.h"

namespace {

TEST(OrvBezierTest, SamplesAboutOnePerMetreButAtLeastThree) {
    struct Case {
        float length;
        std::size_t samples;
    };
    // The length is cut to whole metres and then raised to at least 3: 3.9 gives 3, 4.2 gives 4
    // and 10.7 gives 10.
    for (const Case& c :
         {Case{0.0f, 3}, Case{3.9f, 3}, Case{4.2f, 4}, Case{10.7f, 10}, Case{25.0f, 25}}) {
        OrvBezier curve = OrvBezier::Create(glm::vec3(0.0f), glm::vec3(c.length, 0.0f, 0.0f), true);
        EXPECT_EQ(curve.points.size(), c.samples) << "length " << c.length;
        // The start is not a sample; the end is the last one.
        if (c.length > 0.0f) {
            EXPECT_GT(curve.points.front().x, 0.0f);
        }
        EXPECT_EQ(curve.points.back(), glm::vec3(c.length, 0.0f, 0.0f));
    }
}

TEST(OrvBezierTest, ControlPointsOfTheTwoCreates) {
    const glm::vec3 start(0.0f), end(8.0f, 0.0f, 0.0f);
    OrvBezier straight = OrvBezier::Create(start, end, true);
    // With true both control points sit at the middle, 8 / 2 = 4; with false they sit at the
    // quarters, 2 and 6.
    EXPECT_EQ(straight.ctrlPoint1, glm::vec3(4.0f, 0.0f, 0.0f));
    EXPECT_EQ(straight.ctrlPoint2, glm::vec3(4.0f, 0.0f, 0.0f));
    OrvBezier quarters = OrvBezier::Create(start, end, false);
    EXPECT_EQ(quarters.ctrlPoint1, glm::vec3(2.0f, 0.0f, 0.0f));
    EXPECT_EQ(quarters.ctrlPoint2, glm::vec3(6.0f, 0.0f, 0.0f));

    // A turn leaves along `dir`, its control point at most d / strength away.
    const glm::vec3 turnEnd(6.0f, 0.0f, 8.0f);
    // The ends are 10 m apart (6, 8, 10). Strength 1 puts the control point 10 / 1 = 10 m along
    // +z, and strength 2 below puts it at 5 m.
    OrvBezier turn = OrvBezier::Create(start, turnEnd, glm::vec3(0, 0, 1), true, 1.0f);
    EXPECT_TRUE(turn.points.empty()) << "left for the caller to sample";
    EXPECT_EQ(turn.ctrlPoint1, glm::vec3(0.0f, 0.0f, 10.0f));
    EXPECT_EQ(turn.ctrlPoint2, turn.ctrlPoint1);
    OrvBezier softer = OrvBezier::Create(start, turnEnd, glm::vec3(0, 0, 1), true, 2.0f);
    EXPECT_EQ(softer.ctrlPoint1, glm::vec3(0.0f, 0.0f, 5.0f));
}

TEST(OrvBezierTest, CurvePointClampsAndNearestSampleKeepsTheFirstOfEquals) {
    const glm::vec3 a(0.0f), b(1.0f, 0.0f, 0.0f), c(2.0f, 0.0f, 0.0f), d(3.0f, 0.0f, 0.0f);
    EXPECT_EQ(OrvBezier::GetCubicCurvePoint(a, b, c, d, -1.0f), a);
    EXPECT_EQ(OrvBezier::GetCubicCurvePoint(a, b, c, d, 2.0f), d);
    // At one half the weights are 1/8, 3/8, 3/8 and 1/8, so x is (0 + 3 + 6 + 3) / 8 = 1.5.
    EXPECT_EQ(OrvBezier::GetCubicCurvePoint(a, b, c, d, 0.5f), glm::vec3(1.5f, 0.0f, 0.0f));

    OrvBezier empty;
    // Without samples the answer is the origin, which a caller cannot tell from a real sample
    // there.
    EXPECT_EQ(empty.GetNearestPoint(glm::vec3(5.0f)), glm::vec3(0.0f));
    OrvBezier samples;
    // The first two samples are both 1 m from the origin, so only their order decides.
    samples.points = {glm::vec3(-1, 0, 0), glm::vec3(1, 0, 0), glm::vec3(0, 0, 5)};
    EXPECT_EQ(samples.GetNearestPoint(glm::vec3(0.0f)), glm::vec3(-1, 0, 0));

    OrvBezier moved = OrvBezier::Create(a, d, false);
    moved.Update(glm::vec3(0, 0, 2), glm::vec3(0, 0, 6));
    // The middle of z = 2 and z = 6. Update uses the midpoint even though this curve was created
    // with its control points at the quarters, which would give 3.
    EXPECT_EQ(moved.ctrlPoint1, glm::vec3(0, 0, 4));
    EXPECT_EQ(moved.points.back(), d) << "Update does not resample";
}

}  // namespace
