/*
 * Drives a car built from content through AiCarController::Move and checks top speed, braking,
 * reversing, steering and the switch to kinematic movement and back. Each test makes its own
 * AiCar, whose Drive repeats one set of inputs step by step, so a test reads as a sequence of
 * timed phases.
 */
#include <gtest/gtest.h>

#include "platform/vehicle/AiCarController.h"
#include "platform/vehicle/VehicleTestTrack.h"
#include "platform/vehicle/Wheel.h"

namespace {

struct AiCar {
    // Declared first, so the scene exists before the car is built.
    VehicleTestTrack track;
    GameObject* car = nullptr;
    AiCarController* ai = nullptr;

    AiCar() {
        car = VehicleFactory::BuildFromContent("vehicles/car_compact", *track.scene);
        ai = car->AddComponent<AiCarController>();
        track.Steps(25);
    }
    void Drive(float seconds, float steer, float accel, float footbrake, float handbrake) {
        // Time is computed from the step number rather than summed, so rounding errors do not pile
        // up. Move comes before the step that uses its inputs.
        for (int i = 0; i * VehicleTestTrack::kStep < seconds; ++i) {
            ai->Move(steer, accel, footbrake, handbrake);
            track.Steps(1);
        }
    }
};

TEST(AiCarController, FullThrottleHoldsTheTopSpeed) {
    AiCar c;
    c.ai->topSpeed = 10.0f;
    c.Drive(15.0f, 0.0f, 1.0f, 0.0f, 0.0f);
    EXPECT_NEAR(c.ai->CurrentSpeed(), 10.0f, 0.6f);
}

TEST(AiCarController, FullBrakeAndHandbrakeStopTheCar) {
    AiCar c;
    c.Drive(5.0f, 0.0f, 1.0f, 0.0f, 0.0f);
    // Makes sure there is real speed to lose, or the stop below would prove nothing.
    ASSERT_GT(c.ai->CurrentSpeed(), 8.0f);
    c.Drive(4.0f, 0.0f, 0.0f, 1.0f, 1.0f);
    EXPECT_LT(std::abs(c.ai->CurrentSpeed()), 0.1f);
}

TEST(AiCarController, NegativeAccelBrakesThenReverses) {
    AiCar c;
    c.Drive(3.0f, 0.0f, 1.0f, 0.0f, 0.0f);
    c.Drive(1.0f, 0.0f, -1.0f, 0.0f, 0.0f);
    // One second is not enough to stop, so the car must not be reversing yet.
    EXPECT_GT(c.ai->CurrentSpeed(), -0.1f) << "still braking";
    c.Drive(6.0f, 0.0f, -1.0f, 0.0f, 0.0f);
    EXPECT_LT(c.ai->CurrentSpeed(), -1.0f);
    EXPECT_EQ(c.car->GetComponent<Drivetrain>()->Gear(), Drivetrain::kReverse);
    c.Drive(4.0f, 0.0f, 1.0f, 0.0f, 0.0f);
    EXPECT_GT(c.ai->CurrentSpeed(), 1.0f) << "forward again";
}

TEST(AiCarController, MaximumSteeringAngleLimitsTheWheels) {
    AiCar c;
    c.ai->maximumSteeringAngle = 8.0f;
    c.Drive(2.0f, 1.0f, 0.3f, 0.0f, 0.0f);
    const auto wheels = c.ai->WheelColliders();
    ASSERT_EQ(wheels.size(), 4u);
    // Full steering of 1 times the 8 degree limit.
    EXPECT_NEAR(wheels[0]->SteerAngle(), 8.0f, 1e-3f);
    EXPECT_NEAR(c.ai->Steering(), 1.0f, 1e-4f);
}

TEST(AiCarController, KinematicCarWithWheelsOffFollowsItsTransform) {
    AiCar c;
    auto* body = c.car->GetComponent<Rigidbody>();
    body->SetKinematic(true);
    c.ai->SetWheelCollidersEnabled(false);
    // 50 moves of 0.2 give the 10 units expected below; the full throttle passed to Move must add
    // nothing.
    for (int i = 0; i < 50; ++i) {
        c.car->transform().Translate({0.0f, 0.0f, 0.2f});
        c.ai->Move(0.0f, 1.0f, 0.0f, 0.0f);
        c.track.Steps(1);
    }
    EXPECT_NEAR(c.car->transform().Position().z, 10.0f, 1e-3f);
    EXPECT_NEAR(c.car->transform().Position().y, 0.0f, 1e-3f);
    body->SetKinematic(false);
    c.ai->SetWheelCollidersEnabled(true);
    // Hands over a moving car, so the drive has to build on 5 rather than start from rest.
    body->SetVelocity(c.car->transform().Forward() * 5.0f);
    c.Drive(2.0f, 0.0f, 1.0f, 0.0f, 0.0f);
    EXPECT_GT(c.ai->CurrentSpeed(), 5.0f);
    EXPECT_NEAR(c.car->transform().Position().y, 0.0f, 0.02f) << "back on its wheels";
}

}  // namespace
