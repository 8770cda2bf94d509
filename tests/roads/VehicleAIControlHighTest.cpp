/*
 * Drives simulated cars through small road worlds and checks where they stop, whom they give way
 * to and how the scheduler shares out their decisions. Each fixture with roads builds them in its
 * constructor: a hand-made straight road with one light, or a crossroad and an avenue baked from
 * JSON. The tests place cars, which activates their drivers and enters them with the shared
 * scheduler, then run the engine in steps of 0.02 s and read the drivers' state. Speeds, points
 * and exits that a test dictates are written after activation, because activation chooses the
 * car's first point itself. North is +z, east is +x.
 */
#include <cmath>

#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/AiCarController.h"
#include "platform/vehicle/Wheel.h"
#include "roads/CityBakePipeline.h"
#include "roads/RoadSceneBuilder.h"
#include "roads/TrafficMonitor.h"
#include "roads/TrafficTestSupport.h"
#include "roads/detail/BusAhead.h"
#include "roads/detail/CrossingAdmission.h"
#include "roads/detail/FollowingLaw.h"
#include "roads/detail/LaneRules.h"
#include "roads/detail/TrafficLanes.h"
#include "vehicle/Vehicle.h"

namespace {

using Color = OrvNode::RoadLightColor;
using NodeType = OrvNode::NodeType;

// The angle in degrees from +z towards +x: taking x over z makes north 0 and east 90. The factor
// turns radians into degrees.
float Heading(const Transform& t) {
    return std::atan2(t.Forward().x, t.Forward().z) * 57.29578f;
}

}  // namespace

/// A straight road north: an IN point at z = -40 whose node leads to an OUT
/// point at -20, a street to the IN point at 100, through a second node to
/// an OUT point at 120 and on to a dead end at 300.
class DriverTest : public TrafficTest {
protected:
    // The points lie on x = 0 in driving order, so a car's z alone tells how far along the road it
    // is. in2 gets no route onwards, which makes it the dead end.
    DriverTest() {
        NetworkBuilder network;
        in0 = network.Point({0, 0, -40}, NodeType::IN);
        out0 = network.Point({0, 0, -20}, NodeType::OUT);
        in1 = network.Point({0, 0, 100}, NodeType::IN);
        out1 = network.Point({0, 0, 120}, NodeType::OUT);
        in2 = network.Point({0, 0, 300}, NodeType::IN);
        network.Route(in0, out0);
        network.Route(out0, in1, true, OrvRoadManager::NavigationType::STREIGHT);
        network.Route(in1, out1);
        network.Route(out1, in2, true, OrvRoadManager::NavigationType::STREIGHT);
        // Set before Build hands the network over. in1 is the one point given a light here, and
        // SetLight acts on it.
        network.At(in1).hasLights = true;
        roads = &ManagerWith(network.Build());
    }

    // Both colour arguments get the same value, so a test does not depend on which of them a
    // driver reads.
    void SetLight(Color color) { roads->SetLightColor(in1, color, color); }
    /// Runs until `done` or `limitSeconds`; the seconds taken.
    template <class Done>
    float RunUntil(Done done, float limitSeconds = 60.0f) {
        // `done` is asked before the first step, so a condition that already holds costs no time.
        // Running out of time is not reported as a failure: the result is then at least
        // `limitSeconds`, and the caller has to check it or the state it waited for.
        float t = 0.0f;
        while (!done() && t < limitSeconds) {
            Steps(1);
            t += kStep;
        }
        return t;
    }

    // Set by the constructor from ManagerWith; the fixture does not delete it.
    OrvRoadManager* roads = nullptr;
    // Indices into the network, numbered in driving order from south to north.
    int in0 = -1, out0 = -1, in1 = -1, out1 = -1, in2 = -1;
};

// The first car stands 20 m south of in0 and faces it, so it joins there. It has passed no point
// yet, hence lastPoint of -1. The second stands at the same place but faces east, which puts the
// points 90 degrees off its heading; it stays inactive and the scheduler still counts one car.
// Deactivation has to undo everything: point, physics body, game object and the scheduler's entry.
TEST_F(DriverTest, ActivationJoinsTheNearestPointAheadOrLeavesTheCarOff) {
    VehicleAIControlHigh& car = DrivingCar({0, 0, -60});
    EXPECT_TRUE(car.mIsActive);
    EXPECT_TRUE(car.gameObject()->activeSelf());
    EXPECT_EQ(car.point, in0);
    EXPECT_EQ(car.lastPoint, -1);
    EXPECT_FALSE(car.rigidbody->IsKinematic());
    ASSERT_EQ(Scheduler().mVehicleAis.size(), 1u);

    // Facing east, no IN point lies within 20 degrees of its heading.
    VehicleAIControlHigh& lost = DrivingCar({0, 0, -60}, {1, 0, 0});
    EXPECT_FALSE(lost.mIsActive);
    EXPECT_EQ(lost.point, -1);
    EXPECT_EQ(Scheduler().mVehicleAis.size(), 1u);

    car.SetActive(false);
    EXPECT_FALSE(car.gameObject()->activeSelf());
    EXPECT_EQ(car.point, -1);
    EXPECT_TRUE(car.rigidbody->IsKinematic());
    EXPECT_TRUE(Scheduler().mVehicleAis.empty());
}

// The object carries the driver and no car controller, unlike the cars the factory builds.
// Activation has to give up before it sets mIsActive.
TEST_F(DriverTest, ACarWithoutAControllerIgnoresActivation) {
    GameObject* object = GameObject::Create("Bare");
    auto* driver = object->AddComponent<VehicleAIControlHigh>();
    driver->SetActive(true);
    EXPECT_FALSE(driver->mIsActive);
}

// From z = -60 to the dead end at 300 is 360 m, so 45 s asks for an average of at least 8 m/s, the
// time at the node included. GetItem takes the single car out of the pool, so a count of 1 at the
// end shows that the driver itself put it back.
TEST_F(DriverTest, TheCarFollowsTheRouteAndGoesBackToThePoolAtADeadEnd) {
    OrvAIPoolManager& cars = Pool(1);
    GameObject* object = cars.GetItem();
    object->transform().SetPosition({0, 0, -60});
    VehicleAIControlHigh& car = *object->GetComponent<VehicleAIControlHigh>();
    Scheduler();
    car.SetActive(true);
    // The limit of 60 s lies above the 45 s checked next, so a car that never finishes fails that
    // check instead of hanging the test.
    const float seconds = RunUntil([&] { return !car.mIsActive; });
    EXPECT_LT(seconds, 45.0f);
    EXPECT_FALSE(object->activeSelf());
    EXPECT_EQ(cars.Count(), 1);
    EXPECT_TRUE(Scheduler().mVehicleAis.empty());
}

/// A kinematic stand-in for the player's bus: a 12 m body on layer "Player".
GameObject* StandingBus(const glm::vec3& position, const glm::vec3& forward = {0, 0, 1}) {
    // The body is centred on the position, so its ends lie 6 m before and behind it. Being
    // kinematic, it stays where it is put, even when a car touches it.
    GameObject* bus = GameObject::Create("Bus");
    bus->layer = Layers::NameToLayer("Player");
    bus->tag = "Player";
    bus->AddComponent<Vehicle>();
    bus->AddComponent<Rigidbody>()->SetKinematic(true);
    bus->AddComponent<BoxCollider>()->SetSize({2.5f, 3.0f, 12.0f});
    bus->transform().SetPositionAndRotation(position, Rotations::LookRotation(forward));
    // Done last, with the bus complete and in place, so that nothing BusAhead remembered from
    // before this bus applies.
    TrafficDetail::BusAhead::Forget();
    return bus;
}

// The centres start 25 m apart. Held to 5 m/s, the leader covers at most 75 m in the 15 s and is
// then near z = 85, still on the street to in1. Both cars are therefore on the same lane when
// their LaneMetres are subtracted, which the gap needs. Taking off both half lengths turns the
// distance between centres into the distance between bumpers.
TEST_F(DriverTest, ACarFollowsTheCarAheadAtATimeGapAndStopsShortOfIt) {
    VehicleAIControlHigh& leader = DrivingCar({0, 0, 10});
    VehicleAIControlHigh& follower = DrivingCar({0, 0, -15});
    leader.m_Car->topSpeed = 5.0f;
    SetLight(Color::GREEN);
    Seconds(15.0f);
    // Behind a leader going steadily at 5 m/s: the law's steady gap.
    const float gap =
        leader.LaneMetres() - follower.LaneMetres() - leader.halfLength - follower.halfLength;
    EXPECT_NEAR(follower.SpeedMps(), 5.0f, 0.3f);
    EXPECT_NEAR(gap, TrafficDetail::FollowingLaw::SteadyGap(5.0f), 1.5f);
    EXPECT_EQ(follower.vehToWait.Get(), leader.gameObject());
    // The leader stops at the red light; the follower stops behind it.
    SetLight(Color::RED);
    // The leader has some 15 m left to the light, about three seconds at its speed, so 20 s leave
    // ample time for both cars to come to rest.
    Seconds(20.0f);
    const float standing =
        leader.LaneMetres() - follower.LaneMetres() - leader.halfLength - follower.halfLength;
    // Compared exactly: the follower must be at a standstill, not creeping. The two limits below
    // then say that it neither touches the leader nor stops much further back than the law's
    // standing gap.
    EXPECT_EQ(follower.SpeedMps(), 0.0f);
    EXPECT_GT(standing, 0.5f);
    EXPECT_LT(standing, TrafficDetail::FollowingLaw::kStandingGapMetres + 1.0f);
}

// The light stays green, so the bus is the only thing in this world to stop for. Its centre at 60
// m less half of its 12 m puts its back at 54 m. The lower limit of 45 m makes sure the car drove
// up to the bus and did not just stay where it was placed.
TEST_F(DriverTest, TheBusStandingInTheLaneStopsTheCarEvenAtGreen) {
    SetLight(Color::GREEN);
    StandingBus({0, 0, 60});
    VehicleAIControlHigh& car = DrivingCar({0, 0, 0});
    Seconds(12.0f);
    EXPECT_EQ(car.mCurrentSpeed, 0.0f);
    const float front = car.transform().Position().z + car.halfLength;
    EXPECT_LT(front, 54.0f) << "short of the bus's back at 54 m";
    EXPECT_GT(front, 45.0f);
    EXPECT_STREQ(car.holdReason, "giving way to the bus");
}

TEST_F(DriverTest, ARedLightStopsTheCarShortOfTheLineUntilItTurnsGreen) {
    SetLight(Color::RED);
    VehicleAIControlHigh& car = DrivingCar({0, 0, -60});
    Seconds(25.0f);
    const float front = car.transform().Position().z + car.halfLength;
    EXPECT_EQ(car.mCurrentSpeed, 0.0f);
    EXPECT_LE(front, 100.0f - car.stopShortMetres + 0.3f);
    EXPECT_GT(front, 97.0f);
    EXPECT_TRUE(car.isLightRed);
    // Ten more seconds at red must leave the front exactly where it was; a standing car may not
    // creep, however slowly.
    Seconds(10.0f);
    EXPECT_EQ(car.transform().Position().z + car.halfLength, front);
    SetLight(Color::GREEN);
    // Four seconds have to take the car's centre past out1 at 120 m, so it must cross the node and
    // not merely start moving.
    Seconds(4.0f);
    EXPECT_GT(car.transform().Position().z, 120.0f);
}

// Checks the stopping rule by itself, without a car. For 10 m at 12 m/s, 144 exceeds 13 × 10.4 =
// 135.2, so the car cannot stop; for 30 m the limit is 395.2 and it can. At 5 m/s, 25 fits within
// 31.2 for 2 m but not within 11.7 for 0.5 m. On the line at rest 0 fits within 5.2, while 1 m
// past it the limit is -7.8, which even a standing car exceeds.
TEST_F(DriverTest, AYellowLightHoldsACarThatCanStopAndNotOneThatCannot) {
    namespace Admission = TrafficDetail::CrossingAdmission;
    struct Case {
        float toStopMetres, mps;
        bool canStop;
    };
    // Braking at 6.5 m/s² with 0.4 m to spare: v² ≤ 13 (d + 0.4).
    const Case cases[] = {{10.0f, 12.0f, false}, {30.0f, 12.0f, true}, {2.0f, 5.0f, true},
                          {0.5f, 5.0f, false},   {0.0f, 0.0f, true},   {-1.0f, 0.0f, false}};
    for (const Case& c : cases)
        EXPECT_EQ(Admission::CanStop(c.toStopMetres, c.mps), c.canStop)
            << c.toStopMetres << " m at " << c.mps << " m/s";
}

// The light changes when the car's centre is already within 1.5 m of the point, too late to stop
// the front short of the line. The car must then rest with its centre on the point at z = 100, to
// within a millimetre, and keep in1 as its point. Only the green light lets it go on, after which
// out1 is the point behind it.
TEST_F(DriverTest, ACarThatReachesARedPointHoldsAtTheEndOfItsCurve) {
    SetLight(Color::GREEN);
    VehicleAIControlHigh& car = DrivingCar({0, 0, -60});
    RunUntil([&] { return car.transform().Position().z > 98.5f; });
    // RunUntil may also have ended on its time limit, so this confirms that the car is still
    // heading for in1 before the light changes.
    ASSERT_EQ(car.point, in1);
    SetLight(Color::RED);
    Seconds(8.0f);
    EXPECT_EQ(car.point, in1);
    EXPECT_NEAR(car.transform().Position().z, 100.0f, 1e-3f);
    SetLight(Color::GREEN);
    Seconds(3.0f);
    EXPECT_EQ(car.lastPoint, out1);
}

// This bus has no collider and no body, so what switches the car is the distance to the Vehicle
// and not a contact. The bus is first 6 m east and 5 m north, 7.8 m away, then about 60 m away.
// Body and wheels have to switch together, and one step has to be enough in both directions.
TEST_F(DriverTest, NearTheBusTheCarIsAPhysicsVehicleAndAwayFromItKinematic) {
    GameObject* bus = GameObject::Create("Bus");
    bus->AddComponent<Vehicle>();
    bus->transform().SetPosition({6, 0, -55});
    VehicleAIControlHigh& car = DrivingCar({0, 0, -60});
    Steps(1);
    EXPECT_TRUE(car.inPlayerRange);
    EXPECT_FALSE(car.rigidbody->IsKinematic());
    for (Wheel* wheel : car.m_Car->WheelColliders())
        EXPECT_TRUE(wheel->IsEnabled());
    bus->transform().SetPosition({60, 0, -55});
    Steps(1);
    EXPECT_FALSE(car.inPlayerRange);
    EXPECT_TRUE(car.rigidbody->IsKinematic());
    for (Wheel* wheel : car.m_Car->WheelColliders())
        EXPECT_FALSE(wheel->IsEnabled());
}

// No bus is in this world, so the car stays kinematic and its motion comes from the driver rather
// than from forces. Three seconds let it get going first.
TEST_F(DriverTest, AKinematicCarMovesAlongItsLaneEachStepBySpeedTimesStep) {
    SetLight(Color::GREEN);
    VehicleAIControlHigh& car = DrivingCar({0, 0, 0});
    Seconds(3.0f);
    ASSERT_FALSE(car.inPlayerRange);
    for (int step = 0; step < 50; ++step) {
        // Position is taken on both sides of a single step and the speed after it, so the speed
        // the driver reports has to be the one it moved by. At 10 m/s that is 0.2 m a step.
        const glm::vec3 before = car.transform().Position();
        Steps(1);
        const glm::vec3 after = car.transform().Position();
        // On the lane (x = 0), facing along it, moved by the speed of the step.
        EXPECT_NEAR(after.x, 0.0f, 1e-3f);
        EXPECT_NEAR(Heading(car.transform()), 0.0f, 1e-2f);
        EXPECT_NEAR(after.z - before.z, car.mCurrentSpeed * kStep, 1e-3f);
    }
}

// The starting place lies on the street between out0 and in1, hence in1 as the first point; the
// quaternion, w first, is the identity and faces north. The first reset finds the place free and
// must restore it exactly. Then a car stands 1 m from the place, and the reset has to take the
// driver off the road instead of putting one car into another.
TEST_F(DriverTest, AResetPutsTheCarBackAtItsStartUnlessAVehicleStandsThere) {
    VehicleAIControlHigh& car = DrivingCar({0, 0, -60});
    car.startingPosition = glm::vec3(0, 0, 30);
    car.startingRotation = glm::quat(1, 0, 0, 0);
    car.firstPoint = in1;
    Seconds(1.0f);
    car.ResetPosition();
    EXPECT_TRUE(car.mIsActive);
    EXPECT_EQ(car.transform().Position(), glm::vec3(0, 0, 30));
    EXPECT_EQ(car.point, in1);

    GameObject* blocker = ParkedCar({0, 0, 31});
    // Runs once so that the parked car has been through a physics step before the reset looks for
    // vehicles at the place.
    Steps(1);
    car.ResetPosition();
    EXPECT_FALSE(car.mIsActive);
    EXPECT_FALSE(car.gameObject()->activeSelf());
    (void)blocker;
}

// An empty fixture of its own, so that the test starts without DriverTest's road.
class SideRayTest : public TrafficTest {};

// The single IN point lies 30 m east and 100 m north, a bearing of about 17 degrees: within the 20
// that activation accepts, yet far enough right to make the car want to steer. The bus is centred
// 2.9 m to the right and 2.5 m wide, so its near side is at x = 1.65, beside the car and within
// reach of the right ray alone.
TEST_F(SideRayTest, ASideRayOnTheBusAlongsideCancelsTheSteering) {
    NetworkBuilder network;
    network.Point({30, 0, 100}, NodeType::IN);
    ManagerWith(network.Build());
    GameObject* bus = GameObject::Create("Bus");
    bus->layer = Layers::NameToLayer("Player");
    bus->AddComponent<Vehicle>();
    bus->AddComponent<Rigidbody>()->SetKinematic(true);
    bus->AddComponent<BoxCollider>()->SetSize({2.5f, 3.0f, 12.0f});
    bus->transform().SetPosition({2.9f, 0, 0.5f});
    VehicleAIControlHigh& car = DrivingCar({0, 0, 0});
    ASSERT_TRUE(car.mIsActive);
    Steps(1);
    // Called directly and in this order, decision first and steering after it, so the result does
    // not depend on whose turn it is in the scheduler.
    car.AiControl();
    car.AdjustSteeringValues(kStep);
    EXPECT_TRUE(car.rHit);
    EXPECT_FALSE(car.lHit);
    // The wish to turn right is still there in targetAngle, which shows that the steering is zero
    // because of the ray and not because the road runs straight on.
    EXPECT_EQ(car.steer, 0.0f);
    EXPECT_GT(car.targetAngle, 0.05f);
}

// --- the scheduler --------------------------------------------------------------------

TEST_F(DriverTest, WithTwelveCarsEachDecidesEveryThirdStepWithTheCycleTime) {
    std::vector<VehicleAIControlHigh*> cars;
    for (int i = 0; i < 12; ++i)
        cars.push_back(&DrivingCar({0, 0, 20.0f * i - 230.0f}));
    // Skip the partial first cycle (the manager began before the cars).
    while (Scheduler().index != 0)
        Steps(1);
    // Two cycles, so that the second also proves that index and deltaTime really started again
    // from zero.
    for (int cycle = 0; cycle < 2; ++cycle) {
        for (int step = 0; step < 3; ++step) {
            for (VehicleAIControlHigh* car : cars) {
                // Zeroed before every step, so a value other than zero afterwards marks a car that
                // decided in that very step. The speed is put back to the top as well, since the
                // expected value is a fixed share of the time only under equal conditions.
                car->raycastSpeed = 0.0f;
                car->mCurrentSpeed = car->TopSpeed();
            }
            Steps(1);
            for (int i = 0; i < 12; ++i) {
                // Integer division gives the step in which a car has its turn: cars 0 to 4 in step
                // 0, 5 to 9 in step 1, and 10 and 11 in step 2. The time passed in grows along the
                // cycle, so the expected values are 0.004, 0.008 and 0.012.
                const bool decided = i / 5 == step;
                const float expected = decided ? 0.2f * kStep * static_cast<float>(step + 1) : 0.0f;
                EXPECT_NEAR(cars[static_cast<std::size_t>(i)]->raycastSpeed, expected, 1e-6f)
                    << "cycle " << cycle << " step " << step << " car " << i;
            }
        }
        EXPECT_EQ(Scheduler().index, 0);
        EXPECT_EQ(Scheduler().deltaTime, 0.0f);
    }
}

// Seven cars take two steps, five and then two. After the first step index is 5, meaning cars[5]
// is next. Taking out cars[1] moves the later entries down by one, so index has to drop to 4; left
// at 5 it would pass over cars[5] until the next cycle.
TEST_F(DriverTest, ACarThatLogsOutMidCycleDoesNotMakeTheNextOneWait) {
    std::vector<VehicleAIControlHigh*> cars;
    for (int i = 0; i < 7; ++i)
        cars.push_back(&DrivingCar({0, 0, 20.0f * i - 230.0f}));
    while (Scheduler().index != 0)
        Steps(1);
    Steps(1);
    EXPECT_EQ(Scheduler().index, 5);
    cars[1]->SetActive(false);
    EXPECT_EQ(Scheduler().index, 4);
    for (VehicleAIControlHigh* car : cars) {
        car->raycastSpeed = 0.0f;
        car->mCurrentSpeed = car->TopSpeed();
    }
    // Both remaining cars must decide in this step, which completes the cycle and brings index
    // back to 0.
    Steps(1);
    EXPECT_GT(cars[5]->raycastSpeed, 0.0f);
    EXPECT_GT(cars[6]->raycastSpeed, 0.0f);
    EXPECT_EQ(Scheduler().index, 0);
}

// --- crossings ---------------------------------------------------------------------------

/// One crossroad of four streets at the origin, without lights.
class CrossingDriverTest : public TrafficTest {
protected:
    // The four arms are 100 m long and the crossroad's points lie 16 m from its centre. Traffic
    // keeps to the right: northbound cars drive at x = 1.8, southbound ones at x = -1.8.
    // InitializeCrossings comes after the bake, and the tests read crossings[0] from it.
    CrossingDriverTest() {
        const CityFile::City city = ParseCity(R"({
            "name": "cross",
            "roadManager": { "lineSpacing": 4.5, "turnBezierStrength": 1.55 },
            "nodes": [
              { "name": "C", "position": [0, 0, 0], "crossRange": 16,
                "canTurnOverCrossroad": true,
                "connectedNodes": ["W", "E", "S", "N"] },
              { "name": "W", "position": [-100, 0, 0], "connectedNodes": ["C"] },
              { "name": "E", "position": [100, 0, 0], "connectedNodes": ["C"] },
              { "name": "S", "position": [0, 0, -100], "connectedNodes": ["C"] },
              { "name": "N", "position": [0, 0, 100], "connectedNodes": ["C"] }
            ] })");
        roads = &RoadSceneBuilder::CreateRoadManager(*scene, city);
        CityBakePipeline::BakeUntilStable(*roads);
        roads->InitializeCrossings();
    }

    // Uses EXPECT because ASSERT needs a function returning void. A negative index therefore fails
    // the test but is still returned.
    int PointAt(const glm::vec3& at) const {
        const int point = roads->FindPoint(at);
        EXPECT_GE(point, 0);
        return point;
    }
    /// A car on the route from IN point `from` to OUT point `to`, at sample `sample`.
    VehicleAIControlHigh& CarOnRoute(int from, int to, int sample, float speedMps) {
        // There has to be a route from `from` to `to`, and `sample` must not be its last, because
        // the heading is taken towards the next sample. Activation picks a point of its own, so
        // the place on the route is written over it afterwards, with currentIndex at the sample
        // ahead.
        const OrvRoadManager::NavigationRoute* route = nullptr;
        for (const auto& r : roads->Next(from)) {
            if (r.toPoint == to) route = &r;
        }
        EXPECT_NE(route, nullptr);
        const auto samples = roads->Samples(*route);
        const glm::vec3 at = samples[static_cast<std::size_t>(sample)];
        const glm::vec3 ahead = samples[static_cast<std::size_t>(sample + 1)] - at;
        VehicleAIControlHigh& car = DrivingCar(at, ahead);
        car.lastPoint = from;
        car.point = to;
        car.currentIndex = sample + 1;
        car.mCurrentSpeed = speedMps;
        return car;
    }

    /// A car on the street leading to IN point `in`, `metres` short of it,
    /// going `speedMps`, that will leave the crossroad by OUT point `out`
    /// (-1: as it chooses).
    VehicleAIControlHigh& CarBefore(int in, int out, float metres, float speedMps) {
        // For the south IN point at z = -16, whose direction points south, 12 m short of it means
        // z = -28 with the car facing north.
        const glm::vec3 line = roads->Point(in).position;
        // The street arrives against the point's direction.
        const glm::vec3 back = glm::normalize(roads->Point(in).direction);
        VehicleAIControlHigh& car = DrivingCar(line + back * metres, -back);
        car.mCurrentSpeed = speedMps;
        if (out >= 0) {
            for (const auto& r : roads->Next(in)) {
                if (r.toPoint != out) continue;
                // Fixes the exit in advance, as the next point together with the route to it; the
                // two must agree.
                car.tmp = out;
                car.nextRoute = roads->RouteIndex(r);
            }
        }
        // Made once, with the first car placed this way, and shared by all later ones. Cars placed
        // by CarOnRoute alone bring no monitor.
        if (!monitor) monitor = GameObject::Create("Monitor")->AddComponent<TrafficMonitor>();
        return car;
    }

    /// When each car's front first entered the box, whether it waited at
    /// the crossroad and for whom, and the collisions seen.
    struct Outcome {
        // Seconds from the start of Drive; 1e9 stands for a car that did not enter. Such a car
        // counts as later than one that did, so the tests also check where the cars end up.
        std::vector<float> entered;
        std::vector<bool> waited;
        // Whoever the car waited for when it was first seen waiting; later changes are not
        // recorded.
        std::vector<const GameObject*> waitedFor;
        int collisions = 0;
    };
    // Samples the cars after every step, and the results keep the order of `cars`. It is the
    // front, not the centre, that counts as entering, since a nose in the box is already in the
    // way.
    Outcome Drive(const std::vector<VehicleAIControlHigh*>& cars, float seconds) {
        Outcome outcome;
        outcome.entered.assign(cars.size(), 1e9f);
        outcome.waited.assign(cars.size(), false);
        outcome.waitedFor.assign(cars.size(), nullptr);
        const OrvRoadManager::OrvRoadCrossing& box = roads->crossings[0];
        for (float t = 0.0f; t < seconds; t += kStep) {
            Steps(1);
            for (std::size_t i = 0; i < cars.size(); ++i) {
                const Transform& c = cars[i]->transform();
                const glm::vec3 front = c.Position() + c.Forward() * cars[i]->halfLength;
                if (box.Contains(front)) outcome.entered[i] = std::min(outcome.entered[i], t);
                if (cars[i]->isWaiting && !outcome.waited[i]) {
                    outcome.waited[i] = true;
                    outcome.waitedFor[i] = cars[i]->vehToWait.Get();
                }
            }
        }
        outcome.collisions = monitor ? monitor->GetReport().collisions : 0;
        return outcome;
    }

    OrvRoadManager* roads = nullptr;
    TrafficMonitor* monitor = nullptr;
};

// Both cars start just inside the crossroad at 8 m/s. In 120 steps, 2.4 s, that speed covers about
// 19 m, enough to carry each past the middle. The flag is gathered over all steps because a short
// wait would no longer show at the end.
TEST_F(CrossingDriverTest, CarsGoingStraightFromOppositeSidesDoNotWaitForEachOther) {
    const int southIn = PointAt({1.8f, 0, -16}), northOut = PointAt({1.8f, 0, 16});
    const int northIn = PointAt({-1.8f, 0, 16}), southOut = PointAt({-1.8f, 0, -16});
    VehicleAIControlHigh& up = CarOnRoute(southIn, northOut, 1, 8.0f);
    VehicleAIControlHigh& down = CarOnRoute(northIn, southOut, 1, 8.0f);
    bool waited = false;
    for (int i = 0; i < 120; ++i) {
        Steps(1);
        waited = waited || up.isWaiting || down.isWaiting;
    }
    EXPECT_FALSE(waited);
    EXPECT_GT(up.transform().Position().z, 0.0f);
    EXPECT_LT(down.transform().Position().z, 0.0f);
}

// The turning car is 12 m away at 6 m/s, two seconds, and the oncoming one 25 m at 8 m/s, about
// three. The turning car would thus be first at the box, so the order checked here has to come
// from the rule of giving way and not from arrival.
TEST_F(CrossingDriverTest, ALeftTurnGivesWayToTheOncomingCarGoingStraightAndNobodyTouches) {
    const int southIn = PointAt({1.8f, 0, -16}), westOut = PointAt({-16, 0, 1.8f});
    const int northIn = PointAt({-1.8f, 0, 16}), southOut = PointAt({-1.8f, 0, -16});
    VehicleAIControlHigh& left = CarBefore(southIn, westOut, 12.0f, 6.0f);
    VehicleAIControlHigh& straight = CarBefore(northIn, southOut, 25.0f, 8.0f);
    const Outcome outcome = Drive({&left, &straight}, 15.0f);
    EXPECT_EQ(outcome.collisions, 0);
    EXPECT_LT(outcome.entered[1], outcome.entered[0]) << "the car going straight goes first";
    EXPECT_TRUE(outcome.waited[0]);
    EXPECT_EQ(outcome.waitedFor[0], straight.gameObject());
    EXPECT_FALSE(outcome.waited[1]);
    EXPECT_LT(left.transform().Position().x, -20.0f) << "the turn was made";
}

// The first car is 6 m from its line and the second 14 m, both at 8 m/s, so they would arrive
// about a second apart. The last check makes sure they are still in that order in the shared lane.
TEST_F(CrossingDriverTest, ACarTurningIntoALaneYieldsToTheCarAlreadyLetIntoIt) {
    const int westIn = PointAt({-16, 0, -1.8f}), eastOut = PointAt({16, 0, -1.8f});
    const int southIn = PointAt({1.8f, 0, -16});
    // Both end in the lane going east: the car about to cross goes first.
    VehicleAIControlHigh& straight = CarBefore(westIn, eastOut, 6.0f, 8.0f);
    VehicleAIControlHigh& right = CarBefore(southIn, eastOut, 14.0f, 8.0f);
    const Outcome outcome = Drive({&straight, &right}, 15.0f);
    EXPECT_EQ(outcome.collisions, 0);
    EXPECT_LT(outcome.entered[0], outcome.entered[1]);
    EXPECT_TRUE(outcome.waited[1]);
    EXPECT_GT(right.transform().Position().x, 20.0f);
    EXPECT_GT(straight.transform().Position().x, right.transform().Position().x);
}

// Turned to face east, the bus lies across the road from x = -6 to 6 and z = 0.75 to 3.25, and so
// blocks the lane at x = 1.8.
TEST_F(CrossingDriverTest, ACarWaitsShortOfTheBoxWhileTheBusStandsOnItsWay) {
    const int southIn = PointAt({1.8f, 0, -16}), northOut = PointAt({1.8f, 0, 16});
    GameObject* bus = GameObject::Create("Bus");
    bus->layer = Layers::NameToLayer("Player");
    bus->AddComponent<Vehicle>();
    bus->AddComponent<Rigidbody>()->SetKinematic(true);
    bus->AddComponent<BoxCollider>()->SetSize({2.5f, 3.0f, 12.0f});
    bus->transform().SetPositionAndRotation({0, 0, 2}, Rotations::LookRotation({1, 0, 0}));
    VehicleAIControlHigh& car = CarBefore(southIn, northOut, 25.0f, 8.0f);
    float furthest = -1e9f;
    for (int i = 0; i < 400; ++i) {
        Steps(1);
        // Keeps the furthest the front has been in the 8 s, so a car that noses in for a moment is
        // caught too.
        furthest = std::max(furthest, car.transform().Position().z + car.halfLength);
    }
    // The box is flat: the y of its corner is a world z, here the southern edge.
    EXPECT_LT(furthest, roads->crossings[0].mMin.y) << "never inside the box";
    EXPECT_TRUE(car.isWaiting);
    EXPECT_EQ(car.vehToWait.Get(), bus);
    bus->transform().SetPosition({0, 0, 300});
    Seconds(6.0f);
    EXPECT_GT(car.transform().Position().z, 20.0f);
}

// Measuring back from the end of the northern lane, `beyond - at` places the two cars with their
// centres at z = 24 and 31. A top speed of 0 keeps them there.
TEST_F(CrossingDriverTest, ACarNeverEntersABoxItCouldNotLeave) {
    const int southIn = PointAt({1.8f, 0, -16}), northOut = PointAt({1.8f, 0, 16});
    // The lane beyond the crossroad, northwards to the end of the road.
    const int northEnd = roads->Next(northOut)[0].toPoint;
    const float beyond = roads->Point(northEnd).position.z;
    // Two cars stand in it just past the box, leaving no room.
    std::vector<VehicleAIControlHigh*> queue;
    for (const float at : {24.0f, 31.0f}) {
        VehicleAIControlHigh& standing = CarBefore(northEnd, -1, beyond - at, 0.0f);
        standing.m_Car->topSpeed = 0.0f;
        queue.push_back(&standing);
    }
    VehicleAIControlHigh& car = CarBefore(southIn, northOut, 20.0f, 8.0f);
    float furthest = -1e9f;
    // (Kept from its way for long, it would take another one.)
    for (int i = 0; i < 400; ++i) {
        Steps(1);
        furthest = std::max(furthest, car.transform().Position().z + car.halfLength);
    }
    EXPECT_LT(furthest, roads->crossings[0].mMin.y);
    EXPECT_STREQ(car.holdReason, "waiting for room beyond the crossroad");
    // Giving the queue its speed back clears the lane, and the waiting car has to follow without a
    // collision.
    for (VehicleAIControlHigh* standing : queue)
        standing->m_Car->topSpeed = 12.0f;
    Seconds(8.0f);
    EXPECT_GT(car.transform().Position().z, 20.0f) << car.holdReason;
    EXPECT_EQ(monitor->GetReport().collisions, 0);
}

// Twelve calls a step get round 60 cars in 5 steps, which is 0.1 s. The cars stand only 4 m apart,
// which does not matter here, since just the turns are counted.
TEST_F(DriverTest, WithSixtyCarsEachStillDecidesAtLeastEveryTenthOfASecond) {
    std::vector<VehicleAIControlHigh*> cars;
    for (int i = 0; i < 60; ++i)
        cars.push_back(&DrivingCar({0, 0, 4.0f * static_cast<float>(i) - 230.0f}));
    EXPECT_EQ(Scheduler().CallsPerStep(60, kStep), 12);
    EXPECT_EQ(Scheduler().CallsPerStep(25, kStep), 5) << "up to 25 cars, five a step";
    std::vector<int> last(cars.size(), 0), longest(cars.size(), 0);
    std::vector<float> seen(cars.size(), -1.0f);
    for (int step = 1; step <= 40; ++step) {
        for (VehicleAIControlHigh* car : cars) {
            car->raycastSpeed = 0.0f;
            car->mCurrentSpeed = car->TopSpeed();
        }
        Steps(1);
        for (std::size_t i = 0; i < cars.size(); ++i) {
            if (cars[i]->raycastSpeed == 0.0f) continue;
            // The first wait is measured from step 0, so a late first turn counts as much as a
            // long gap later on. Forty steps hold eight full cycles.
            longest[i] = std::max(longest[i], step - last[i]);
            last[i] = step;
        }
    }
    for (std::size_t i = 0; i < cars.size(); ++i)
        EXPECT_LE(longest[i], 5) << "car " << i;
}

// --- lane changes ---------------------------------------------------------------------------

/// A street of two lanes each way from B east to C.
class LaneChangeTest : public TrafficTest {
protected:
    // The end of the change tells its direction: eastbound lanes of B to C end near x = 150, while
    // those from A to B and the westbound ones out of C end near B at 0. The first match is
    // enough.
    LaneChangeTest() {
        const CityFile::City city = ParseCity(R"({
            "name": "avenue", "roadManager": { "lineSpacing": 4.5 },
            "nodes": [
              {"name": "A", "position": [-150, 0, 0], "connectedNodes": ["B"]},
              {"name": "B", "position": [0, 0, 0], "connectedNodes": ["A", "C"]},
              {"name": "C", "position": [150, 0, 0], "connectedNodes": ["B"]}],
            "streets": [{"nodes": ["A", "B"], "linesNumber": 2},
                        {"nodes": ["B", "C"], "linesNumber": 2}]})");
        roads = &RoadSceneBuilder::CreateRoadManager(*scene, city);
        CityBakePipeline::BakeUntilStable(*roads);
        roads->InitializeCrossings();
        // A lane change eastwards out of B and the lane it goes to.
        for (int r = 0; r < roads->RouteCount() && change < 0; ++r) {
            const OrvRoadManager::NavigationRoute& route = roads->Route(r);
            const glm::vec3 to = route.to;
            if (route.navigationType == OrvRoadManager::NavigationType::LINECHANGE && to.x > 100)
                change = r;
        }
    }

    /// Where the change starts, and where along its target lane a car at
    /// `ahead` metres (east) of that stands.
    glm::vec3 Start() const { return roads->Samples(roads->Route(change)).front(); }
    // Takes x from the start of the change and z from its end. That works because the street runs
    // along the x axis, so z alone tells the lanes apart. A negative `ahead` gives a place behind
    // the start.
    glm::vec3 InTargetLane(float ahead) const {
        const glm::vec3 end = roads->Samples(roads->Route(change)).back();
        return glm::vec3(Start().x + ahead, 0.0f, end.z);
    }

    OrvRoadManager* roads = nullptr;
    // Index of the route found by the constructor; -1 if there was none, which the test rules out
    // before using it.
    int change = -1;
};

// The changer stands 0.5 m into its route. A car 1 m along the target lane is beside it and
// blocks, one 40 m ahead does not. From 25 m behind at 12 m/s a car would be there in about two
// seconds, so it blocks as well; 60 m behind at 8 m/s leaves enough time.
TEST_F(LaneChangeTest, ACarChangesLaneOnlyWhenTheLaneItGoesToIsClearBesideAndBehind) {
    ASSERT_GE(change, 0);
    VehicleAIControlHigh& changer = DrivingCar(Start() + glm::vec3(0.5f, 0, 0), {1, 0, 0});
    // Held by reference across the cases, so each check sees the lanes as the latest step left
    // them.
    TrafficDetail::TrafficLanes& lanes = Scheduler().Lanes(*roads);
    struct Case {
        const char* what;
        float ahead, mps;
        bool clear;
    };
    const Case cases[] = {
        {"alongside", 1.0f, 8.0f, false},
        {"well ahead", 40.0f, 8.0f, true},
        {"close behind and faster", -25.0f, 12.0f, false},
        {"far behind", -60.0f, 8.0f, true},
    };
    for (const Case& c : cases) {
        VehicleAIControlHigh& other = DrivingCar(InTargetLane(std::max(c.ahead, 1.0f)), {1, 0, 0});
        if (c.ahead < 0.0f) {
            // Behind: on the lane leading to the start of the target lane.
            other.transform().SetPosition(InTargetLane(c.ahead));
            // The driver joined a point ahead of the place where it was made. Switching it off and
            // on makes it choose again from the place behind.
            other.SetActive(false);
            other.SetActive(true);
        }
        other.mCurrentSpeed = c.mps;
        Steps(1);
        EXPECT_EQ(TrafficDetail::LaneChangeClear(changer, change, lanes), c.clear) << c.what;
        // Takes the car off the road, so the next case again has just the changer and one other.
        other.SetActive(false);
    }
}
