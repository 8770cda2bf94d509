/*
 * Checks rays, shape casts and overlap tests against a fixed line of objects whose faces lie at
 * known distances. QueryScene places a trigger, a car and a wall along +z, and most tests query it
 * without running a physics step, so expected distances come straight from positions and sizes.
 * Two tests use mesh colliders in an otherwise empty world, and these do step. Trigger handling
 * has both a global setting and a per-query argument, and moved transforms need a sync before
 * queries see them.
 */
#include <gtest/gtest.h>

#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsTestWorld.h"
#include "platform/physics/SphereCollider.h"

namespace {

constexpr int kWallLayer = 10;
constexpr int kCarLayer = 11;

/// A wall at z = 10 on layer 10, a dynamic car box at z = 5 on layer 11, and
/// a trigger at z = 3.
struct QueryScene {
    // Declared first because the constructor body creates objects, which need the engine and the
    // scene to be there already.
    PhysicsTestWorld world;
    GameObject* wall;
    GameObject* car;
    GameObject* trigger;

    // Along z the faces are: trigger 2.5 to 3.5, car 4.5 to 5.5, wall 9.5 to 10.5. Across x the
    // car reaches 1, the trigger 2 and the wall 5 to either side; the expected values below build
    // on these.
    QueryScene() {
        wall = GameObject::Create("Wall");
        wall->layer = kWallLayer;
        wall->transform().SetPosition({0.0f, 1.0f, 10.0f});
        wall->AddComponent<BoxCollider>()->SetSize({10.0f, 2.0f, 1.0f});
        car = world.Box("Car", {0.0f, 1.0f, 5.0f}, {2.0f, 1.0f, 1.0f});
        car->layer = kCarLayer;
        // Kinematic, so gravity would not pull the car off its spot, as there is no ground beneath
        // it.
        car->GetComponent<Rigidbody>()->SetKinematic(true);
        trigger = GameObject::Create("Trigger");
        trigger->transform().SetPosition({0.0f, 1.0f, 3.0f});
        auto* c = trigger->AddComponent<BoxCollider>();
        c->SetSize({4.0f, 4.0f, 1.0f});
        c->SetTrigger(true);
    }
};

TEST(Query, RaycastReportsTheNearestColliderWithItsBody) {
    QueryScene scene;
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, hit));
    EXPECT_EQ(hit.collider->gameObject(), scene.car) << "triggers are skipped by default";
    EXPECT_EQ(hit.rigidbody, scene.car->GetComponent<Rigidbody>());
    // The ray passes through the trigger and stops at the car's near face, 5 - 0.5 = 4.5.
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    EXPECT_NEAR(hit.point.z, 4.5f, 1e-3f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-4f);
    EXPECT_EQ(hit.transform(), &scene.car->transform());
}

TEST(Query, LayerMasksTriggersAndDistance) {
    QueryScene scene;
    // The direction has length 2 on purpose: distances must come out in world units, so the wall
    // is at 9.5 and not at 4.75.
    const glm::vec3 origin(0.0f, 1.0f, 0.0f), forward(0.0f, 0.0f, 2.0f);
    RaycastHit hit;
    ASSERT_TRUE(
        Physics::Raycast(origin, forward, hit, Physics::kInfinity, LayerMask::Of(kWallLayer)));
    EXPECT_EQ(hit.collider->gameObject(), scene.wall);
    EXPECT_EQ(hit.rigidbody, nullptr);
    EXPECT_NEAR(hit.distance, 9.5f, 1e-3f);
    // A range of 4 ends short of the car's face at 4.5, and the trigger before it doesn't count by
    // default.
    EXPECT_FALSE(Physics::Raycast(origin, forward, 4.0f));
    EXPECT_FALSE(Physics::Raycast(origin, forward, 100.0f, LayerMask::Nothing()));
    ASSERT_TRUE(Physics::Raycast(origin, forward, hit, 100.0f, LayerMask::Everything(),
                                 QueryTriggerInteraction::Collide));
    EXPECT_EQ(hit.collider->gameObject(), scene.trigger);
    // From here on triggers count by default, so a range of 3 reaches the one at 2.5. An explicit
    // Ignore still overrides the setting.
    Physics::SetQueriesHitTriggers(true);
    EXPECT_TRUE(Physics::Raycast(origin, forward, 3.0f));
    EXPECT_FALSE(Physics::Raycast(origin, forward, 3.0f, LayerMask::Everything(),
                                  QueryTriggerInteraction::Ignore));
    // A zero direction can't be normalized and must simply give no hit.
    EXPECT_FALSE(Physics::Raycast(origin, glm::vec3(0.0f), 100.0f));

    const std::vector<RaycastHit> all = Physics::RaycastAll(origin, forward, 100.0f);
    // Three hits because the global trigger setting is still on; they come sorted from near to
    // far.
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].collider->gameObject(), scene.trigger);
    EXPECT_EQ(all[1].collider->gameObject(), scene.car);
    EXPECT_EQ(all[2].collider->gameObject(), scene.wall);
}

TEST(Query, SphereAndCapsuleCasts) {
    QueryScene scene;
    RaycastHit hit;
    // Passing beside the car (its side at x = 1) the sphere of radius 1.5
    // still clips it.
    ASSERT_TRUE(Physics::SphereCast({2.0f, 1.0f, 0.0f}, 1.5f, {0.0f, 0.0f, 1.0f}, hit));
    EXPECT_EQ(hit.collider->gameObject(), scene.car);
    ASSERT_TRUE(Physics::SphereCast({2.0f, 1.0f, 0.0f}, 0.5f, {0.0f, 0.0f, 1.0f}, hit));
    EXPECT_EQ(hit.collider->gameObject(), scene.wall);
    // Distance is how far the centre travels, 9.5 - 0.5 = 9, while the hit point lies on the
    // wall's surface at 9.5. The narrow sphere spans x 1.5 to 2.5 and so clears the car.
    EXPECT_NEAR(hit.distance, 9.0f, 0.02f);
    EXPECT_NEAR(hit.point.z, 9.5f, 0.02f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 0.01f);
    EXPECT_FALSE(Physics::SphereCast({2.0f, 1.0f, 0.0f}, 0.5f, {0.0f, 0.0f, 1.0f}, hit, 8.0f));
    // A vertical capsule under the wall's bottom edge (y = 0) reaches it
    // only with its top.
    ASSERT_TRUE(Physics::CapsuleCast({3.0f, -1.0f, 0.0f}, {3.0f, 0.2f, 0.0f}, 0.3f,
                                     {0.0f, 0.0f, 1.0f}, hit, 20.0f, LayerMask::Of(kWallLayer)));
    // The upper end of the core segment, at y = 0.2, is level with the wall, so the capsule stops
    // one radius short: 9.5 - 0.3 = 9.2.
    EXPECT_NEAR(hit.distance, 9.2f, 0.05f);
    // Here the capsule's top is at -0.5 + 0.3 = -0.2, below the wall's lower edge, so it passes
    // underneath.
    EXPECT_FALSE(Physics::CapsuleCast({3.0f, -2.0f, 0.0f}, {3.0f, -0.5f, 0.0f}, 0.3f,
                                      {0.0f, 0.0f, 1.0f}, hit, 20.0f, LayerMask::Of(kWallLayer)));
}

// The sphere starts at the car's centre. The overlapped car is left out instead of being reported
// at distance 0, and the cast goes on to the wall.
TEST(Query, CastsSkipCollidersOverlappingTheirStart) {
    QueryScene scene;
    RaycastHit hit;
    ASSERT_TRUE(Physics::SphereCast({0.0f, 1.0f, 5.0f}, 0.5f, {0.0f, 0.0f, 1.0f}, hit));
    EXPECT_EQ(hit.collider->gameObject(), scene.wall);
}

TEST(Query, OverlapSphereAndCheckSphere) {
    QueryScene scene;
    // The sphere spans z 3 to 5. Car and trigger are both 0.5 away from its centre, so it is the
    // trigger argument alone that decides between one result and two.
    std::vector<Collider*> found = Physics::OverlapSphere({0.0f, 1.0f, 4.0f}, 1.0f);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0]->gameObject(), scene.car);
    found = Physics::OverlapSphere({0.0f, 1.0f, 4.0f}, 1.0f, LayerMask::Everything(),
                                   QueryTriggerInteraction::Collide);
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0]->gameObject(), scene.car);
    EXPECT_EQ(found[1]->gameObject(), scene.trigger);
    // The wall's face is 0.5 from the centre: radius 0.6 reaches it, 0.4 doesn't.
    EXPECT_TRUE(Physics::CheckSphere({0.0f, 1.0f, 9.0f}, 0.6f));
    EXPECT_FALSE(Physics::CheckSphere({0.0f, 1.0f, 9.0f}, 0.4f));
    EXPECT_FALSE(Physics::CheckSphere({0.0f, 1.0f, 9.0f}, 0.6f, LayerMask::Of(kCarLayer)));
}

TEST(Query, QueriesSeeCompoundChildrenAndMovedTransformsAfterSync) {
    QueryScene scene;
    GameObject* arm = GameObject::Create("Arm", scene.car->transform());
    arm->layer = kWallLayer;
    // Puts the arm at x = 3 in the world, clear of the car's own box, so the ray can meet nothing
    // but the arm before the wall.
    arm->transform().SetLocalPosition({3.0f, 0.0f, 0.0f});
    arm->AddComponent<SphereCollider>()->SetRadius(0.5f);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({3.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, hit));
    EXPECT_EQ(hit.collider->gameObject(), arm);
    EXPECT_EQ(hit.rigidbody, scene.car->GetComponent<Rigidbody>());
    EXPECT_FALSE(
        Physics::Raycast({3.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, 100.0f, LayerMask::Of(kCarLayer)))
        << "each child answers for its own layer";

    // Moving a transform doesn't update the physics shapes by itself. The ray at x = -3 misses car
    // and arm and keeps finding the old face at 9.5 until SyncTransforms moves it to 19.5.
    scene.wall->transform().SetPosition({0.0f, 1.0f, 20.0f});
    ASSERT_TRUE(Physics::Raycast({-3.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, hit));
    EXPECT_NEAR(hit.distance, 9.5f, 1e-3f) << "not synced yet";
    Physics::SyncTransforms();
    ASSERT_TRUE(Physics::Raycast({-3.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, hit));
    EXPECT_NEAR(hit.distance, 19.5f, 1e-3f);
}

TEST(Query, MeshCollidersAnswerWithTheirTriangle) {
    PhysicsTestWorld world;
    GameObject* ground = GameObject::Create("MeshGround");
    TriangleMesh mesh;
    mesh.AddQuad({-10, 0, -10}, {-10, 0, 10}, {10, 0, 10}, {10, 0, -10});
    mesh.AddQuad({10, 1, -10}, {10, 1, 10}, {30, 1, 10}, {30, 1, -10});
    ground->AddComponent<MeshCollider>()->SetMesh(mesh);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({20.0f, 5.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, hit));
    EXPECT_NEAR(hit.distance, 4.0f, 1e-4f);
    // A quad adds two triangles, so 0 and 1 belong to the lower floor and 2 and 3 to the raised
    // one under the ray.
    EXPECT_GE(hit.triangleIndex, 2);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-4f);

    GameObject* ball = GameObject::Create("Ball");
    ball->transform().SetPosition({0.0f, 3.0f, 0.0f});
    ball->AddComponent<SphereCollider>()->SetRadius(0.5f);
    ball->AddComponent<Rigidbody>();
    world.Steps(100);
    // The ball comes to rest with its centre one radius above the lower floor, so the mesh also
    // works for contacts.
    EXPECT_NEAR(ball->transform().Position().y, 0.5f, 0.02f);
}

// Index 7 points past the two vertices, so the mesh must be refused as a whole: the ray finds
// nothing and the world still steps.
TEST(Query, BrokenMeshIsRejectedWithAnError) {
    PhysicsTestWorld world;
    GameObject* ground = GameObject::Create("Broken");
    TriangleMesh mesh;
    mesh.vertices = {{0, 0, 0}, {1, 0, 0}};
    mesh.indices = {0, 1, 7};
    ground->AddComponent<MeshCollider>()->SetMesh(mesh);
    EXPECT_FALSE(Physics::Raycast({0.3f, 1.0f, 0.1f}, {0.0f, -1.0f, 0.0f}, 10.0f));
    world.Steps(2);
}

}  // namespace
