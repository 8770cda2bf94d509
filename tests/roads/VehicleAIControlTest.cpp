/*
 * Runs route-map cars on a long two-lane road and checks how their behaviour changes with the
 * distance to the bus, how they overtake or follow, and how they return to the pool and come out
 * again. RouteMapDriverTest builds the road, and its helpers add cars and a bus that the tests
 * move by hand. Since cars drive on meanwhile, many loops put the bus or a blocking car back in
 * its place relative to them before each step. Tests with several cases destroy their objects and
 * run one more step, so that the cases do not meet.
 */
#include <cmath>

#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/AiCarController.h"
#include "roads/AILights.h"
#include "roads/RouteMapMonitor.h"
#include "roads/TrafficTestSupport.h"
#include "roads/VehicleAIControl.h"
#include "vehicle/Vehicle.h"

namespace {

using NodeType = OrvNode::NodeType;
using NavigationType = OrvRoadManager::NavigationType;

// Distance of each lane from the middle of the road; a car in the other lane is 2 × kLaneX = 3.6 m
// to the side.
constexpr float kLaneX = 1.8f;

}  // namespace

/// A straight route map north, two lanes (x = +1.8 the right-hand lane,
/// x = -1.8 the left-hand one), 2 km of street, through a node at z = 2000
/// and on for another 2 km; each lane's points know the other lane's.
class RouteMapDriverTest : public TrafficTest {
protected:
    // No route joins the two lanes. A car can learn of the other lane only through otherLine, so
    // aiming at a point of that lane is proof of overtaking.
    RouteMapDriverTest() {
        NetworkBuilder network;
        for (float x : {kLaneX, -kLaneX}) {
            const int out0 = network.Point({x, 0, -20}, NodeType::OUT);
            const int in1 = network.Point({x, 0, 2000}, NodeType::IN);
            const int out1 = network.Point({x, 0, 2030}, NodeType::OUT);
            const int in2 = network.Point({x, 0, 4000}, NodeType::IN);
            network.Route(out0, in1, true, NavigationType::STREIGHT);
            network.Route(in1, out1);
            network.Route(out1, in2, true, NavigationType::STREIGHT);
            lanes.push_back({out0, in1, out1, in2});
        }
        // A second pass, because each point needs the position of its counterpart and the second
        // lane does not exist while the first is being made. `1 - lane` swaps 0 and 1.
        for (int i = 0; i < 4; ++i) {
            for (int lane = 0; lane < 2; ++lane) {
                auto& point = network.At(lanes[lane][i]);
                point.hasOtherLine = true;
                point.otherLine = network.At(lanes[1 - lane][i]).position;
            }
        }
        GameObject* object = GameObject::Create("RoadManager");
        roads = object->AddComponent<OrvRoadManager>();
        roads->isRouteMap = true;
        roads->SetNetwork(network.Build());
    }

    /// A route-map car at `position` heading north, of speed class `speedClass`.
    VehicleAIControl& Car(const glm::vec3& position, float speedClass = 0.8f) {
        // The RouteMap kind makes the factory fit a VehicleAIControl, which is fetched below.
        GameObject* car = TrafficCarFactory::BuildFromContent(
            "vehicles/traffic/compact", *scene, nullptr, carCount,
            "RouteCar" + std::to_string(carCount), TrafficCarFactory::DriverKind::RouteMap);
        ++carCount;
        car->transform().SetPositionAndRotation(position, Rotations::LookRotation({0, 0, 1}));
        car->SetActive(true);
        auto* driver = car->GetComponent<VehicleAIControl>();
        // Both values are set, since the tests read constMaxSpeed to see whether two cars have
        // swapped classes. The class is a share of 80 km/h: 0.8 gives 64 km/h, or 17.8 m/s.
        driver->maxSpeed = driver->constMaxSpeed = speedClass;
        driver->m_Car->topSpeed = 80.0f * speedClass / 3.6f;
        return *driver;
    }

    /// The player's bus: a kinematic box tagged "Player".
    GameObject& Bus(const glm::vec3& position) {
        GameObject* bus = GameObject::Create("Bus");
        bus->tag = "Player";
        bus->layer = Layers::NameToLayer("Player");
        bus->AddComponent<Vehicle>();
        bus->AddComponent<BoxCollider>()->SetSize({2.5f, 3.0f, 12.0f});
        bus->AddComponent<Rigidbody>()->SetKinematic(true);
        bus->transform().SetPosition(position);
        return *bus;
    }

    OrvRoadManager* roads = nullptr;
    /// Per lane: OUT at -20, IN at 2000, OUT at 2030, IN at 4000.
    std::vector<std::array<int, 4>> lanes;
};

TEST_F(RouteMapDriverTest, TheTierFollowsTheBusDistance) {
    struct Case {
        float busDistance;
        bool physics;
        bool near;
    };
    for (const Case c : {Case{80, true, true}, Case{100, false, true}, Case{380, false, true},
                         Case{430, false, false}}) {
        SCOPED_TRACE(c.busDistance);
        VehicleAIControl& car = Car({kLaneX, 0, 0});
        GameObject& bus = Bus({kLaneX + c.busDistance, 0, 0});
        Seconds(2.5f);
        EXPECT_EQ(car.isVisible, c.physics);
        EXPECT_EQ(car.areMeshesVisible, c.near);
        EXPECT_EQ(!car.rigidbody->IsKinematic(), c.physics);
        // A far car moves once in 50 steps, which is once a second.
        EXPECT_EQ(car.moveUpdate, c.near ? 1 : 50);
        EXPECT_EQ(car.isCheckingFront, c.near);
        EXPECT_TRUE(car.isActive);
        GameObject::Destroy(car.gameObject());
        GameObject::Destroy(&bus);
        Steps(1);
    }
}

// The two directions differ on purpose. A coarse car looks at the distance only when its own step
// comes, so it notices the bus up to two seconds late, whereas a near car moves every step and
// changes over at once.
TEST_F(RouteMapDriverTest, AFarCarNoticesTheBusOnlyAtItsNextCoarseStep) {
    VehicleAIControl& car = Car({kLaneX, 0, 0});
    GameObject& bus = Bus({700, 0, 0});
    Seconds(2.5f);
    ASSERT_FALSE(car.areMeshesVisible);
    // The bus comes near: the car waits out its coarse step (1–2 s) first.
    bus.transform().SetPosition(
        {car.transform().Position().x + 60, 0, car.transform().Position().z});
    Steps(2);
    EXPECT_FALSE(car.areMeshesVisible);
    float waited = 0.0f;
    while (!car.isVisible && waited < 3.0f) {
        // Moved again before every step, because a coarse step can carry the car a long way and
        // the bus has to be 60 m away whenever the car looks.
        bus.transform().SetPosition(car.transform().Position() + glm::vec3(60, 0, 0));
        Steps(1);
        waited += kStep;
    }
    EXPECT_TRUE(car.isVisible);
    EXPECT_LE(waited, 2.1f);
    EXPECT_FALSE(car.rigidbody->IsKinematic());
    // Going away past 400 m it is coarse at once.
    bus.transform().SetPosition(car.transform().Position() + glm::vec3(500, 0, 0));
    Steps(3);
    EXPECT_FALSE(car.areMeshesVisible);
    EXPECT_FALSE(car.isVisible);
    EXPECT_FALSE(car.isCheckingFront);
    EXPECT_GT(car.moveUpdate, 1);
}

// At 150 m the car leaves physics and must stand straight along the road, whatever angle it had
// while steering. Coming back at 30 m, its body must start with a speed of at most 20.5 m/s and
// not with one taken from a jump in position.
TEST_F(RouteMapDriverTest, MovingOutOfPhysicsTheCarFacesItsSampleAndComingInGetsABoundedSpeed) {
    VehicleAIControl& car = Car({kLaneX, 0, 0});
    GameObject& bus = Bus({kLaneX + 30, 0, 0});
    Seconds(3.0f);
    ASSERT_FALSE(car.rigidbody->IsKinematic());
    bus.transform().SetPosition(car.transform().Position() + glm::vec3(150, 0, 0));
    Steps(3);
    EXPECT_TRUE(car.rigidbody->IsKinematic());
    EXPECT_NEAR(car.transform().Forward().z, 1.0f, 0.01f);
    Seconds(1.0f);
    bus.transform().SetPosition(car.transform().Position() + glm::vec3(30, 0, 0));
    Steps(3);
    ASSERT_FALSE(car.rigidbody->IsKinematic());
    EXPECT_LE(glm::length(car.rigidbody->Velocity()), 20.5f);
}

// The parked car is 35 m ahead in the same lane. In the blocked case a second car is held level
// with the moving one, 3.6 m to its left, for the whole run. The bus starts about 71 m away, near
// enough for physics.
TEST_F(RouteMapDriverTest, ACarOvertakesOnlyWhenItsSideIsClear) {
    for (const bool blocked : {false, true}) {
        SCOPED_TRACE(blocked ? "left lane taken" : "left lane clear");
        VehicleAIControl& car = Car({kLaneX, 0, 100});
        int turnStarts = 0, turnEnds = 0, blockStarts = 0;
        car.OnTurnLeftStart.AddListener([&] { ++turnStarts; });
        car.OnTurnEnd.AddListener([&] { ++turnEnds; });
        car.OnTurnCollisionStart.AddListener([&] { ++blockStarts; });
        GameObject* slow = ParkedCar({kLaneX, 0, 135});
        GameObject* beside = blocked ? ParkedCar({-kLaneX, 0, 100}) : nullptr;
        // The bus ahead and off the road: the car is a physics car and
        // nothing is behind it.
        GameObject& bus = Bus({40, 0, 160});
        float t = 0.0f;
        // The car has changed lanes once it aims at the left lane's IN point, so the clear case
        // ends early and the blocked one runs its full 6 s. Being blocked all that time may raise
        // the event just once.
        while (t < 6.0f && car.point != lanes[1][1]) {
            if (beside)
                beside->transform().SetPosition(car.transform().Position() -
                                                glm::vec3(2 * kLaneX, 0, 0));
            Steps(1);
            t += kStep;
        }
        if (blocked) {
            EXPECT_NE(car.point, lanes[1][1]);
            EXPECT_FALSE(car.turnLeft);
            EXPECT_EQ(turnStarts, 0);
            EXPECT_EQ(blockStarts, 1);
            // It keeps behind the car it could not pass.
            EXPECT_LT(car.transform().Position().z, 131.0f);
        } else {
            EXPECT_EQ(car.point, lanes[1][1]);
            EXPECT_TRUE(car.turnLeft);
            EXPECT_EQ(turnStarts, 1);
            EXPECT_EQ(blockStarts, 0);
            ASSERT_TRUE(car.lights);
            // After 1.2 s the turn still has to be under way: the blinkers of one side, front and
            // rear, are active and no end has been raised.
            Seconds(1.2f);
            EXPECT_TRUE(car.lights->_activeLights.size() == 2u);
            EXPECT_EQ(turnEnds, 0);
        }
        for (GameObject* object : {car.gameObject(), slow, beside, &bus})
            if (object) GameObject::Destroy(object);
        Steps(1);
    }
}

// The classes give about 13.3 and 20 m/s, so the car behind soon closes the 30 m. With the bus 25
// m away it has to brake and follow. With the bus 200 m away both are kinematic and exchange
// classes, after which the car in front is the faster one and the conflict is gone.
TEST_F(RouteMapDriverTest, AFastCarFollowsASlowOneOrAwayFromTheBusSwapsSpeedsWithIt) {
    struct Case {
        const char* tier;
        float busOffset;
        bool swaps;
    };
    for (const Case c : {Case{"physics", 25.0f, false}, Case{"kinematic", 200.0f, true}}) {
        SCOPED_TRACE(c.tier);
        VehicleAIControl& slow = Car({kLaneX, 0, 60}, 0.6f);
        VehicleAIControl& fast = Car({kLaneX, 0, 30}, 0.9f);
        // The other lane is taken all along, so the fast car cannot pass.
        GameObject* beside = ParkedCar({-kLaneX, 0, 30});
        GameObject& bus = Bus({c.busOffset, 0, 45});
        float closest = 1e9f, last = 0.0f;
        // Each braking is raised once at its start and once at its end.
        int brakeStarts = 0, unpaired = 0;
        bool braking = false;
        fast.OnBrakeStart.AddListener([&] {
            ++brakeStarts;
            // Counts a start that comes while already braking; the other listener counts an end
            // without a start. Zero means that the events took turns.
            unpaired += braking ? 1 : 0;
            braking = true;
        });
        fast.OnBrakeEnd.AddListener([&] {
            unpaired += braking ? 0 : 1;
            braking = false;
        });
        for (int i = 0; i < 1500; ++i) {
            const glm::vec3 middle =
                (slow.transform().Position() + fast.transform().Position()) * 0.5f;
            // Measured from the middle between the cars, so that both stay in the same tier for
            // all 30 s.
            bus.transform().SetPosition(middle + glm::vec3(c.busOffset, 0, 0));
            beside->transform().SetPosition(fast.transform().Position() -
                                            glm::vec3(2 * kLaneX, 0, 0));
            Steps(1);
            last = slow.transform().Position().z - fast.transform().Position().z;
            // The first two seconds are left out of the smallest distance.
            if (i > 100) closest = std::min(closest, last);
        }
        // Centres 4.2 m apart are bumper to bumper.
        EXPECT_GT(closest, 5.0f);
        EXPECT_GT(slow.transform().Position().z, 250.0f);
        if (c.swaps) {
            // The slower class went to the car behind, the faster one ahead.
            EXPECT_FLOAT_EQ(fast.constMaxSpeed, 0.6f);
            EXPECT_FLOAT_EQ(slow.constMaxSpeed, 0.9f);
        } else {
            // Checked only without a swap: the follower has to stay near the slow car. After a
            // swap the car in front may draw away.
            EXPECT_LT(last, 25.0f);
            EXPECT_GE(brakeStarts, 1);
            EXPECT_EQ(unpaired, 0);
            EXPECT_FLOAT_EQ(fast.constMaxSpeed, 0.9f);
        }
        for (GameObject* object : {slow.gameObject(), fast.gameObject(), beside, &bus})
            GameObject::Destroy(object);
        Steps(1);
    }
}

// The pool starts empty but has to exist, since the car is handed to it at the end of the road.
// The 100 m left take about 6 s at 17.8 m/s, and 20 s leave room for coarse steps, there being no
// bus.
TEST_F(RouteMapDriverTest, AtTheEndOfItsRoadTheCarGoesBackIntoThePool) {
    OrvAIPoolManager& carPool = Pool(0);
    VehicleAIControl& car = Car({kLaneX, 0, 3900});
    Seconds(20.0f);
    EXPECT_FALSE(car.isActive);
    EXPECT_FALSE(car.gameObject()->activeSelf());
    EXPECT_EQ(carPool.Count(), 1);
    // The spawn takes it again and it drives from where it is put.
    ASSERT_EQ(roads->SpawnCar({{kLaneX, 0, 10}, {0, 0, 1}}), car.gameObject());
    EXPECT_EQ(carPool.Count(), 0);
    Seconds(3.0f);
    EXPECT_TRUE(car.isActive);
    EXPECT_GT(car.transform().Position().z, 20.0f);
    // A place taken by a vehicle refuses the spawn and keeps the pool.
    car.SetActive(false);
    // Put back by hand, so the pool has a car to give. The refusal can then only come from the
    // vehicle standing 1 m from the requested place.
    carPool.SetItem(car.gameObject());
    ParkedCar({kLaneX, 0, 501});
    Steps(1);
    EXPECT_EQ(roads->SpawnCar({{kLaneX, 0, 500}, {0, 0, 1}}), nullptr);
    EXPECT_EQ(carPool.Count(), 1);
}

// The handlers are called directly, so no manoeuvre is needed. Three seconds at half a second per
// state make six changes; four to six are accepted, because the count depends on where the first
// one falls.
TEST_F(RouteMapDriverTest, TheBlinkersFlashOnceASecond) {
    VehicleAIControl& car = Car({kLaneX, 0, 0});
    AILights& lights = *car.lights;
    lights.HandleOnTurnRightStart();
    EXPECT_FALSE(lights.yellowFR->activeSelf());
    // Three seconds: lit and dark in turn, half a second each.
    int flips = 0;
    bool lit = false;
    for (int i = 0; i < 150; ++i) {
        Steps(1);
        EXPECT_EQ(lights.yellowFR->activeSelf(), lights.yellowRR->activeSelf());
        EXPECT_FALSE(lights.yellowFL->activeSelf() || lights.yellowRL->activeSelf());
        // `lit` starts as dark, so the first lighting counts as a change.
        if (lights.yellowFR->activeSelf() != lit) ++flips;
        lit = lights.yellowFR->activeSelf();
    }
    EXPECT_GE(flips, 4);
    EXPECT_LE(flips, 6);
    lights.HandleOnTurnEnd();
    EXPECT_FALSE(lights.yellowFR->activeSelf());
    EXPECT_FALSE(lights.yellowRR->activeSelf());
    // Another second without light shows that the flashing has ended and was not just caught in
    // its dark half.
    Seconds(1.0f);
    EXPECT_FALSE(lights.yellowRR->activeSelf());
}

// The same moves are made with a bus 200 m away and with no bus at all. Touches count as
// collisions in the first case and as farOverlaps in the second, so each must appear in one
// counter and leave the other at 0.
TEST_F(RouteMapDriverTest, TheMonitorCountsEachTouchOnceAndEachCarThatStands) {
    struct Case {
        const char* where;
        bool bus;
    };
    for (const Case c : {Case{"near the bus", true}, Case{"far from the bus", false}}) {
        SCOPED_TRACE(c.where);
        auto* monitor = GameObject::Create("Monitor")->AddComponent<RouteMapMonitor>();
        // Longer than a far car's coarse step.
        monitor->stuckSeconds = 4.0f;
        VehicleAIControl& a = Car({kLaneX, 0, 100});
        // Starts level with `a` in the left lane. Side by side, 3.6 m apart, the two must not
        // count as touching.
        VehicleAIControl& b = Car({-kLaneX, 0, 100});
        GameObject* bus = c.bus ? &Bus({200, 0, 100}) : nullptr;
        // `b` is held where it is put relative to `a`, which drives on
        // (or, with `still`, stands where it is).
        const auto hold = [&](const glm::vec3& offset, float seconds, bool still = false) {
            const glm::vec3 at = a.transform().Position();
            for (int i = 0; i < static_cast<int>(seconds / kStep); ++i) {
                // Put back before every step, because the driver of `a` would otherwise drive on
                // and the car would not count as standing.
                if (still) a.transform().SetPosition(at);
                b.transform().SetPosition(a.transform().Position() + offset);
                if (bus)
                    bus->transform().SetPosition(a.transform().Position() + glm::vec3(200, 0, 0));
                Steps(1);
            }
        };
        hold({-2 * kLaneX, 0, 0}, 1.0f);  // side by side, a lane apart
        hold({0, 0, -2}, 1.0f);           // nose in its back: one touch, however long
        // The cars have to part before they meet again, or the next contact would belong to the
        // first touch.
        hold({30, 0, 0}, 2.0f);
        hold({0, 0, -2}, 1.0f);  // a second touch
        // A reference, so the counts read after the last hold are the current ones.
        const RouteMapMonitor::Report& report = monitor->GetReport();
        EXPECT_EQ(report.collisions, c.bus ? 2 : 0);
        EXPECT_EQ(report.farOverlaps, c.bus ? 0 : 2);
        EXPECT_EQ(report.stuckCars, 0);
        // Five seconds exceed the 4 s of stuckSeconds. `b` keeps a fixed offset from `a`, so both
        // stand and two cars are counted.
        hold({30, 0, 0}, 5.0f, true);
        EXPECT_EQ(report.stuckCars, 2) << monitor->Summary();
        for (GameObject* object : {a.gameObject(), b.gameObject(), bus, monitor->gameObject()})
            if (object) GameObject::Destroy(object);
        Steps(1);
    }
}
