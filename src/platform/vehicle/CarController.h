#pragma once
#include "platform/runtime/Component.h"
#include "platform/vehicle/CarDynamics.h"
#include "platform/vehicle/CarInput.h"

class Drivetrain;
class Rigidbody;

/// Base of the input sources of a vehicle. Every physics step the vehicle's
/// CarDynamics asks the controller that serves its current mode for the
/// inputs of the step (`GetInput`); a subclass answers from whatever drives
/// it: the bus's on-screen controls, input axes, an AI driver.
class CarController : public Component {
public:
    /// What a controller asks of the vehicle for one physics step.
    using Input = CarInput;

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
