/*
 * Drops and pushes boxes in a small physics world and checks which collision callbacks arrive, on
 * which object and with what data. An EventLog is attached before stepping, records callbacks
 * while Steps runs, and is read afterwards. Layers, tags and velocities are set between runs of
 * steps. The last test swaps the log for a component that changes the scene from inside its
 * callback.
 */
#include <gtest/gtest.h>

#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsTestWorld.h"
#include "platform/physics/SphereCollider.h"

namespace {

TEST(Collision, EnterOnceWithTheOtherSideTagLayerAndBody) {
    PhysicsTestWorld world;
    GameObject* ground = world.Ground();
    ground->layer = 3;
    auto* groundLog = ground->AddComponent<EventLog>();
    GameObject* box = world.Box("Box", {0.0f, 2.0f, 0.0f});
    box->tag = "Obstacle";
    auto* boxLog = box->AddComponent<EventLog>();
    // 150 steps are 3 s, enough to fall and settle. The count must still be 1, as resting contact
    // may not report a new enter.
    world.Steps(150);

    ASSERT_EQ(boxLog->Count("CollisionEnter"), 1);
    EXPECT_EQ(boxLog->Count("CollisionExit"), 0);
    const EventLog::Entry& hit = boxLog->entries.front();
    EXPECT_EQ(hit.other, "Ground");
    EXPECT_EQ(hit.otherTag, "Ground");
    EXPECT_EQ(hit.otherLayer, 3);
    EXPECT_FALSE(hit.otherHasBody);
    EXPECT_GT(hit.contacts, 0);
    EXPECT_GT(hit.normal.y, 0.9f) << "the normal points from the ground to the box";

    ASSERT_EQ(groundLog->Count("CollisionEnter"), 1);
    EXPECT_EQ(groundLog->entries.front().otherTag, "Obstacle");
    EXPECT_TRUE(groundLog->entries.front().otherHasBody);
    // Both sides see the same contact with opposite normals: each normal points towards the object
    // that receives the callback.
    EXPECT_LT(groundLog->entries.front().normal.y, -0.9f);

    // Upward speed lifts the box off the ground, which ends the contact within 0.2 s.
    box->GetComponent<Rigidbody>()->SetVelocity({0.0f, 6.0f, 0.0f});
    world.Steps(10);
    EXPECT_EQ(boxLog->Count("CollisionExit"), 1);
}

// Two child colliders share the parent's Rigidbody. The body's log receives contacts of both
// children, the bumper's log just its own.
TEST(Collision, ChildColliderReportsToItsObjectAndToTheBody) {
    PhysicsTestWorld world;
    world.Ground();
    GameObject* body = GameObject::Create("Body");
    body->transform().SetPosition({0.0f, 3.0f, 0.0f});
    body->AddComponent<Rigidbody>()->SetMass(10.0f);
    auto* bodyLog = body->AddComponent<EventLog>();
    GameObject* hull = GameObject::Create("Hull", body->transform());
    hull->transform().SetLocalPosition({0.0f, 0.0f, 0.0f});
    hull->AddComponent<BoxCollider>()->SetSize({2.0f, 1.0f, 4.0f});
    GameObject* bumper = GameObject::Create("Bumper", body->transform());
    bumper->transform().SetLocalPosition({0.0f, 0.0f, 3.0f});
    // At half the hull's height the bumper's underside hangs 0.25 above the hull's, so the landing
    // touches the hull alone. It spans z 2 to 4 and so leads when the body moves forward.
    bumper->AddComponent<BoxCollider>()->SetSize({2.0f, 0.5f, 2.0f});
    auto* bumperLog = bumper->AddComponent<EventLog>();

    GameObject* post = GameObject::Create("Post");
    post->tag = "Obstacle";
    post->transform().SetPosition({0.0f, 1.0f, 6.0f});
    post->AddComponent<BoxCollider>()->SetSize({1.0f, 2.0f, 1.0f});

    world.Steps(60);
    ASSERT_EQ(bodyLog->Count("CollisionEnter", "Ground"), 1) << "the hull lands";
    EXPECT_EQ(bumperLog->Count("CollisionEnter"), 0);
    body->GetComponent<Rigidbody>()->SetVelocity({0.0f, 0.0f, 4.0f});
    world.Steps(40);
    EXPECT_EQ(bumperLog->Count("CollisionEnter", "Post"), 1);
    EXPECT_EQ(bodyLog->Count("CollisionEnter", "Post"), 1);
    // The bumper's front at z = 4 meets the post's face at 5.5 after 1.5 units. Unhindered, 0.8 s
    // at speed 4 would carry the body to about 3.2.
    EXPECT_LT(body->transform().Position().z, 2.5f) << "the post stopped the body";
}

TEST(Collision, IgnoredLayersPassThroughEachOther) {
    PhysicsTestWorld world;
    GameObject* ground = world.Ground();
    ground->layer = 4;
    GameObject* box = world.Box("Ghost", {0.0f, 1.0f, 0.0f});
    box->layer = 5;
    Physics::IgnoreLayerCollision(4, 5);
    auto* log = box->AddComponent<EventLog>();
    world.Steps(50);
    // The ground reaches down to y = -1, so a centre below that means the box went through and
    // didn't just sink in.
    EXPECT_LT(box->transform().Position().y, -1.0f);
    EXPECT_TRUE(log->entries.empty());
}

// Changing the layer rule must reach a contact that already exists: the resting box gets its exit
// callback and then falls through the ground.
TEST(Collision, IgnoringLayersWhileTouchingEndsTheContact) {
    PhysicsTestWorld world;
    GameObject* ground = world.Ground();
    ground->layer = 6;
    GameObject* box = world.Box("Box", {0.0f, 0.6f, 0.0f});
    box->layer = 7;
    auto* log = box->AddComponent<EventLog>();
    world.Steps(60);
    ASSERT_EQ(log->Count("CollisionEnter"), 1);
    Physics::IgnoreLayerCollision(6, 7);
    world.Steps(30);
    EXPECT_EQ(log->Count("CollisionExit"), 1);
    EXPECT_LT(box->transform().Position().y, 0.0f);
}

// Deactivating the receiver and destroying the other object happen during collision dispatch, so
// the world must cope with both sides vanishing mid-step. The extra steps at the end check that it
// keeps running with them gone.
TEST(Collision, CallbacksMayDeactivateAndDestroyObjects) {
    struct Breaker : public Component {
        void OnCollisionEnter(const Collision& c) override {
            gameObject()->SetActive(false);
            GameObject::Destroy(c.gameObject);
        }
    };
    PhysicsTestWorld world;
    world.Ground();
    GameObject* a = world.Box("A", {0.0f, 1.0f, 0.0f});
    a->AddComponent<Breaker>();
    world.Steps(60);
    EXPECT_FALSE(a->activeSelf());
    EXPECT_EQ(GameObject::Find("Ground"), nullptr);
    world.Steps(5);
}

}  // namespace
