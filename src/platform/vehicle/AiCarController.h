#pragma once
#include <vector>

#include "platform/vehicle/CarController.h"

class Wheel;

/// The AI cars' controller: an AI driver calls `Move` (each decision, or
/// every physics step) and the vehicle drives on those inputs until the
/// next call. Serves the External mode of CarDynamics.
///
/// `Move(steering, accel, footbrake, handbrake)`: steering −1…1; accel
/// −1…1, where a negative value brakes while rolling forward and reverses
/// from (almost) standstill; footbrake and handbrake 0…1. The throttle is
/// cut at `topSpeed`; the steering reaches `maximumSteeringAngle`.
class AiCarController : public CarController {
public:
    /// Speed above which the throttle is cut, m/s.
    float topSpeed = 20.0f;
    /// Steering angle at full lock, degrees.
    float maximumSteeringAngle = 30.0f;

    CarDynamics::ControllerMode Mode() const override {
        return CarDynamics::ControllerMode::External;
    }

    void Move(float steering, float accel, float footbrake, float handbrake);

    /// Speed along the vehicle's forward axis, m/s.
    float CurrentSpeed() const;
    /// The vehicle's wheels (the AI switches them off while kinematic).
    std::vector<Wheel*> WheelColliders() const;
    void SetWheelCollidersEnabled(bool enabled);

    void GetInput(Input& input) override;

private:
    float steering_ = 0.0f;
    float accel_ = 0.0f;
    float footbrake_ = 0.0f;
    float handbrake_ = 0.0f;
};
