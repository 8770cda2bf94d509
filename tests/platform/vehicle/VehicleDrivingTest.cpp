/*
 * Drives whole vehicles from the content tunings and compares the motion with real-world figures:
 * acceleration, top speed, stopping distance, cornering, standstill, reverse and gear shifts. Each
 * test builds a fresh VehicleTestTrack, steers through the ScriptedController or the AccelerateTo
 * and Cruise helpers, and reads the result from the transform and the vehicle's components.
 * Vehicles start out facing +z, so forward travel shows in z and a right turn in positive x.
 * Several measured values are also recorded as test properties, which helps when a tuning change
 * moves one towards its limit.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/vehicle/VehicleTestTrack.h"
#include "platform/vehicle/Wheel.h"

namespace {

// Turns km/h into m/s: 100 * kKmh is about 27.8.
constexpr float kKmh = 1.0f / 3.6f;

int GroundedWheels(GameObject* vehicle) {
    int grounded = 0;
    for (const auto& wheel : vehicle->GetComponent<CarDynamics>()->Wheels()) {
        grounded += wheel->IsGrounded() ? 1 : 0;
    }
    return grounded;
}

/// Distance from `from` to where the vehicle comes to rest under full brake.
float StoppingDistance(VehicleTestTrack& track, GameObject* vehicle) {
    ScriptedController& driver = VehicleTestTrack::Driver(vehicle);
    const glm::vec3 start = vehicle->transform().Position();
    // Clears what AccelerateTo or Cruise left behind, otherwise an open throttle would push
    // against the brake.
    driver.input = CarController::Input{};
    driver.input.brake = 1.0f;
    // 1500 steps give up after 30 s if the vehicle never stops. The speed is signed, so the
    // vehicle must be rolling forwards on entry; in reverse the loop would end at once.
    for (int step = 0; step < 1500 && VehicleTestTrack::SpeedKmh(vehicle) > 0.1f; ++step) {
        track.Steps(1);
    }
    return glm::length(vehicle->transform().Position() - start);
}

TEST(VehicleDriving, CityBusAccelerationTopSpeedAndBraking) {
    VehicleTestTrack track;
    // The ground reaches 2000 m either way from the origin, so starting at -1900 leaves 3900 m
    // ahead. The whole run lasts under two minutes at no more than about 25 m/s, which fits.
    GameObject* bus = track.Spawn("citybus12", {0.0f, 0.0f, -1900.0f});
    ASSERT_NE(bus, nullptr);
    EXPECT_NEAR(bus->transform().Position().y, 0.0f, 0.01f) << "stands on its wheels as built";
    EXPECT_EQ(GroundedWheels(bus), 4);

    const float zeroTo50 = track.AccelerateTo(bus, 50.0f);
    RecordProperty("bus_0_50_seconds", std::to_string(zeroTo50));
    // The lower bound also catches a bus that never gets to 50, since AccelerateTo then returns
    // -1.
    EXPECT_GE(zeroTo50, 10.0f);
    EXPECT_LE(zeroTo50, 15.0f);

    // 200 km/h is not meant to be reached: the call just holds full throttle for 70 s, so the
    // speed read next is the top speed.
    track.AccelerateTo(bus, 200.0f, 70.0f);
    const float top = VehicleTestTrack::SpeedKmh(bus);
    RecordProperty("bus_top_kmh", std::to_string(top));
    EXPECT_GE(top, 80.0f);
    EXPECT_LE(top, 90.0f);

    track.Cruise(bus, 50.0f, 20.0f);
    ASSERT_NEAR(VehicleTestTrack::SpeedKmh(bus), 50.0f, 1.5f);
    // 50 km/h is 13.9 m/s, so stopping within 30 m needs a mean braking of at least 3.2 m/s²,
    // while 10 m would take about 9.6 m/s², close to 1 g.
    const float stop = StoppingDistance(track, bus);
    RecordProperty("bus_50_0_metres", std::to_string(stop));
    EXPECT_LE(stop, 30.0f);
    EXPECT_GE(stop, 10.0f) << "a bus does not stop like a wall";
}

/// Drives a 90-degree right turn at 15 km/h on full lock and checks the bus
/// stays upright on all its wheels and turns on a city corner's radius.
void TakeNinetyDegreeCorner(const char* tuning, int wheels) {
    VehicleTestTrack track;
    GameObject* bus = track.Spawn(tuning);
    track.Cruise(bus, 15.0f, 8.0f);
    const glm::vec3 entry = bus->transform().Position();
    float minUp = 1.0f;
    int minGrounded = wheels;
    float seconds = 0.0f;
    while (VehicleTestTrack::HeadingDegrees(bus) < 90.0f && seconds < 20.0f) {
        // A duration of kStep makes Cruise run exactly one step, so tilt and wheel contact are
        // sampled after each one and a brief wheel lift is not missed.
        track.Cruise(bus, 15.0f, VehicleTestTrack::kStep, 1.0f);
        seconds += VehicleTestTrack::kStep;
        minUp = std::min(minUp, bus->transform().Up().y);
        minGrounded = std::min(minGrounded, GroundedWheels(bus));
    }
    const glm::vec3 offset = bus->transform().Position() - entry;
    const std::string name(tuning);
    ::testing::Test::RecordProperty(name + "_corner_seconds", std::to_string(seconds));
    ::testing::Test::RecordProperty(name + "_corner_min_up", std::to_string(minUp));
    ::testing::Test::RecordProperty(name + "_corner_offset_x", std::to_string(offset.x));
    ::testing::Test::RecordProperty(name + "_corner_offset_z", std::to_string(offset.z));
    EXPECT_LT(seconds, 20.0f) << name << " turned through 90 degrees";
    // The bus enters heading along +z, so after a quarter circle its sideways offset is roughly
    // the turning radius.
    EXPECT_GT(offset.x, 5.0f) << name << " to the right";
    EXPECT_LT(offset.x, 18.0f) << name << " on a city corner's radius";
    // Up().y is the cosine of the tilt away from vertical, whichever way the bus leans: 6 degrees
    // gives about 0.9945.
    EXPECT_GT(minUp, std::cos(6.0f * 3.14159f / 180.0f)) << name << " rolls only a little";
    EXPECT_EQ(minGrounded, wheels) << name << ": no wheel lifts";
    EXPECT_NEAR(VehicleTestTrack::SpeedKmh(bus), 15.0f, 2.0f) << name;
}

TEST(VehicleDriving, CityBusesTakeANinetyDegreeCornerAt15WithoutTipping) {
    TakeNinetyDegreeCorner("citybus12", 4);
    // The 18 m bus turns only because its rear axle steers against the front.
    TakeNinetyDegreeCorner("citybus18", 6);
}

TEST(VehicleDriving, CityBusStandsStillWithTheBrakeHeld) {
    VehicleTestTrack track;
    GameObject* bus = track.Spawn("citybus12");
    ScriptedController& driver = VehicleTestTrack::Driver(bus);
    driver.input.brake = 1.0f;
    // Half a second for the brake to take hold, so that settling is not counted as drift over the
    // following 10 s.
    track.Steps(25);
    const glm::vec3 start = bus->transform().Position();
    track.Steps(500);
    const float drift = glm::length(bus->transform().Position() - start);
    RecordProperty("bus_standstill_drift_metres", std::to_string(drift));
    EXPECT_LT(drift, 0.005f);
    EXPECT_LT(glm::length(bus->GetComponent<Rigidbody>()->Velocity()), 0.01f)
        << "reads at rest (no speed shown on the speedometer)";
}

TEST(VehicleDriving, CompactCarReachesHundredInAboutTenSeconds) {
    VehicleTestTrack track;
    GameObject* car = track.Spawn("car_compact", {0.0f, 0.0f, -1900.0f});
    ASSERT_NE(car, nullptr);
    const float zeroTo100 = track.AccelerateTo(car, 100.0f);
    RecordProperty("car_0_100_seconds", std::to_string(zeroTo100));
    EXPECT_GE(zeroTo100, 8.5f);
    EXPECT_LE(zeroTo100, 11.5f);
}

TEST(VehicleDriving, EveryTuningDrivesAndStops) {
    for (const char* name : {"citybus12", "citybus18", "car_compact", "car_sedan", "car_van"}) {
        SCOPED_TRACE(name);
        VehicleTestTrack track;
        GameObject* vehicle = track.Spawn(name);
        ASSERT_NE(vehicle, nullptr);
        EXPECT_EQ(GroundedWheels(vehicle),
                  static_cast<int>(vehicle->GetComponent<CarDynamics>()->Wheels().size()));
        const float zeroTo50 = track.AccelerateTo(vehicle, 50.0f);
        EXPECT_GT(zeroTo50, 2.0f);
        EXPECT_LT(zeroTo50, 16.0f);
        const float stop = StoppingDistance(track, vehicle);
        EXPECT_LT(stop, 30.0f);
        EXPECT_LT(std::abs(vehicle->transform().Position().x), 0.05f) << "runs straight";
    }
}

TEST(VehicleDriving, ReverseGearDrivesBackwards) {
    VehicleTestTrack track;
    GameObject* car = track.Spawn("car_compact");
    ScriptedController& driver = VehicleTestTrack::Driver(car);
    // Without holdGear the controller hands back the gear it was asked with, and targetGear below
    // would be ignored.
    driver.holdGear = true;
    driver.input.targetGear = Drivetrain::kReverse;
    driver.input.throttle = 0.5f;
    track.Steps(150);
    EXPECT_EQ(car->GetComponent<Drivetrain>()->Gear(), Drivetrain::kReverse);
    EXPECT_LT(car->transform().Position().z, -2.0f);
    EXPECT_LT(car->GetComponent<CarDynamics>()->ForwardSpeed(), -1.0f);
    EXPECT_LT(car->GetComponent<Drivetrain>()->WheelTyreSpeed(), -1.0f);
    // The throttle stays at 0.5, so the car slowing down also shows that neutral cuts the engine
    // off from the wheels.
    driver.input.targetGear = Drivetrain::kNeutral;
    const float reversing = car->GetComponent<CarDynamics>()->ForwardSpeed();
    track.Steps(100);
    EXPECT_EQ(car->GetComponent<Drivetrain>()->Gear(), Drivetrain::kNeutral);
    const float rolling = car->GetComponent<CarDynamics>()->ForwardSpeed();
    EXPECT_GT(rolling, reversing + 0.1f) << "rolls out in neutral";
    EXPECT_LT(rolling, 0.0f);
}

TEST(VehicleDriving, SteeringTurnsTowardsItsSign) {
    for (const float steer : {1.0f, -1.0f, 0.3f}) {
        SCOPED_TRACE(steer);
        VehicleTestTrack track;
        GameObject* car = track.Spawn("car_compact");
        track.Cruise(car, 30.0f, 4.0f);
        const float x = car->transform().Position().x;
        track.Cruise(car, 30.0f, 2.0f, steer);
        const float heading = VehicleTestTrack::HeadingDegrees(car);
        // Multiplying by steer lets one check serve both directions: a heading of -20 at steer -1
        // gives 20, above 10. At 0.3 both sides shrink alike, so the heading must still pass 10
        // degrees.
        EXPECT_GT(heading * steer, 10.0f * std::abs(steer));
        EXPECT_GT((car->transform().Position().x - x) * steer, 0.5f);
        const auto& wheels = car->GetComponent<CarDynamics>()->Wheels();
        const float frontAngle = wheels[0]->SteerAngle();
        EXPECT_NEAR(frontAngle, 35.0f * steer, 0.5f);
        EXPECT_EQ(wheels[2]->SteerAngle(), 0.0f) << "the rear axle does not steer";
        EXPECT_NEAR(VehicleTestTrack::Driver(car).Steering(), steer, 1e-4f);
    }
}

TEST(VehicleDriving, AutomaticGearboxShiftsUpAndTellsTheGame) {
    VehicleTestTrack track;
    GameObject* car = track.Spawn("car_compact");
    auto* drivetrain = car->GetComponent<Drivetrain>();
    std::vector<int> gears;
    drivetrain->gearChanged.AddListener([&](int gear) { gears.push_back(gear); });
    track.AccelerateTo(car, 100.0f);
    ASSERT_GE(gears.size(), 2u);
    EXPECT_EQ(gears[0], 3);
    EXPECT_EQ(gears[1], 4);
    EXPECT_GT(drivetrain->Rpm(), drivetrain->engine.idleRpm);
    // The governor lets the engine run up to 3% past maxRpm before its torque is gone.
    EXPECT_LE(drivetrain->Rpm(), drivetrain->engine.maxRpm * 1.03f);
    EXPECT_NEAR(drivetrain->WheelTyreSpeed(), 100.0f * kKmh, 1.0f);
}

}  // namespace
