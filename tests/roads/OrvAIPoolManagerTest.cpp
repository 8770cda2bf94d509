/*
 * Checks the pool of traffic cars as a first-in, first-out queue: GetItem takes from the front and
 * SetItem puts a car back at the end. The last test joins pool, driver and spawn zone, and follows
 * a car that finishes its road, returns to the pool and drops out of the zone's list.
 */
#include "roads/OrvAiSpawnZone.h"
#include "roads/TrafficTestSupport.h"

class PoolTest : public TrafficTest {
protected:
    // Builds the road before a test asks for its pool, so the cars find a network to drive on.
    PoolTest() {
        NetworkBuilder network;
        AddStraightRoad(network, glm::vec3(0.0f), 500.0f);
        ManagerWith(network.Build());
    }
};

TEST_F(PoolTest, HandsOutItsChildrenOldestFirstAndNothingWhenEmpty) {
    OrvAIPoolManager& cars = Pool(3);
    EXPECT_EQ(cars.Count(), 3);
    EXPECT_EQ(cars.GetItem()->name, "Car0");
    EXPECT_EQ(cars.GetItem()->name, "Car1");
    EXPECT_EQ(cars.GetItem()->name, "Car2");
    // An empty pool answers with null, so callers have to check before using the car.
    EXPECT_EQ(cars.GetItem(), nullptr);
    EXPECT_EQ(OrvAIPoolManager::GetInstance(), &cars);
}

TEST_F(PoolTest, ACarGivenBackTwiceIsQueuedOnceUnderThePoolAtItsOrigin) {
    OrvAIPoolManager& cars = Pool(2);
    GameObject* car = cars.GetItem();
    car->transform().SetPosition({30.0f, 0.0f, 70.0f});
    cars.SetItem(car);
    cars.SetItem(car);
    // Taking Car0 left one car and giving it back makes two. A second entry for it would make
    // three and hand the same car to two callers.
    EXPECT_EQ(cars.Count(), 2);
    EXPECT_EQ(car->transform().Parent(), &cars.transform());
    EXPECT_EQ(car->transform().LocalPosition(), glm::vec3(0.0f));
    // Car1 never left, so it is now older in the queue than the returned Car0.
    EXPECT_EQ(cars.GetItem()->name, "Car1");
    EXPECT_EQ(cars.GetItem(), car);
    EXPECT_EQ(cars.GetItem(), nullptr);
}

TEST_F(PoolTest, ACarThatEndsItsRoadLeavesItsZoneSoTheZoneCannotReleaseItAgain) {
    OrvAIPoolManager& cars = Pool(1);
    GameObject* zoneObject = GameObject::Create("Zone");
    auto* zone = zoneObject->AddComponent<OrvAiSpawnZone>();
    GameObject* car = cars.GetItem();
    // Only 20 m are left of the 500 m road, so the 5 s below are enough to finish it.
    car->transform().SetPosition({0.0f, 0.0f, 480.0f});
    Scheduler();
    auto* driver = car->GetComponent<VehicleAIControlHigh>();
    driver->SetActive(true);
    // If the driver never started, the check for an inactive driver further down would prove
    // nothing.
    ASSERT_TRUE(driver->mIsActive);
    // The car was taken from the pool directly, so the zone's list has to be filled by hand.
    zone->mSpawnedVehicles.emplace_back(car);
    Seconds(5.0f);
    // The road ended at its IN point: the car went home by itself.
    EXPECT_FALSE(driver->mIsActive);
    EXPECT_FALSE(car->activeSelf());
    EXPECT_TRUE(zone->mSpawnedVehicles.empty());
    EXPECT_EQ(cars.Count(), 1);
}
