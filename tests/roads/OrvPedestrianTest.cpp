/*
 * Checks how pedestrians walk round the waypoints of their group, and when they rest because the
 * camera cannot see them or is too far away. Walker builds a group with one pedestrian below it;
 * after that the pedestrian asks the group for the nearest waypoint first and for the following
 * one each time it arrives. The tests place a camera before time runs, because walking depends on
 * it.
 */
#include "platform/runtime/AwakeDeferral.h"
#include "platform/runtime/Time.h"
#include "roads/OrvPedestrian.h"
#include "roads/OrvPedestrianWaypoint.h"
#include "roads/OrvPedestrianWaypoints.h"
#include "roads/TrafficTestSupport.h"

class PedestrianTest : public TrafficTest {
protected:
    /// A group with waypoints at `points` and one pedestrian at `start`.
    OrvPedestrian& Walker(const std::vector<glm::vec3>& points, const glm::vec3& start,
                          float speed = 0.04f) {
        // Holds until the return, so the waypoint list and the speed are filled in while it is in
        // force.
        AwakeDeferral deferral;
        GameObject* object = GameObject::Create("Group");
        group = object->AddComponent<OrvPedestrianWaypoints>();
        for (const glm::vec3& p : points) {
            GameObject* waypoint = GameObject::Create("Waypoint", object->transform());
            waypoint->transform().SetPosition(p);
            group->waypoints.emplace_back(waypoint->AddComponent<OrvPedestrianWaypoint>());
        }
        // A child of the group: the tests find the walker in the group's list and the group in the
        // walker, though neither is assigned here.
        GameObject* walker = GameObject::Create("Pedestrian", object->transform());
        walker->transform().SetPosition(start);
        auto* pedestrian = walker->AddComponent<OrvPedestrian>();
        pedestrian->speed = speed;
        return *pedestrian;
    }

    // Points to the group of the latest Walker call. Tests with several walkers reach the others
    // through _waypoints.
    OrvPedestrianWaypoints* group = nullptr;
};

TEST_F(PedestrianTest, TheGroupHandsOutTheNearestPointAndThenTheLoopInOrder) {
    OrvPedestrian& walker = Walker({{0, 0, 0}, {10, 0, 0}, {10, 0, 10}}, {9, 0, 1});
    ASSERT_EQ(group->pedestrians.size(), 1u);
    EXPECT_EQ(walker._waypoints.Get(), group);
    EXPECT_TRUE(walker.isActive);
    EXPECT_EQ(walker._anim.clip, OrvPedestrian::kWalkClip);
    EXPECT_FLOAT_EQ(walker._anim.speed, 6.0f * walker.speed);
    // From (9, 0, 1) waypoint 1 is about 1.4 m away and the other two about 9.1 m.
    OrvPedestrianWaypoint* first = group->GetFirstPoint(walker);
    EXPECT_EQ(first, group->waypoints[1].Get());
    EXPECT_EQ(group->GetNextPoint(first), group->waypoints[2].Get());
    // The last waypoint leads back to the first.
    EXPECT_EQ(group->GetNextPoint(group->waypoints[2].Get()), group->waypoints[0].Get());
    // A null point is treated like the first waypoint, so the answer is waypoint 1 and not
    // waypoint 0.
    EXPECT_EQ(group->GetNextPoint(nullptr), group->waypoints[1].Get());
}

TEST_F(PedestrianTest, APedestrianWalksItsLoopAtTheSameSpeedWhateverTheFrameRate) {
    OrvPedestrian& slow = Walker({{0, 0, 0}, {20, 0, 0}, {20, 0, 20}}, {0, 0, 0});
    OrvPedestrian& fast = Walker({{0, 0, 50}, {20, 0, 50}, {20, 0, 70}}, {0, 0, 50});
    Camera({10, 2, -30});
    // 0.04 per 1/60 s frame × 2: 1.2 m/s, 6 m in 5 s at 30 and at 120 frames a second.
    engine.RunFrames(150, 1.0f / 30.0f);
    EXPECT_NEAR(slow.transform().Position().x, 6.0f, 0.3f);
    // This walker has also been moving during the first run, so its distance is measured from
    // here.
    const float fastStart = fast.transform().Position().x;
    engine.RunFrames(600, 1.0f / 120.0f);
    EXPECT_NEAR(fast.transform().Position().x - fastStart, 6.0f, 0.3f);
    // 20 s more makes 30 s in all, about 36 m: 20 m along x and 16 m up the second side, which is
    // short of waypoint 2.
    engine.RunFrames(600, 1.0f / 30.0f);
    EXPECT_EQ(slow._target.Get(), slow._waypoints->waypoints[2].Get());
    EXPECT_NEAR(slow.transform().Position().x, 20.0f, 1.0f);
}

TEST_F(PedestrianTest, AGroupWithOneWaypointKeepsItsPedestrianWalkingAtThatPoint) {
    OrvPedestrian& walker = Walker({{5, 0, 0}}, {0, 0, 0}, 0.1f);
    Camera({0, 2, -20});
    // By the same scaling a speed of 0.1 is 3 m/s, so 3 s cover the 5 m to the waypoint with time
    // to spare.
    Seconds(3.0f);
    for (int i = 0; i < 50; ++i) {
        const glm::vec3 before = walker.transform().Position();
        Steps(1);
        EXPECT_TRUE(walker.isActive);
        // The walker has to move in each step and still stay within targetDistance, so it neither
        // stops on arrival nor wanders off.
        EXPECT_NE(walker.transform().Position(), before);
        EXPECT_LT(glm::length(walker.transform().Position() - glm::vec3(5, 0, 0)),
                  walker.targetDistance);
    }
    EXPECT_EQ(walker._target.Get(), group->waypoints[0].Get());
}

TEST_F(PedestrianTest, FarPedestriansBehindTheCameraRestAndThoseAheadWalk) {
    OrvPedestrian& ahead = Walker({{0, 0, 100}, {10, 0, 100}}, {0, 0, 100});
    OrvPedestrian& behind = Walker({{0, 0, -100}, {10, 0, -100}}, {0, 0, -100});
    OrvPedestrian& farAhead = Walker({{0, 0, 130}, {10, 0, 130}}, {0, 0, 130});
    // The first two stand 100 m away on opposite sides, so only the direction separates them. The
    // third is in front but 130 m away, so only the distance rests it.
    Camera({0, 0, 0});
    Steps(10);
    EXPECT_TRUE(ahead.isActive);
    EXPECT_TRUE(ahead._anim.playing);
    EXPECT_FALSE(behind.isActive);
    EXPECT_FALSE(behind._anim.playing);
    EXPECT_FALSE(farAhead.isActive);
    const glm::vec3 restingAt = behind.transform().Position();
    Steps(10);
    // Exact, because a resting pedestrian is not moved at all.
    EXPECT_EQ(behind.transform().Position(), restingAt);
    EXPECT_NE(ahead.transform().Position(), glm::vec3(0, 0, 100));
    // The camera turns round: the one behind walks again.
    TrafficDetail::MainCamera()->SetForward({0, 0, -1});
    // One step is enough to swap the two: the sleeper wakes and the walker rests.
    Steps(1);
    EXPECT_TRUE(behind.isActive);
    EXPECT_TRUE(behind._anim.playing);
    EXPECT_FALSE(ahead.isActive);
}

TEST_F(PedestrianTest, PedestriansStandStillWhileTheGameIsPaused) {
    OrvPedestrian& walker = Walker({{0, 0, 0}, {20, 0, 0}}, {1, 0, 0});
    Camera({0, 2, -20});
    Steps(5);
    const glm::vec3 at = walker.transform().Position();
    Time::SetTimeScale(0.0f);
    Steps(20);
    EXPECT_EQ(walker.transform().Position(), at);
    // The time scale is global and would carry over into later tests. A fatal assertion above this
    // line would skip the reset, so the checks here are the non-fatal kind.
    Time::SetTimeScale(1.0f);
}
