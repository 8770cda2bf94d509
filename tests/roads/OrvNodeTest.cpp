/*
 * Checks two pieces of plane geometry that belong to road nodes: the angle formed by three points,
 * and whether two segments cross. Both are called without building a node or a scene, so the cases
 * are plain numbers.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "roads/OrvNode.h"

namespace {

TEST(OrvNodeTest, FindAngleIsTheAngleAtTheMiddlePoint) {
    const glm::vec3 origin(0.0f);
    // Far ends of a straight road seen from one far end: 0.
    EXPECT_FLOAT_EQ(OrvNode::findAngle(glm::vec3(-10, 0, 0), glm::vec3(10, 0, 0), origin), 0.0f);
    // The two arms run along +x and +z from the origin, which gives a quarter turn, pi / 2.
    EXPECT_NEAR(OrvNode::findAngle(glm::vec3(10, 0, 0), origin, glm::vec3(0, 0, 10)), 1.5707964f,
                1e-6f);
    // Heights are ignored; coincident points give 0 instead of NaN.
    EXPECT_NEAR(OrvNode::findAngle(glm::vec3(10, 5, 0), origin, glm::vec3(0, -3, 10)), 1.5707964f,
                1e-6f);
    // One arm has no length here, so an angle cannot be computed from it and a fixed 0 is
    // returned.
    EXPECT_EQ(OrvNode::findAngle(origin, origin, glm::vec3(1, 0, 0)), 0.0f);
}

TEST(OrvNodeTest, SegmentsCrossOnlyAwayFromTheirEnds) {
    struct Case {
        // One segment runs from p1 to p2, the other from p3 to p4.
        glm::vec2 p1, p2, p3, p4;
        bool crosses;
        const char* what;
    };
    // The X and the diagonals meet at (0, 0), halfway along both segments. In the row that meets
    // at an end, the first segment only starts on the second, and that does not count as crossing.
    const Case cases[] = {
        {{-1, 0}, {1, 0}, {0, -1}, {0, 1}, true, "an X"},
        {{-1, 0}, {1, 0}, {2, -1}, {2, 1}, false, "boxes apart"},
        {{-1, 0}, {1, 0}, {0.5f, 0.5f}, {0.5f, 2}, false, "boxes overlap, lines miss"},
        {{-1, 0}, {1, 0}, {-1, 1}, {1, 1}, false, "parallel"},
        {{0, 0}, {1, 0}, {0, -1}, {0, 1}, false, "meets at an end"},
        {{-1, -1}, {1, 1}, {-1, 1}, {1, -1}, true, "diagonals"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(OrvNode::FasterLineSegmentIntersection(c.p1, c.p2, c.p3, c.p4), c.crosses)
            << c.what;
    }
}

}  // namespace
