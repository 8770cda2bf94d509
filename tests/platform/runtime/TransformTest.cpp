/*
 * Pins down the conventions of transforms and rotations: forward is +Z, right is +X and up is +Y,
 * and a positive yaw turns forward towards right. The tests set poses on small hierarchies and
 * compare world and local results with values worked out by hand. They also cover what reparenting
 * does to a pose, the order of siblings, and lookup by path. Rotations are compared through the
 * quaternion dot product, since one rotation can be written in several ways.
 */
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "platform/math/Rotations.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/SceneManager.h"

namespace {

// Compares axis by axis, so a failure shows which component is off. The tolerance is absolute and
// suits the small coordinates used here.
void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class TransformTest : public ::testing::Test {
protected:
    void SetUp() override { SceneManager::CreateScene("Test"); }
    Engine engine;
};

TEST_F(TransformTest, PositiveYawTurnsForwardTowardsRight) {
    Transform& t = GameObject::Create("T")->transform();
    t.SetEulerAngles({0, 90, 0});
    ExpectNear(t.Forward(), {1, 0, 0});
    ExpectNear(t.Right(), {0, 0, -1});
    ExpectNear(t.Up(), {0, 1, 0});
}

TEST_F(TransformTest, EulerAnglesApplyZThenXThenY) {
    // Roll first, then pitch, then yaw: the composition order matters.
    const glm::quat composed = Rotations::AngleAxis(30, {0, 1, 0}) *
                               Rotations::AngleAxis(20, {1, 0, 0}) *
                               Rotations::AngleAxis(10, {0, 0, 1});
    // The arguments are the angles about x, y and z. In the product above the rightmost factor
    // acts first, so roll 10 comes before pitch 20 and yaw 30.
    const glm::quat fromEuler = Rotations::Euler(20, 30, 10);
    // A quaternion and its negative are the same rotation, so the dot product may be close to 1 or
    // to -1.
    EXPECT_GT(std::abs(glm::dot(composed, fromEuler)), 0.99999f);
}

TEST_F(TransformTest, EulerRoundTripsInto0To360) {
    const glm::vec3 cases[] = {{10, 20, 30}, {350, 5, 0}, {0, 270, 0}, {45, 180, 90}, {0, 0, 0}};
    for (const glm::vec3& angles : cases) {
        const glm::vec3 back = Rotations::ToEuler(Rotations::Euler(angles));
        const glm::quat again = Rotations::Euler(back);
        // Compares rotations and not angles, because other angles may describe the same turn, for
        // example when {45, 180, 90} is converted back.
        EXPECT_GT(std::abs(glm::dot(again, Rotations::Euler(angles))), 0.99999f);
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(back[i], 0.0f);
            EXPECT_LT(back[i], 360.0f);
        }
    }
}

TEST_F(TransformTest, ChildPoseFollowsTheParent) {
    Transform& parent = GameObject::Create("P")->transform();
    Transform& child = GameObject::Create("C", parent)->transform();
    parent.SetPosition({10, 0, 0});
    parent.SetEulerAngles({0, 90, 0});
    child.SetLocalPosition({0, 0, 2});
    // The yaw of 90 turns the local offset (0, 0, 2) into (2, 0, 0), and adding the parent's (10,
    // 0, 0) gives 12.
    ExpectNear(child.Position(), {12, 0, 0});
    ExpectNear(parent.InverseTransformPoint(child.Position()), {0, 0, 2});
    ExpectNear(parent.TransformDirection({0, 0, 1}), {1, 0, 0});
    ExpectNear(parent.InverseTransformDirection({1, 0, 0}), {0, 0, 1});
}

TEST_F(TransformTest, ScaleAffectsPointsAndVectorsButNotDirections) {
    Transform& t = GameObject::Create("T")->transform();
    t.SetLocalScale({2, 2, 2});
    t.SetPosition({1, 0, 0});
    // Points take scale and position: (0, 0, 1) doubles to (0, 0, 2) and moves to (1, 0, 2).
    // Vectors take the scale alone, and directions neither.
    ExpectNear(t.TransformPoint({0, 0, 1}), {1, 0, 2});
    ExpectNear(t.TransformVector({0, 0, 1}), {0, 0, 2});
    ExpectNear(t.TransformDirection({0, 0, 1}), {0, 0, 1});
    ExpectNear(t.InverseTransformPoint({1, 0, 2}), {0, 0, 1});
}

TEST_F(TransformTest, ReparentingKeepsOrResetsTheWorldPose) {
    Transform& parent = GameObject::Create("P")->transform();
    parent.SetPosition({5, 0, 5});
    parent.SetEulerAngles({0, 45, 0});
    Transform& kept = GameObject::Create("Kept")->transform();
    kept.SetPosition({1, 2, 3});
    // With true the world pose stays and the local one is recomputed to fit under the moved and
    // turned parent.
    kept.SetParent(&parent, true);
    ExpectNear(kept.Position(), {1, 2, 3});

    Transform& reset = GameObject::Create("Reset")->transform();
    reset.SetLocalPosition({0, 0, 1});
    // With false the local numbers stay, so the object moves in the world to the same place
    // relative to its new parent.
    reset.SetParent(&parent, false);
    ExpectNear(reset.LocalPosition(), {0, 0, 1});
    ExpectNear(reset.Position(), parent.TransformPoint({0, 0, 1}));

    // The one-argument form keeps the world pose too, this time on the way out of the parent.
    kept.SetParent(nullptr);
    ExpectNear(kept.Position(), {1, 2, 3});
}

TEST_F(TransformTest, LookAtPointsForwardAtTheTarget) {
    Transform& t = GameObject::Create("T")->transform();
    t.SetPosition({0, 0, 0});
    t.LookAt(glm::vec3(3, 0, 4));
    // The target (3, 0, 4) is 5 away, so the unit direction is (3/5, 0, 4/5).
    ExpectNear(t.Forward(), {0.6f, 0, 0.8f});
    ExpectNear(t.Up(), {0, 1, 0});
}

TEST_F(TransformTest, ChildrenKeepTheirOrderAndFindByPath) {
    Transform& root = GameObject::Create("Root")->transform();
    Transform& a = GameObject::Create("A", root)->transform();
    GameObject::Create("B", root);
    GameObject::Create("Deep", a);
    EXPECT_EQ(root.GetChild(1)->gameObject()->name, "B");
    ASSERT_NE(root.Find("A/Deep"), nullptr);
    EXPECT_EQ(root.Find("A/Missing"), nullptr);
    // A moves from index 0 to the end, and B slides down to 0.
    a.SetAsLastSibling();
    EXPECT_EQ(root.GetChild(0)->gameObject()->name, "B");
    EXPECT_EQ(a.GetSiblingIndex(), 1);
}

TEST_F(TransformTest, CannotParentUnderOwnChild) {
    Transform& root = GameObject::Create("Root")->transform();
    Transform& child = GameObject::Create("Child", root)->transform();
    // This would make a loop in the hierarchy. The call is refused and both existing links stay as
    // they were.
    root.SetParent(&child);
    EXPECT_EQ(root.Parent(), nullptr);
    EXPECT_EQ(child.Parent(), &root);
}

}  // namespace
