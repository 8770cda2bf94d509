/*
 * Checks how rigid bodies move under gravity, forces and direct transform changes, and where
 * collider shapes come to rest. Each test sets up its own PhysicsTestWorld, and results are read
 * after Steps has advanced the simulation, or at once where a setter must act immediately. One
 * step is 0.02 s, so 50 steps make a second. Ground gives a floor at y = 0, and Box makes a unit
 * cube with a Rigidbody unless a size and mass are passed.
 */
#include <gtest/gtest.h>

#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsTestWorld.h"
#include "platform/physics/SphereCollider.h"

#include <functional>

namespace {

TEST(Rigidbody, FallsUnderGravityAndRestsOnTheGround) {
    PhysicsTestWorld world;
    world.Ground();
    GameObject* box = world.Box("Box", {0.0f, 5.0f, 0.0f});
    world.Steps(10);
    // Free fall: v = g t after 0.2 s.
    EXPECT_NEAR(box->GetComponent<Rigidbody>()->Velocity().y, -9.81f * 0.2f, 0.05f);
    world.Steps(200);
    EXPECT_NEAR(box->transform().Position().y, 0.5f, 0.02f);
    EXPECT_NEAR(glm::length(box->GetComponent<Rigidbody>()->Velocity()), 0.0f, 0.01f);
    EXPECT_EQ(PhysicsWorld::Instance().StepCount(), 210u);
}

TEST(Rigidbody, KinematicSwitchKeepsThePoseAndFollowsTheTransform) {
    PhysicsTestWorld world;
    world.Ground();
    GameObject* box = world.Box("Box", {0.0f, 10.0f, 0.0f});
    auto* body = box->GetComponent<Rigidbody>();
    world.Steps(20);
    const glm::vec3 held = box->transform().Position();
    ASSERT_LT(held.y, 10.0f);

    // After 0.4 s the box is in mid-air at about 3.9 m/s, so the switch has real motion to cancel.
    body->SetKinematic(true);
    EXPECT_EQ(box->transform().Position(), held);
    world.Steps(50);
    EXPECT_EQ(box->transform().Position(), held) << "a kinematic body does not fall";

    // While kinematic, the transform leads; a step that wrote the old body pose back would undo
    // this move.
    box->transform().SetPosition({3.0f, 4.0f, 0.0f});
    world.Steps(1);
    EXPECT_EQ(box->transform().Position(), glm::vec3(3.0f, 4.0f, 0.0f));

    // Going dynamic must take over the new pose and drop the earlier falling speed; the next step
    // then falls only about 0.004 m.
    body->SetKinematic(false);
    EXPECT_EQ(box->transform().Position(), glm::vec3(3.0f, 4.0f, 0.0f));
    EXPECT_EQ(body->Velocity(), glm::vec3(0.0f)) << "a body made dynamic starts at rest";
    world.Steps(1);
    EXPECT_LT(box->transform().Position().y, 4.0f);
    EXPECT_NEAR(box->transform().Position().x, 3.0f, 1e-4f);
}

TEST(Rigidbody, KinematicBodyMovedByItsTransformPushesDynamicBodies) {
    PhysicsTestWorld world;
    world.Ground();
    GameObject* pusher = world.Box("Pusher", {-3.0f, 0.5f, 0.0f}, glm::vec3(1.0f), 100.0f);
    pusher->GetComponent<Rigidbody>()->SetKinematic(true);
    GameObject* crate = world.Box("Crate", {0.0f, 0.5f, 0.0f});
    // One step per 0.04 m move lets the contact build up gradually. The pusher ends with its front
    // face at 1.0 + 0.5 = 1.5, so a crate pressed against it sits at x = 2.0; 1.9 leaves some
    // slack.
    for (int i = 0; i < 100; ++i) {
        pusher->transform().Translate({0.04f, 0.0f, 0.0f}, Space::World);
        world.Steps(1);
    }
    EXPECT_NEAR(pusher->transform().Position().x, 1.0f, 1e-4f);
    EXPECT_GT(crate->transform().Position().x, 1.9f) << "pushed ahead of the pusher";
}

TEST(Rigidbody, VelocityAngularVelocityAndDrag) {
    PhysicsTestWorld world;
    GameObject* ball = GameObject::Create("Ball");
    ball->AddComponent<SphereCollider>();
    auto* body = ball->AddComponent<Rigidbody>();
    body->SetUseGravity(false);
    body->SetVelocity({2.0f, 0.0f, 0.0f});
    body->SetAngularVelocity({0.0f, 1.0f, 0.0f});
    // With no angular drag, one second turns the ball by 1 rad, which makes Forward().x sin(1),
    // about 0.84.
    body->SetAngularDrag(0.0f);
    world.Steps(50);
    EXPECT_NEAR(ball->transform().Position().x, 2.0f, 1e-3f);
    EXPECT_NEAR(body->AngularVelocity().y, 1.0f, 1e-4f);
    // A positive turn about +y takes +z towards +x.
    EXPECT_GT(ball->transform().Forward().x, 0.5f);

    body->SetDrag(1.0f);
    world.Steps(1);
    EXPECT_NEAR(body->Velocity().x, 2.0f / 1.02f, 1e-3f);
}

TEST(Rigidbody, ForcesAndImpulses) {
    PhysicsTestWorld world;
    GameObject* box = world.Box("Box", {0.0f, 0.0f, 0.0f}, glm::vec3(1.0f), 2.0f);
    auto* body = box->GetComponent<Rigidbody>();
    body->SetUseGravity(false);
    // Impulse and VelocityChange act at once: 4 / 2 adds 2 m/s, then 1 m/s is added whatever the
    // mass. Force takes effect in the step, as 100 / 2 * 0.02 = 1 m/s.
    body->AddForce({0.0f, 0.0f, 4.0f}, ForceMode::Impulse);
    EXPECT_NEAR(body->Velocity().z, 2.0f, 1e-5f);
    body->AddForce({0.0f, 0.0f, 1.0f}, ForceMode::VelocityChange);
    EXPECT_NEAR(body->Velocity().z, 3.0f, 1e-5f);
    body->AddForce({100.0f, 0.0f, 0.0f}, ForceMode::Force);
    world.Steps(1);
    EXPECT_NEAR(body->Velocity().x, 100.0f / 2.0f * 0.02f, 1e-4f);
}

TEST(Rigidbody, CompoundBodyCentreOfMassFromItsColliders) {
    PhysicsTestWorld world;
    GameObject* body = GameObject::Create("Dumbbell");
    // The body exists before its colliders, so the centre of mass must be worked out as they
    // arrive: equal cubes at -1 and 3 balance at x = 1.
    body->AddComponent<Rigidbody>()->SetUseGravity(false);
    GameObject* left = GameObject::Create("Left", body->transform());
    left->transform().SetLocalPosition({-1.0f, 0.0f, 0.0f});
    left->AddComponent<BoxCollider>();
    GameObject* right = GameObject::Create("Right", body->transform());
    right->transform().SetLocalPosition({3.0f, 0.0f, 0.0f});
    right->AddComponent<BoxCollider>()->SetSize(glm::vec3(1.0f));
    auto* rb = body->GetComponent<Rigidbody>();
    EXPECT_NEAR(rb->CenterOfMass().x, 1.0f, 1e-5f);
    rb->SetCenterOfMass({0.5f, 0.0f, 0.0f});
    EXPECT_NEAR(rb->WorldCenterOfMass().x, 0.5f, 1e-5f);
    EXPECT_EQ(left->GetComponent<Collider>()->AttachedRigidbody(), rb);
}

}  // namespace

namespace {

TEST(Rigidbody, EveryShapeRestsOnItsLowestPoint) {
    struct Case {
        const char* name;
        std::function<void(GameObject&)> add;
        // Height of the object's origin, not of the shape's centre. The offset box has its lowest
        // face 1.0 - 0.5 = 0.5 above the origin, so the origin ends at -0.5.
        float restingHeight;
    };
    const std::vector<Case> cases = {
        {"box",
         [](GameObject& o) {
             o.AddComponent<BoxCollider>()->SetSize({1.0f, 0.6f, 2.0f});
         },
         0.3f},
        {"sphere", [](GameObject& o) { o.AddComponent<SphereCollider>()->SetRadius(0.4f); }, 0.4f},
        {"standing capsule",
         [](GameObject& o) {
             auto* c = o.AddComponent<CapsuleCollider>();
             c->SetRadius(0.3f);
             c->SetHeight(1.8f);
         },
         0.9f},
        {"offset box",
         [](GameObject& o) {
             auto* c = o.AddComponent<BoxCollider>();
             c->SetCenter({0.0f, 1.0f, 0.0f});
         },
         -0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PhysicsTestWorld world;
        world.Ground();
        GameObject* object = GameObject::Create(c.name);
        object->transform().SetPosition({0.0f, 3.0f, 0.0f});
        c.add(*object);
        // Damps spin; the capsule's 0.9 is half its full height of 1.8 and holds only while it
        // stays upright.
        object->AddComponent<Rigidbody>()->SetAngularDrag(2.0f);
        world.Steps(200);
        EXPECT_NEAR(object->transform().Position().y, c.restingHeight, 0.03f);
    }
}

TEST(Rigidbody, ScaledObjectsScaleTheirShapes) {
    PhysicsTestWorld world;
    world.Ground();
    GameObject* box = world.Box("Box", {0.0f, 3.0f, 0.0f});
    // Scaled after the collider and body were made, so the shape must follow later changes; an
    // unscaled cube would rest at 0.5.
    box->transform().SetLocalScale({1.0f, 2.0f, 1.0f});
    world.Steps(200);
    EXPECT_NEAR(box->transform().Position().y, 1.0f, 0.03f);
}

}  // namespace
