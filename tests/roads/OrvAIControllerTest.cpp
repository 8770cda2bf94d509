/*
 * Drives a waypoint-following car through speeding up, braking for a box, a level restart and an
 * empty loop. Each test gets its scene from Mover, which wires loop, car and manager together
 * before any time passes. Seconds and Steps then advance the engine, and the checks read the
 * controller's fields directly. The expected figures follow from the limits Mover sets: top speed
 * 5, acceleration 2 and braking 4.
 */
#include "platform/physics/Rigidbody.h"
#include "platform/runtime/AwakeDeferral.h"
#include "roads/AICar.h"
#include "roads/AIManager.h"
#include "roads/OrvAIController.h"
#include "roads/OrvAIWaypoint.h"
#include "roads/OrvAIWaypoints.h"
#include "roads/TrafficTestSupport.h"

class MoverTest : public TrafficTest {
protected:
    /// A loop of waypoints and a mover at `start` facing +z, under "AIManager".
    OrvAIController& Mover(const std::vector<glm::vec3>& points, const glm::vec3& start,
                           int first = 0) {
        // Stays in scope until the return, so the loop, layer and limits below are all assigned
        // while it is in force. The tests read targetPosition straight after the call, with no
        // step in between.
        AwakeDeferral deferral;
        manager = GameObject::Create("AIManager");
        GameObject* loopObject = GameObject::Create("Loop", manager->transform());
        loop = loopObject->AddComponent<OrvAIWaypoints>();
        for (const glm::vec3& p : points) {
            GameObject* w = GameObject::Create("Waypoint", loopObject->transform());
            w->transform().SetPosition(p);
            loop->waypoints.emplace_back(w->AddComponent<OrvAIWaypoint>());
        }
        GameObject* object = GameObject::Create("Mover", loopObject->transform());
        object->transform().SetPosition(start);
        object->layer = Layers::NameToLayer("NPC");
        object->AddComponent<AICar>();
        auto* mover = object->AddComponent<OrvAIController>();
        mover->waypoints = loop;
        mover->wayPointNumber = first;
        mover->maxSpeed = 5.0f;
        mover->maxAcceleration = 2.0f;
        mover->maxBreak = 4.0f;
        // Added last, when the loop and the car already hang below this object.
        manager->AddComponent<AIManager>();
        return *mover;
    }
    /// A solid box on the "Building" layer.
    GameObject* Obstacle(const glm::vec3& at) {
        GameObject* box = GameObject::Create("Obstacle");
        box->layer = Layers::NameToLayer("Building");
        box->transform().SetPosition(at);
        box->AddComponent<BoxCollider>()->SetSize({4, 3, 1});
        return box;
    }

    // Both stay null until Mover runs. The scene owns the objects, so the fixture never deletes
    // them.
    GameObject* manager = nullptr;
    OrvAIWaypoints* loop = nullptr;
};

TEST_F(MoverTest, AMoverAcceleratesToItsTopSpeedAndLoopsOverItsWaypoints) {
    OrvAIController& mover = Mover({{0, 0, 40}, {0, 0, 80}}, {0, 0, 0});
    EXPECT_EQ(mover.targetPosition, glm::vec3(0, 0, 40));
    // Bits 8 to 11 and 13 are set, which makes 12032; bit 12 is left out.
    EXPECT_EQ(mover.mask.value, (1u << 8) | (1u << 9) | (1u << 10) | (1u << 11) | (1u << 13));
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(Layers::NameToLayer("NPC"),
                                                 Layers::NameToLayer("Ground")));
    Seconds(1.0f);
    // One second at 2 m/s² gives 2 m/s; the tolerance absorbs the fixed steps.
    EXPECT_NEAR(mover.currentSpeed, 2.0f, 0.05f);
    // The animator gets the speed as a fraction of maxSpeed, here about 2 / 5 = 0.4.
    EXPECT_NEAR(mover.animatorSpeed, mover.currentSpeed / 5.0f, 1e-5f);
    Seconds(8.0f);
    // 5 m/s is reached after 2.5 s, so by now the speed must sit exactly on its limit.
    EXPECT_FLOAT_EQ(mover.currentSpeed, 5.0f);
    // By these figures the car has covered about 6.25 + 6.5 * 5 = 38.75 m, so the index moves on
    // shortly before the waypoint at 40 m is reached.
    EXPECT_EQ(mover.currentWaypoint, 1);
    // Past the last waypoint it heads for the first again, and so on.
    std::vector<int> visited{mover.currentWaypoint};
    for (int i = 0; i < 3000; ++i) {
        Steps(1);
        // Stores changes only, so the list reads as the order of waypoints and not as one entry
        // per step.
        if (mover.currentWaypoint != visited.back()) visited.push_back(mover.currentWaypoint);
        // All waypoints lie on x = 0, but turning back needs room to the side; this bounds that
        // swing.
        EXPECT_LT(std::abs(mover.transform().Position().x), 25.0f);
    }
    // Has to be fatal, because the next lines index the list.
    ASSERT_GE(visited.size(), 3u);
    EXPECT_EQ(visited[1], 0);
    EXPECT_EQ(visited[2], 1);
}

TEST_F(MoverTest, AMoverBrakesForAnObstacleWaitsAndDrivesOnWhenItIsGone) {
    OrvAIController& mover = Mover({{0, 0, 200}, {0, 0, 400}}, {0, 0, 0});
    Seconds(4.0f);
    const float z = mover.transform().Position().z;
    // The box is 1 m deep, so its near face is 11.5 m ahead. Stopping from 5 m/s at 4 m/s² takes
    // 25 / 8 = 3.125 m and 1.25 s, well inside the 3 s below.
    GameObject* obstacle = Obstacle({0, 1, z + 12.0f});
    Steps(1);
    Seconds(3.0f);
    EXPECT_FALSE(mover.isMoving);
    EXPECT_TRUE(mover.isWaiting);
    EXPECT_FALSE(mover.isActive);
    EXPECT_EQ(mover.currentSpeed, 0.0f);
    const float stopped = mover.transform().Position().z;
    // The 0.5 is half the depth of the box, so the car's origin must stop short of the near face.
    EXPECT_LT(stopped, z + 12.0f - 0.5f);
    Seconds(2.0f);
    // Compared exactly: a waiting car may not creep at all.
    EXPECT_EQ(mover.transform().Position().z, stopped);
    GameObject::Destroy(obstacle);
    Seconds(2.0f);
    EXPECT_TRUE(mover.isActive);
    EXPECT_FALSE(mover.isWaiting);
    // From rest at 2 m/s² the first metre takes 1 s, which leaves the other second for noticing
    // that the way is free.
    EXPECT_GT(mover.transform().Position().z, stopped + 1.0f);
}

TEST_F(MoverTest, RestartingTheLevelPutsTheCarBackAndRestartsItsLoop) {
    OrvAIController& mover = Mover({{0, 0, 10}, {0, 0, 30}, {0, 0, 60}}, {0, 0, 0});
    Seconds(12.0f);
    // Without this progress the checks after the restart would pass even if Restart did nothing.
    ASSERT_GT(mover.currentWaypoint, 0);
    AIManager::getInstance()->Restart();
    // Exact equality, since the car is put back on its starting place and not driven there.
    EXPECT_EQ(mover.transform().Position(), glm::vec3(0, 0, 0));
    EXPECT_EQ(mover.currentWaypoint, 0);
    EXPECT_EQ(mover.targetPosition, glm::vec3(0, 0, 10));
}

TEST_F(MoverTest, AMoverWithoutEnoughWaypointsWarns) {
    // Must exist before Mover is called, because the warning comes while the scene is set up and
    // no step follows.
    LogCapture log;
    // With no waypoints at all, a first index of 2 points at nothing.
    Mover({}, {0, 0, 0}, 2);
    EXPECT_TRUE(log.Has("Wrong Waypoints Configuration"));
}
