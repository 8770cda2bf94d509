/*
 * Checks when a spawn zone wakes, which points it uses and when it gives cars back to the pool.
 * Most tests call the zone's Step directly through ZoneSteps, so they count decisions and not
 * seconds; Steps and Seconds run the engine where physics or driving matters. The first step with
 * the camera inside only wakes the zone, and spawning starts with the next one. A car moves from
 * the pool's queue to mSpawnedVehicles and back, so the tests watch both counts.
 */
#include <cmath>

#include "platform/runtime/Random.h"
#include "roads/OrvAiSpawnZone.h"
#include "roads/TrafficTestSupport.h"

namespace {

/// A wall of building boxes on the "Building" layer.
GameObject* Wall(const glm::vec3& centre, const glm::vec3& size) {
    GameObject* wall = GameObject::Create("Wall");
    // This layer is in the zone's occlusion mask but not in its collision mask, so a wall blocks
    // sight without occupying a spawn point.
    wall->layer = Layers::NameToLayer("Building");
    wall->transform().SetPosition(centre);
    wall->AddComponent<BoxCollider>()->SetSize(size);
    return wall;
}

}  // namespace

/// A long road north (+z) and a zone of 1 km around the origin; the camera
/// stands at the origin looking north unless a test moves it.
class SpawnZoneTest : public TrafficTest {
protected:
    SpawnZoneTest() {
        NetworkBuilder network;
        // Runs from z = -500 to z = 500, the same stretch that the zone covers.
        AddStraightRoad(network, glm::vec3(0.0f, 0.0f, -500.0f), 1000.0f);
        ManagerWith(network.Build());
        Scheduler();
        camera = Camera(glm::vec3(0.0f, 2.0f, 0.0f));
        zone = GameObject::Create("Zone")->AddComponent<OrvAiSpawnZone>();
        zone->size = glm::vec2(1000.0f, 1000.0f);
        zone->yPosition = 0.0f;
        // Two separate questions use two masks: cars and the player can occupy a point, while only
        // buildings can hide one.
        zone->collisionCheckLayers = LayerMask{Layers::GetMask({"NPC", "Player"})};
        zone->occlusionCheckLayers = LayerMask{Layers::GetMask({"Building"})};
    }

    // Sets the position alone; heading and sleep state keep the defaults of SpawnPoint.
    void AddPoint(const glm::vec3& position) {
        OrvAiSpawnZone::SpawnPoint point;
        point.position = position;
        zone->spawnPoints.push_back(point);
    }
    /// Routine steps (the zone is active from the second).
    void ZoneSteps(int steps) {
        // The engine does not run in this loop, so tests that need physics to catch up call Steps
        // as well.
        for (int i = 0; i < steps; ++i)
            zone->Step();
    }
    int Spawned() const { return static_cast<int>(zone->mSpawnedVehicles.size()); }

    GameObject* camera = nullptr;
    OrvAiSpawnZone* zone = nullptr;
};

TEST_F(SpawnZoneTest, AZoneContainsPointsStrictlyInsideItsRotatedRectangle) {
    // The half sizes are 10 and 5. Turned by 90 degrees, the 20 m side lies along z and the 10 m
    // side along x, so the zone spans z from -10 to 10 and x from 95 to 105.
    zone->size = glm::vec2(20.0f, 10.0f);
    zone->transform().SetPosition({100.0f, 0.0f, 0.0f});
    zone->transform().SetEulerAngles({0.0f, 90.0f, 0.0f});
    EXPECT_TRUE(zone->Contains({100.0f, 0.0f, 9.9f}));
    EXPECT_FALSE(zone->Contains({100.0f, 0.0f, 10.0f}));
    // The height of 5 m plays no part; only x and z are tested.
    EXPECT_TRUE(zone->Contains({104.9f, 5.0f, 0.0f}));
    EXPECT_FALSE(zone->Contains({105.0f, 0.0f, 0.0f}));
}

TEST_F(SpawnZoneTest, TheZoneWakesUpOneStepAfterTheCameraEntersAndSleepsWhenItLeaves) {
    Pool(2);
    AddPoint({0.0f, 0.0f, -50.0f});
    // The zone ends at z = 500, so the camera starts well outside it.
    camera->transform().SetPosition({0.0f, 2.0f, 900.0f});
    ZoneSteps(3);
    EXPECT_FALSE(zone->mIsActive);
    camera->transform().SetPosition({0.0f, 2.0f, 0.0f});
    ZoneSteps(1);
    EXPECT_TRUE(zone->mIsActive);
    // The waking step itself spawns nothing.
    EXPECT_EQ(Spawned(), 0);
    ZoneSteps(1);
    EXPECT_EQ(Spawned(), 1);
    camera->transform().SetPosition({0.0f, 2.0f, 900.0f});
    // Going to sleep has no such delay: one step after leaving is enough.
    ZoneSteps(1);
    EXPECT_FALSE(zone->mIsActive);
}

TEST_F(SpawnZoneTest, AnEmptyPoolSpawnsNothingAndAZoneKeepsToItsCap) {
    Pool(0);
    // The points run from z = -30 to z = -130, 20 m apart, so a car on one is not within 8 m of
    // the next. Those from -30 to -90 are in range, one more than the cap set below, so the cap is
    // what stops the spawning.
    for (int i = 0; i < 6; ++i)
        AddPoint({0.0f, 0.0f, -30.0f - 20.0f * i});
    ZoneSteps(10);
    EXPECT_EQ(Spawned(), 0);

    // These cars are built outside the pool and put into its queue by hand, because a pool made
    // with no children has none to hand out.
    GameObject* more = GameObject::Create("MoreCars");
    for (int i = 0; i < 5; ++i)
        TrafficCarFactory::BuildFromContent("vehicles/traffic/compact", *scene, &more->transform(),
                                            i, "Extra" + std::to_string(i));
    OrvAIPoolManager::GetInstance()->queue.clear();
    for (int i = 0; i < more->ChildCount(); ++i)
        OrvAIPoolManager::GetInstance()->queue.emplace_back(more->Child(i));
    zone->maxCarCount = 3;
    ZoneSteps(40);
    EXPECT_EQ(Spawned(), 3);
    // Five cars were queued and three are out, which leaves two.
    EXPECT_EQ(OrvAIPoolManager::GetInstance()->Count(), 2);
}

TEST_F(SpawnZoneTest, PointsNearerThanTheMinimumOrBeyondTheDespawnDistanceAreNeverUsed) {
    Pool(3);
    // Both points are behind the camera, so being seen cannot be the reason they are refused.
    AddPoint({0.0f, 0.0f, -10.0f});
    AddPoint({0.0f, 0.0f, -101.0f});
    ZoneSteps(50);
    EXPECT_EQ(Spawned(), 0);
}

TEST_F(SpawnZoneTest, APointInPlainViewIsUsedOnlyWhenAllThreeSightRaysAreBlocked) {
    Pool(1);
    AddPoint({0.0f, 0.0f, 50.0f});
    // Only the ray from the camera itself is blocked.
    GameObject* post = Wall({0.0f, 2.0f, 25.0f}, {1.0f, 6.0f, 1.0f});
    // The zone is awake from the second step, so the point is turned down many times over and not
    // just once.
    ZoneSteps(20);
    EXPECT_EQ(Spawned(), 0);
    GameObject::Destroy(post);
    // Lets the engine remove the post before the wide wall goes up in its place.
    Steps(1);
    // 20 m wide where the post was 1 m, so the rays to either side are stopped too.
    Wall({0.0f, 2.0f, 25.0f}, {20.0f, 6.0f, 1.0f});
    ZoneSteps(2);
    EXPECT_EQ(Spawned(), 1);
}

TEST_F(SpawnZoneTest, APointBehindTheCameraIsOutOfSight) {
    Pool(1);
    AddPoint({0.0f, 0.0f, -50.0f});
    // One step to wake, one to spawn.
    ZoneSteps(2);
    ASSERT_EQ(Spawned(), 1);
    const GameObject* car = zone->mSpawnedVehicles[0].Get();
    EXPECT_NEAR(car->transform().Position().z, -50.0f, 1e-4f);
    // The default heading is +z, along the road.
    EXPECT_NEAR(car->transform().Forward().z, 1.0f, 1e-4f);
    EXPECT_TRUE(car->GetComponent<VehicleAIControlHigh>()->mIsActive);
}

TEST_F(SpawnZoneTest, ACarWithinEightMetresBlocksAPoint) {
    Pool(1);
    AddPoint({0.0f, 0.0f, -50.0f});
    // The offset is 3 m sideways and 7 m along, so the distance is the root of 58, about 7.6 m.
    ParkedCar({3.0f, 0.0f, -43.0f});
    Steps(1);
    ZoneSteps(10);
    EXPECT_EQ(Spawned(), 0);
}

TEST_F(SpawnZoneTest, AUsedPointSleepsUntilTheStepItsTimerFirstExceedsItsSleepTime) {
    // A single car, so the point cannot be used again in the step that wakes it.
    Pool(1);
    AddPoint({0.0f, 0.0f, -50.0f});
    ZoneSteps(2);
    ASSERT_EQ(Spawned(), 1);
    OrvAiSpawnZone::SpawnPoint& point = zone->spawnPoints[0];
    EXPECT_TRUE(point.isSleeping);
    // The step that spawned counts the first 0.1 s.
    float timer = 0.1f;
    int steps = 1;
    // Adds up the time in floats as the zone does, so rounding falls the same way. With a time
    // step of 0.1 and a sleep time of 0.35 the timer goes 0.1, 0.2, 0.3, 0.4 and steps ends at 4.
    while (!(timer > point.sleepTime)) {
        timer += zone->timeStep;
        ++steps;
    }
    // One of the counted steps was the spawning step and one is kept for the check below, hence
    // minus 2.
    ZoneSteps(steps - 2);
    EXPECT_TRUE(point.isSleeping);
    ZoneSteps(1);
    EXPECT_FALSE(point.isSleeping);
    // The timer is cleared on waking, so the next sleep counts from zero.
    EXPECT_EQ(point.sleepTimer, 0.0f);
}

TEST_F(SpawnZoneTest, AFarCarInViewStaysOutUntilTheCameraTurnsAwayOrTheCarTurnsOff) {
    Pool(2);
    AddPoint({0.0f, 0.0f, -50.0f});
    ZoneSteps(2);
    ASSERT_EQ(Spawned(), 1);
    GameObject* car = zone->mSpawnedVehicles[0].Get();
    // With no points left, a later change in the count can only come from a release.
    zone->spawnPoints.clear();
    // The camera flies 150 m south and looks back north at the car.
    camera->transform().SetPosition({0.0f, 2.0f, -200.0f});
    ZoneSteps(5);
    EXPECT_EQ(Spawned(), 1);
    // The distance stays at 150 m; only the view changes, so the view alone decides this release.
    camera->transform().SetForward({0.0f, 0.0f, -1.0f});
    ZoneSteps(1);
    EXPECT_EQ(Spawned(), 0);
    EXPECT_FALSE(car->activeSelf());
    EXPECT_EQ(OrvAIPoolManager::GetInstance()->Count(), 2);

    // Turned off, it goes back even in plain view.
    zone->spawnPoints.push_back({glm::vec3(0.0f, 0.0f, -230.0f)});
    // The new point is at z = -230, 30 m behind the camera, which again looks north from z = -200.
    camera->transform().SetForward({0.0f, 0.0f, 1.0f});
    ZoneSteps(2);
    ASSERT_EQ(Spawned(), 1);
    GameObject* second = zone->mSpawnedVehicles[0].Get();
    zone->spawnPoints.clear();
    // 170 m south of the car and still looking north, so distance and view alone would keep it
    // out.
    camera->transform().SetPosition({0.0f, 2.0f, -400.0f});
    ZoneSteps(2);
    EXPECT_EQ(Spawned(), 1);
    // Stops only the driver; the zone notices on its next step and returns the car.
    second->GetComponent<VehicleAIControlHigh>()->SetActive(false);
    ZoneSteps(1);
    EXPECT_EQ(Spawned(), 0);
}

TEST_F(SpawnZoneTest, WithTheCameraOutsideNoCarSpawnsButTheCarsOutDriveOnUntilReleased) {
    Pool(2);
    AddPoint({0.0f, 0.0f, -50.0f});
    // Here the engine runs the zone's routine itself, since the cars must also drive.
    Seconds(0.5f);
    ASSERT_EQ(Spawned(), 1);
    // The zone now reaches 25 m from its centre, so a camera at z = 40 is outside. The car near z
    // = -50 is about 90 m away and not yet due for release by distance.
    zone->size = glm::vec2(50.0f, 50.0f);
    camera->transform().SetPosition({0.0f, 2.0f, 40.0f});
    const float before = zone->mSpawnedVehicles[0]->transform().Position().z;
    Seconds(6.0f);
    EXPECT_FALSE(zone->mIsActive);
    EXPECT_EQ(Spawned(), 1);
    EXPECT_GT(zone->mSpawnedVehicles[0]->transform().Position().z, before + 20.0f);
}

TEST_F(SpawnZoneTest, ACarThatFindsNoRoadGoesStraightBackToThePool) {
    Pool(1);
    // Facing away from every IN point of the road: no point to join.
    OrvAiSpawnZone::SpawnPoint point;
    point.position = glm::vec3(0.0f, 0.0f, -50.0f);
    // The road runs along z, so a heading of +x fits neither of its directions.
    point.forward = glm::vec3(1.0f, 0.0f, 0.0f);
    zone->spawnPoints.push_back(point);
    ZoneSteps(2);
    EXPECT_EQ(Spawned(), 0);
    EXPECT_EQ(OrvAIPoolManager::GetInstance()->Count(), 1);
    // The failed attempt still puts the point to sleep, so it is not retried on the next step.
    EXPECT_TRUE(zone->spawnPoints[0].isSleeping);
    EXPECT_FALSE(OrvAIPoolManager::GetInstance()->queue.front()->activeSelf());
}
