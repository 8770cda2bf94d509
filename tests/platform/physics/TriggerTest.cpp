/*
 * Checks when trigger colliders report objects entering and leaving, and to whom. EventLog
 * components on the trigger and on the moving body record the callbacks, and the tests compare
 * counts and names after stepping the world. MakeCarrier and MakeBay build the usual pair, and
 * DriveTo moves the carrier through the bay in small steps. A name passed to Count matches by
 * part, so "Sensor" covers both sensors but not the carrier's own box.
 */
#include <gtest/gtest.h>

#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsTestWorld.h"
#include "platform/physics/SphereCollider.h"
#include "platform/runtime/Layers.h"

namespace {

/// A bus-like body: a kinematic (or dynamic) box carrying two trigger
/// sensors, one near each end, moving along +z.
struct SensorCarrier {
    GameObject* root;
    GameObject* front;
    GameObject* back;
    EventLog* log;
};

SensorCarrier MakeCarrier(bool kinematic, float z) {
    GameObject* root = GameObject::Create("Carrier");
    root->transform().SetPosition({0.0f, 1.0f, z});
    root->AddComponent<BoxCollider>()->SetSize({2.0f, 1.0f, 6.0f});
    auto* body = root->AddComponent<Rigidbody>();
    body->SetKinematic(kinematic);
    body->SetUseGravity(false);
    // The sensors are children with a collider but no Rigidbody of their own, so they belong to
    // the root's body and their events reach its log too.
    auto sensor = [&](const char* name, float localZ) {
        GameObject* s = GameObject::Create(name, root->transform());
        s->transform().SetLocalPosition({0.0f, 0.0f, localZ});
        auto* c = s->AddComponent<BoxCollider>();
        c->SetSize({0.5f, 0.5f, 0.5f});
        c->SetTrigger(true);
        return s;
    };
    SensorCarrier carrier{root, sensor("FrontSensor", 2.5f), sensor("BackSensor", -2.5f), nullptr};
    carrier.log = root->AddComponent<EventLog>();
    return carrier;
}

/// A static trigger bay 8 m long centred at z = 20.
GameObject* MakeBay() {
    GameObject* bay = GameObject::Create("Bay");
    bay->tag = "Objective";
    bay->transform().SetPosition({0.0f, 1.0f, 20.0f});
    auto* c = bay->AddComponent<BoxCollider>();
    c->SetSize({4.0f, 3.0f, 8.0f});
    c->SetTrigger(true);
    bay->AddComponent<EventLog>();
    return bay;
}

// Moves first and steps afterwards, so each step sees the new pose. It may overshoot z by up to
// one stepMetres, and does nothing, not even a step, if the root is already there.
void DriveTo(PhysicsTestWorld& world, GameObject* root, float z, float stepMetres = 0.1f) {
    while (root->transform().Position().z < z) {
        root->transform().Translate({0.0f, 0.0f, stepMetres}, Space::World);
        world.Steps(1);
    }
}

TEST(Trigger, TwoSensorsEnterABayAndOneLeaves) {
    PhysicsTestWorld world;
    GameObject* bay = MakeBay();
    SensorCarrier carrier = MakeCarrier(true, 0.0f);
    auto* bayLog = bay->GetComponent<EventLog>();

    // The body's own solid box is reported too; the sensors are the point.
    // Front sensor at z + 2.5 reaches the bay (from z = 16) when z > 13.25.
    DriveTo(world, carrier.root, 14.0f);
    ASSERT_EQ(bayLog->Count("TriggerEnter", "Sensor"), 1);
    // The solid box reaches 3 m ahead of the root and enters at z = 13, before the front sensor at
    // 13.25, so the sensor is the latest entry.
    EXPECT_EQ(bayLog->Last("TriggerEnter")->other, "FrontSensor");
    EXPECT_TRUE(bayLog->Last("TriggerEnter")->otherHasBody);
    // Both in once the back sensor passes z = 16.
    DriveTo(world, carrier.root, 19.5f);
    // The back sensor's leading face is 2.25 m behind the root, so it enters at z = 18.25, while
    // the front one stays in until 21.75.
    EXPECT_EQ(bayLog->Count("TriggerEnter", "Sensor"), 2);
    EXPECT_EQ(bayLog->Count("TriggerExit"), 0);
    // The front sensor leaves at z > 24 + 0.25 - 2.5.
    DriveTo(world, carrier.root, 22.5f);
    EXPECT_EQ(bayLog->Count("TriggerEnter", "Sensor"), 2);
    ASSERT_EQ(bayLog->Count("TriggerExit", "Sensor"), 1);
    EXPECT_EQ(bayLog->Last("TriggerExit")->other, "FrontSensor");
    // At z = 22.5 the box still covers 19.5 to 25.5, so it has not left the bay.
    EXPECT_EQ(bayLog->Count("TriggerEnter", "Carrier"), 1);
    EXPECT_EQ(bayLog->Count("TriggerExit", "Carrier"), 0);
    // The carrier's body object hears about its sensors as well as its box.
    EXPECT_EQ(carrier.log->Count("TriggerEnter"), 3);
    EXPECT_EQ(carrier.log->Count("TriggerExit"), 1);
    EXPECT_EQ(carrier.log->entries[0].other, "Bay");
    EXPECT_EQ(carrier.log->entries[0].otherTag, "Objective");
}

TEST(Trigger, DynamicBodiesEnterOnceAndExitOnce) {
    PhysicsTestWorld world;
    world.Ground();
    GameObject* zone = GameObject::Create("Zone");
    zone->transform().SetPosition({0.0f, 2.0f, 0.0f});
    auto* trigger = zone->AddComponent<BoxCollider>();
    trigger->SetSize({4.0f, 1.0f, 4.0f});
    trigger->SetTrigger(true);
    auto* log = zone->AddComponent<EventLog>();
    GameObject* ball = GameObject::Create("Ball");
    ball->transform().SetPosition({0.0f, 6.0f, 0.0f});
    ball->AddComponent<SphereCollider>()->SetRadius(0.3f);
    ball->AddComponent<Rigidbody>();
    // The zone spans y = 1.5 to 2.5, so the ball overlaps it while its centre is between 2.8 and
    // 1.2. It falls less than 0.2 m per step there and cannot skip the zone.
    world.Steps(150);
    EXPECT_EQ(log->Count("TriggerEnter"), 1);
    EXPECT_EQ(log->Count("TriggerExit"), 1);
    EXPECT_NEAR(ball->transform().Position().y, 0.3f, 0.02f) << "the trigger did not stop it";
}

TEST(Trigger, DeactivatingAnObjectInsideReportsTheExit) {
    PhysicsTestWorld world;
    GameObject* bay = MakeBay();
    SensorCarrier carrier = MakeCarrier(true, 20.0f);
    world.Steps(2);
    auto* bayLog = bay->GetComponent<EventLog>();
    ASSERT_EQ(bayLog->Count("TriggerEnter"), 3) << "two sensors and the solid body";
    carrier.front->SetActive(false);
    world.Steps(1);
    EXPECT_EQ(bayLog->Count("TriggerExit"), 1);
    EXPECT_EQ(bayLog->entries.back().other, "FrontSensor");
    // The box and the back sensor leave now, giving 1 + 2 = 3 exits; the front sensor has already
    // been reported and must not count again.
    carrier.root->SetActive(false);
    world.Steps(1);
    EXPECT_EQ(bayLog->Count("TriggerExit"), 3);
    world.Steps(5);
    EXPECT_EQ(bayLog->Count("TriggerExit"), 3) << "each exit once";
    // Reactivating the root leaves the front sensor's own inactive flag alone, so only two enters
    // are added to the first three.
    carrier.root->SetActive(true);
    world.Steps(2);
    EXPECT_EQ(bayLog->Count("TriggerEnter"), 5) << "back sensor and body again; front is off";
}

TEST(Trigger, StaticTriggersDoNotMeetStaticScenery) {
    PhysicsTestWorld world;
    world.Ground();
    GameObject* bay = MakeBay();
    // The bay now reaches from y = -1.5 to 1.5 and cuts through the ground surface, but neither
    // side has a Rigidbody.
    bay->transform().SetPosition({0.0f, 0.0f, 0.0f});
    world.Steps(5);
    EXPECT_TRUE(bay->GetComponent<EventLog>()->entries.empty());
}

TEST(Trigger, LayerCollisionMatrixAppliesToTriggers) {
    PhysicsTestWorld world;
    Layers::SetLayerName(8, "Player");
    Layers::SetLayerName(9, "StreetCollider");
    Physics::IgnoreLayerCollision(8, 9);
    GameObject* bay = MakeBay();
    bay->layer = 9;
    SensorCarrier carrier = MakeCarrier(true, 0.0f);
    // Layers are set on each object that carries a collider, since the sensors do not take over
    // the root's layer.
    carrier.root->layer = 8;
    carrier.front->layer = 8;
    carrier.back->layer = 8;
    DriveTo(world, carrier.root, 20.0f);
    EXPECT_TRUE(bay->GetComponent<EventLog>()->entries.empty());
    // Passing false lets the pair meet again. The carrier already stands inside the bay, so its
    // three colliders must be reported without any further movement.
    Physics::IgnoreLayerCollision(8, 9, false);
    world.Steps(2);
    EXPECT_EQ(bay->GetComponent<EventLog>()->Count("TriggerEnter"), 3);
}

}  // namespace
