#pragma once
#include "platform/runtime/Component.h"
#include "platform/vehicle/CarDynamics.h"

class Drivetrain;
class Rigidbody;

/// Base of the input sources of a vehicle. Every physics step the vehicle's
/// CarDynamics asks the controller that serves its current mode for the
/// inputs of the step (`GetInput`); a subclass answers from whatever drives
/// it: the bus's on-screen controls, input axes, an AI driver.
class CarController : public Component {
public:
    /// What a controller asks of the vehicle for one physics step.
    struct Input {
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
        /// Steering angle at full lock for this step, degrees; arrives as
        /// the vehicle's `maxSteeringAngle`.
        float maxSteerAngleDegrees = 35.0f;
    };

    /// The CarDynamics mode in which this controller drives.
    virtual CarDynamics::ControllerMode Mode() const = 0;
    /// Fills the inputs of this physics step. `input` arrives neutral (no
    /// pedals, no steering, the current gear); the base leaves it so.
    virtual void GetInput(Input& input) { (void)input; }
    /// Runs every physics step this controller drives, after the inputs
    /// have been applied to the wheels (the bus's speed governor).
    virtual void AfterDrive(float stepSeconds) { (void)stepSeconds; }

    /// The steering the wheels got in the last step, −1…1.
    float Steering() const { return steering_; }
    /// The steering smoothed for the cab's steering wheel and the driver's
    /// animation, −1…1.
    float AnimatedSteering() const { return animatedSteering_; }

    CarDynamics* Dynamics() const { return GetComponentInParent<CarDynamics>(); }
    Drivetrain* GetDrivetrain() const;
    Rigidbody* Body() const;

private:
    friend class CarDynamics;
    float steering_ = 0.0f;
    float animatedSteering_ = 0.0f;
};
