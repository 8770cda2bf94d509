/*
 * Checks how a road manager fills its streets with cars: by generating them on the routes, by
 * spawning one from the pool at a given place, and by putting existing cars back over several
 * frames. The fixture builds a small network by hand and hands it to a manager, which the tests
 * then drive through its public fields and calls. Cars are found as children of the manager's
 * "Cars" object, so that name ties the tests to the manager.
 */
#include "platform/runtime/Random.h"
#include "roads/TrafficTestSupport.h"
#include "vehicle/Vehicle.h"

namespace {
using NodeType = OrvNode::NodeType;
}

/// Two parallel one-way streets of 100 m, each an OUT point with a straight
/// route to an IN point, and a pool of cars.
class RoadManagerTrafficTest : public TrafficTest {
protected:
    RoadManagerTrafficTest() {
        NetworkBuilder network;
        for (const float x : {0.0f, 50.0f}) {
            // Point returns the index of the new point and Route takes those indices, so the
            // street at x = 0 links 0 to 1 and the one at x = 50 links 2 to 3.
            const int out = network.Point({x, 0, 0}, NodeType::OUT);
            const int in = network.Point({x, 0, 100}, NodeType::IN);
            network.Route(out, in, true, OrvRoadManager::NavigationType::STREIGHT);
        }
        roads = &ManagerWith(network.Build());
        Scheduler();
    }
    // Looked up on every call and null while the manager has no such child, so a caller must check
    // before counting children.
    Transform* Cars() const { return roads->transform().Find("Cars"); }

    OrvRoadManager* roads = nullptr;
};

TEST_F(RoadManagerTrafficTest, GeneratedCarsReplaceTheOldOnesAndSitOnStraightRoutes) {
    roads->GenerateCarsOnRoad();
    // With no car models set, generating does not even create the parent.
    EXPECT_EQ(Cars(), nullptr);
    roads->carPerfabs = {"vehicles/traffic/compact", "vehicles/traffic/van"};
    roads->numOfCars = 6;
    Random::InitState(7);
    int placed = 0;
    // The loop allows for a run that places no car at all; the fixed seed above makes the sequence
    // of tries repeatable.
    for (int attempt = 0; attempt < 50 && placed == 0; ++attempt) {
        roads->GenerateCarsOnRoad();
        placed = Cars() ? Cars()->ChildCount() : 0;
    }
    ASSERT_GT(placed, 0);
    // numOfCars is an upper limit, not a promised count.
    EXPECT_LE(placed, 6);
    for (int i = 0; i < placed; ++i) {
        const GameObject* car = Cars()->GetChild(i)->gameObject();
        EXPECT_EQ(car->name, "AI_" + std::to_string(i + 1));
        const glm::vec3 at = car->transform().Position();
        // Both streets run along +z, so a car on a route has x of 0 or 50 and a forward z of 1.
        EXPECT_TRUE(at.x == 0.0f || at.x == 50.0f);
        EXPECT_NEAR(car->transform().Forward().z, 1.0f, 1e-4f);
        const auto* driver = car->GetComponent<VehicleAIControlHigh>();
        EXPECT_EQ(driver->startingPosition, at);
        EXPECT_GE(driver->firstPoint, 0);
    }
    roads->numOfCars = 0;
    // A count of 0 clears the old cars but keeps the empty parent, unlike the call without models
    // above.
    roads->GenerateCarsOnRoad();
    EXPECT_EQ(Cars()->ChildCount(), 0);
}

TEST_F(RoadManagerTrafficTest, SpawnCarStartsAPooledCarUnlessAVehicleBlocksThePlace) {
    OrvAIPoolManager& cars = Pool(2);
    GameObject* car = roads->SpawnCar({{0, 0, 20}, {0, 0, 1}});
    ASSERT_NE(car, nullptr);
    EXPECT_TRUE(car->GetComponent<VehicleAIControlHigh>()->mIsActive);
    EXPECT_EQ(car->transform().Parent(), Cars());
    // The pool counts the cars still waiting, so 2 becomes 1.
    EXPECT_EQ(cars.Count(), 1);

    GameObject* bus = GameObject::Create("Bus");
    bus->tag = "Player";
    bus->AddComponent<BoxCollider>()->SetSize({2.5f, 3, 12});
    // The box is 12 long and centred on z = 22, so it covers z 16 to 28: the first place tried
    // lies on its rear edge, the second at its middle.
    bus->transform().SetPosition({50, 1.5f, 22});
    Steps(1);
    EXPECT_EQ(roads->SpawnCar({{50, 0, 16}, {0, 0, 1}}), nullptr);
    // A bus standing right on the place counts too.
    EXPECT_EQ(roads->SpawnCar({{50, 0, 22}, {0, 0, 1}}), nullptr);
    // A refused spawn must not use up a pooled car.
    EXPECT_EQ(cars.Count(), 1);
}

TEST_F(RoadManagerTrafficTest, ResetCarsPutsEveryCarUnderTheManagerBackFivePerFrame) {
    roads->carPerfabs = {"vehicles/traffic/compact"};
    std::vector<VehicleAIControlHigh*> drivers;
    Transform& parent = GameObject::Create("Cars", roads->transform())->transform();
    for (int i = 0; i < 7; ++i) {
        GameObject* car = TrafficCarFactory::BuildFromContent(
            "vehicles/traffic/compact", *scene, &parent, i, "AI_" + std::to_string(i));
        auto* driver = car->GetComponent<VehicleAIControlHigh>();
        // Gives each car its own place to return to: car 3 gets (50, 0, 30), which the last check
        // uses.
        driver->startingPosition = glm::vec3(i % 2 == 0 ? 0.0f : 50.0f, 0, 10.0f * i);
        drivers.push_back(driver);
    }
    roads->ResetCars();
    const auto activeCount = [&] {
        int active = 0;
        for (const VehicleAIControlHigh* d : drivers)
            active += d->mIsActive ? 1 : 0;
        return active;
    };
    // ResetCars only starts the work. The seven cars then come back over three frames as 1, 5 and
    // 1, giving totals of 1, 6 and 7.
    EXPECT_EQ(activeCount(), 0);
    engine.Frame(kStep);
    EXPECT_EQ(activeCount(), 1);
    engine.Frame(kStep);
    EXPECT_EQ(activeCount(), 6);
    engine.Frame(kStep);
    EXPECT_EQ(activeCount(), 7);
    EXPECT_LT(glm::length(drivers[3]->transform().Position() - glm::vec3(50, 0, 30)), 0.5f);
}
