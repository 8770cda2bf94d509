#pragma once

/// What a car controller asks of its vehicle for one physics step
/// (`CarController::Input`).
struct CarInput {
    /// Accelerator, 0…1.
    float throttle = 0.0f;
    /// Foot brake, 0…1.
    float brake = 0.0f;
    /// Steering, −1 (full left) … 1 (full right).
    float steer = 0.0f;
    /// Handbrake, 0…1 (acts on the wheels with handbrake torque).
    float handbrake = 0.0f;
    /// Clutch pedal, 0 (engaged) … 1 (disengaged).
    float clutch = 0.0f;
    /// Start the engine if it is not running.
    bool startEngine = false;
    /// Gear to be in (0 reverse, 1 neutral, 2 first…); arrives as the
    /// drivetrain's current gear.
    int targetGear = 1;
    /// Steering angle at full lock for this step, degrees; arrives as the
    /// vehicle's `maxSteeringAngle`.
    float maxSteerAngleDegrees = 35.0f;
};
